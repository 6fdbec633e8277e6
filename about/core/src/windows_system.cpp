#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

#include "ladomer/about/sys_info.h"

namespace ladomer::about {

bool FileExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return false;
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool StartProgram(const std::string& path) {
    // No Windows path holds a quote, and one would break the quoting of the command line.
    if (path.empty() || path.find_first_of(std::string("\0\"", 2)) != std::string::npos) {
        return false;
    }
    // The program is named by lpApplicationName, so nothing is searched for or split at
    // blanks; the command line is only the quoted path, the program's own name.
    const std::string quoted = "\"" + path + "\"";
    std::vector<char> commandLine(quoted.begin(), quoted.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace ladomer::about
