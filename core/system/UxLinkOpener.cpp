#include "core/system/UxLinkOpener.h"

#include "core/files/FCPathName.h"

#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

// Kinds of file that the shell runs rather than shows.
// clang-format off
const char* const programExtensions[] = {
    "exe", "scr", "com", "bat", "cmd", "pif", "msi", "msp", "mst", "cpl", "hta", "jar", "js", "jse", "vb", "vbs",
    "vbe", "wsf", "wsh", "ws", "wsc", "sct", "ps1", "ps1xml", "ps2", "psc1", "psm1", "msh", "msh1", "msh2", "reg",
    "lnk", "url", "inf", "ins", "isp", "scf", "dll", "ocx", "sys", "drv", "application", "appref-ms",
    "gadget", "msc", "chm", "hlp", "shb", "shs", "xbap", "ade", "adp", "mde", "mda", "library-ms",
    "settingcontent-ms", "diagcab", "appx", "msix",
};
// clang-format on

class ShellSink : public UxLinkOpener::Sink {
public:
    bool execute(HWND owner, const char* target) override
    {
        auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(owner, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
        return result > 32;
    }
};

ShellSink g_shell;
std::atomic<UxLinkOpener::Sink*> g_sink{&g_shell};

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    return text.size() >= length
        && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(length), prefix,
               static_cast<int>(length))
        == CSTR_EQUAL;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Printable ASCII without the characters that quoting or the shell could take apart; no
// address or document link needs them.
bool hasOnlySafeCharacters(const std::string& link)
{
    for (unsigned char c : link) {
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr)
            return false;
    }
    return true;
}

// The path's last segment names a program by its extension. Windows drops trailing dots
// when it opens a file, so "a.exe." counts as "a.exe".
bool namesProgram(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = lowerAscii(name.substr(dot + 1));
    for (const char* program : programExtensions)
        if (extension == program)
            return true;
    return false;
}

bool hasParentSegment(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The path of a web address: from the first "/" after the host up to a query or fragment.
bool webPath(const std::string& link, size_t hostStart, std::string& path)
{
    size_t hostEnd = link.find_first_of("/?#", hostStart);
    if (hostEnd == hostStart)
        return false;   // no host
    if (hostEnd == std::string::npos || link[hostEnd] != '/') {
        path.clear();
        return true;
    }
    size_t pathEnd = link.find_first_of("?#", hostEnd);
    path = link.substr(hostEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - hostEnd);
    return true;
}

} // namespace

const char* const UxLinkOpener::localDocumentPrefix = "http://gamedoc/";

UxLinkOpener::Kind UxLinkOpener::resolve(const char* text, const char* programFolder, FCString& target)
{
    if (text == nullptr)
        return refused;
    const std::string link(text);
    if (!hasOnlySafeCharacters(link))
        return refused;
    if (startsWithNoCase(link, localDocumentPrefix)) {
        // The host word names the folder beside the program.
        const size_t schemeEnd = std::strlen("http://");
        std::string path = link.substr(std::strlen(localDocumentPrefix));
        if (path.empty() || path.find(':') != std::string::npos || path.find("//") != std::string::npos
            || hasParentSegment(path) || namesProgram(path))
            return refused;
        std::string local = link.substr(schemeEnd);
        for (char& c : local)
            if (c == '/')
                c = '\\';
        target = programFolder;
        target.append(local.c_str());
        return localDocument;
    }
    if (startsWithNoCase(link, "mailto:")) {
        if (link.size() == std::strlen("mailto:"))
            return refused;
        target = text;
        return mailAddress;
    }
    size_t hostStart = startsWithNoCase(link, "http://") ? std::strlen("http://")
        : startsWithNoCase(link, "https://")             ? std::strlen("https://")
                                                         : 0;
    std::string path;
    if (hostStart == 0 || !webPath(link, hostStart, path) || hasParentSegment(path) || namesProgram(path))
        return refused;
    target = text;
    return webAddress;
}

bool UxLinkOpener::open(HWND owner, const char* link)
{
    FCPathName folder(FCPathName::programFolder);
    FCString target;
    if (resolve(link, folder.text(), target) == refused)
        return false;
    return g_sink.load()->execute(owner, target.text());
}

void UxLinkOpener::setSink(Sink* sink)
{
    g_sink.store(sink != nullptr ? sink : &g_shell);
}
