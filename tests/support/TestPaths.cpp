/*
 * Derives a test program's folders from the path of its own executable, and reads and writes whole
 * files as byte strings. Fixtures lie below the executable's folder; scratch files go into a
 * folder named after the program, under a scratch folder beside the executable's. That folder is
 * emptied at the first request in a process and its path kept, so later requests leave alone what
 * the tests have written since.
 */
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <cstdio>

namespace testsupport {
namespace {

std::string moduleBaseName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    size_t slash = name.find_last_of('\\');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension goes: "ui.tests.exe" gives "ui.tests".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void removeTree(const std::string& dir)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            // These two entries name the folder itself and its parent, so recursing into them
            // would leave the tree; continue still goes on to FindNextFileA.
            if (name == "." || name == "..")
                continue;
            std::string full = dir + "\\" + name;
            // DeleteFileA refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(find, &data));
        // An open search handle can keep the folder in use, so it is closed before the folder is
        // removed.
        FindClose(find);
    }
    RemoveDirectoryA(dir.c_str());
}

} // namespace

std::string exeDir()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of('\\'));
}

std::string fixturePath(const std::string& relative)
{
    return exeDir() + "\\fixtures\\" + relative;
}

std::string scratchDir()
{
    static std::string dir;
    if (dir.empty()) {
        dir = exeDir() + "\\..\\scratch";
        // CreateDirectoryA makes one level at a time, so the shared parent comes first; if it
        // already exists the call changes nothing.
        CreateDirectoryA(dir.c_str(), nullptr);
        dir += "\\" + moduleBaseName();
        removeTree(dir);
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    return dir;
}

std::string readFileBytes(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string unixToWindowsPath(const std::string& unixPath)
{
    // Wine by default maps drive Z: to the host's root, so "/tmp/a" becomes "Z:\tmp\a".
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

} // namespace testsupport
