// The window configurations' text form, as the per-user settings hold one for each monitor:
// whatever is read writes back to a text that reads the same, and that text is written
// again unchanged.

#include "engine/viewport/forms/WindowConfigText.h"

#include "tests/fuzz/FuzzCheck.h"

#include <string>

namespace {

bool same(const windowConfigText::Record& a, const windowConfigText::Record& b)
{
    return a.flags == b.flags && a.monitor == b.monitor && a.width == b.width && a.height == b.height
        && a.filter == b.filter && a.fittedWidth == b.fittedWidth && a.fittedHeight == b.fittedHeight;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const windowConfigText::Record record = windowConfigText::read(reinterpret_cast<const char*>(data), size);
    fuzzcheck::require(record.filter >= 0 && record.filter < windowConfigText::filterCount);
    const std::string written = windowConfigText::write(record);
    const windowConfigText::Record reread = windowConfigText::read(written.data(), written.size());
    fuzzcheck::require(same(reread, record));
    fuzzcheck::require(windowConfigText::write(reread) == written);
    return 0;
}
