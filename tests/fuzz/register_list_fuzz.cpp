// The register viewer's list files: every line taken must be one the writer gives back
// unchanged.

#include "shell/forms/RegisterListForm.h"

#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t lines = 0;
    try {
        const registerListForm::Summary summary =
            registerListForm::read(data, size, [&](const registerListForm::Line& line) {
                ++lines;
                fuzzcheck::require(fuzzcheck::inside(line.description, line.descriptionLength, data, size));
                std::string written;
                registerListForm::appendLine(written, line.index, line.description, line.descriptionLength);
                size_t reread = 0;
                registerListForm::read(written.data(), written.size(), [&](const registerListForm::Line& again) {
                    ++reread;
                    fuzzcheck::require(again.index == line.index);
                    fuzzcheck::require(std::string(again.description, again.descriptionLength)
                        == std::string(line.description, line.descriptionLength));
                    return true;
                });
                fuzzcheck::require(reread == 1);
                return true;
            });
        fuzzcheck::require(summary.taken == lines);
        fuzzcheck::require(summary.taken + summary.skipped <= size);
    } catch (const Diagnostic&) {
        fuzzcheck::require(lines == 0);   // refused before any line
    }
    return 0;
}
