#pragma once
// Where a test finds its fixtures and writes its scratch files.

#include <string>

namespace testsupport {

std::string exeDir();                          // folder of this test program, no trailing '\'
std::string fixturePath(const std::string& relative);   // exeDir()\fixtures\relative
std::string scratchDir();                      // a fresh, empty folder for this test program
std::string readFileBytes(const std::string& path);     // whole file, or empty when missing
void writeFileBytes(const std::string& path, const std::string& bytes);   // a new file of these bytes
std::string unixToWindowsPath(const std::string& unixPath);   // Z:\... for a host path

} // namespace testsupport
