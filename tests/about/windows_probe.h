// The stand-in system information tool (about_start_probe.exe), built beside the tests.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <string>

namespace ladomer::about::testing {

inline std::filesystem::path ProbeProgram() {
    char self[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    return std::filesystem::path(std::string(self, n)).parent_path() / "about_start_probe.exe";
}

}  // namespace ladomer::about::testing
