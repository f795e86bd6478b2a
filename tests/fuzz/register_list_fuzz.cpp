// The register viewer's list files: every line taken lies in the text, and the writer gives
// it back with its index and its description, control characters written as blanks.

#include "shell/forms/RegisterListForm.h"

#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t lines = 0;
    try {
        const size_t taken = registerListForm::read(data, size, [&](const registerListForm::Line& line) {
            ++lines;
            fuzzcheck::require(fuzzcheck::inside(line.description, line.descriptionLength, data, size));
            std::string written;
            registerListForm::appendLine(written, line.index, line.description, line.descriptionLength);
            const size_t comma = written.find(',');
            const std::string description = written.substr(comma + 1, written.size() - comma - 2);
            size_t reread = 0;
            registerListForm::read(written.data(), written.size(), [&](const registerListForm::Line& again) {
                ++reread;
                fuzzcheck::require(again.index == line.index);
                fuzzcheck::require(std::string(again.description, again.descriptionLength) == description);
                return true;
            });
            fuzzcheck::require(reread == 1);
            return true;
        });
        fuzzcheck::require(taken == lines);
        fuzzcheck::require(taken <= size);
    } catch (const Diagnostic&) {
        fuzzcheck::require(lines == 0);   // refused before any line
    }
    return 0;
}
