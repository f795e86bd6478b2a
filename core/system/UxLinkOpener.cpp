#include "core/system/UxLinkOpener.h"

#include "core/files/FCPathName.h"

#include <shellapi.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Kinds of file that the shell runs rather than shows: a local document of these kinds
// would start a program.
// clang-format off
const char* const programExtensions[] = {
    "exe", "scr", "com", "bat", "cmd", "pif", "msi", "msp", "mst", "cpl", "hta", "jar", "js", "jse", "vb", "vbs",
    "vbe", "wsf", "wsh", "ws", "wsc", "sct", "ps1", "ps1xml", "ps2", "psc1", "psm1", "msh", "msh1", "msh2", "reg",
    "lnk", "url", "inf", "ins", "isp", "scf", "dll", "ocx", "sys", "drv", "application", "appref-ms",
    "gadget", "msc", "chm", "hlp", "shb", "shs", "xbap", "ade", "adp", "mde", "mda", "library-ms",
    "settingcontent-ms", "diagcab", "appx", "msix",
};
// The programs a web address is not opened for.
const char* const webProgramExtensions[] = {"exe", "scr", "com", "bat", "cmd"};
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

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    return lowerAscii(text.substr(0, std::strlen(prefix))) == lowerAscii(prefix);
}

// Text of one code page in another, through UTF-16; false when it is not valid in the first.
bool convert(const std::string& text, UINT from, UINT to, std::string& out)
{
    if (text.empty()) {
        out.clear();
        return true;
    }
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, &wide[0], units);
    const int bytes = WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return false;
    out.assign(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(to, 0, wide.data(), units, &out[0], bytes, nullptr, nullptr);
    return true;
}

// An address as the shell and the browser take it whole: every byte outside printable
// ASCII, and the characters that quoting or the shell could take apart, percent-encoded
// (non-ASCII text as UTF-8, as addresses carry it).
std::string percentEncoded(const std::string& utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : utf8) {
        if (c > 0x20 && c < 0x7F && std::strchr("\"<>\\^`{|}", c) == nullptr) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A path beside the program holds no character that a file name cannot, and no backslash,
// which would be a separator that the checks of "/" segments do not see.
bool isDocumentPath(const std::string& utf8)
{
    for (unsigned char c : utf8) {
        if (c < 0x20 || std::strchr("\"<>|*?:\\", c) != nullptr)
            return false;
    }
    return true;
}

// The path's last name has one of the extensions. Windows drops trailing dots and blanks
// when it opens a file, and a server or browser trailing slashes, so "a.exe. " and "a.exe/"
// count as "a.exe"; a zero byte (which strchr always finds) ends the name too. A site's name
// in a path (".../http://www.example.com/") is then judged as a name of the com kind.
template<size_t count> bool namesOneOf(std::string path, const char* const (&extensions)[count])
{
    while (!path.empty() && std::strchr("./\\ \t", path.back()) != nullptr)
        path.pop_back();
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = lowerAscii(name.substr(dot + 1));
    for (const char* program : extensions)
        if (extension == program)
            return true;
    return false;
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A path as the server reads it: each "%" and two hex digits as its byte.
std::string percentDecoded(const std::string& path)
{
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && isHexDigit(path[i + 1]) && isHexDigit(path[i + 2])) {
            out += static_cast<char>(std::strtoul(path.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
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
    if (hostEnd == hostStart || hostStart == link.size())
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
    // Checked as UTF-8, in which no byte of a double-byte character reads as "/" or "\".
    std::string link;
    if (text == nullptr || !convert(text, CP_ACP, CP_UTF8, link))
        return refused;
    if (startsWithNoCase(link, localDocumentPrefix)) {
        // The host word names the folder beside the program.
        const std::string path = link.substr(std::strlen(localDocumentPrefix));
        std::string local = link.substr(std::strlen("http://"));
        for (char& c : local)
            if (c == '/')
                c = '\\';
        std::string narrow;
        if (path.empty() || !isDocumentPath(path) || path.find("//") != std::string::npos || hasParentSegment(path)
            || namesOneOf(path, programExtensions) || !convert(local, CP_UTF8, CP_ACP, narrow))
            return refused;
        target = programFolder;
        target.append(narrow.c_str());
        return localDocument;
    }
    if (startsWithNoCase(link, "mailto:")) {
        target = percentEncoded(link).c_str();
        return mailAddress;
    }
    size_t hostStart = startsWithNoCase(link, "http://") ? std::strlen("http://")
        : startsWithNoCase(link, "https://")             ? std::strlen("https://")
                                                         : 0;
    std::string path;
    if (hostStart == 0 || !webPath(link, hostStart, path) || namesOneOf(percentDecoded(path), webProgramExtensions))
        return refused;
    target = percentEncoded(link).c_str();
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
