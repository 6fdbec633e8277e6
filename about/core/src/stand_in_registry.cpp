/*
 * Answers GetKeyValue as if one registry key existed. openKey searches the PATH variable for a
 * tool and keeps the result in toolPath_, which queryValue then hands out as a string value, so a
 * key must be opened before its value is read.
 */
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/about/registry.h"

namespace ladomer::about {
namespace {

constexpr KeyHandle kMsinfoHandle = 1;

// Folds ASCII letters only, whatever the locale; names of different lengths are unequal.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// S_ISREG keeps folders out, since X_OK on a folder only means that it may be entered.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindOnSearchPath(std::span<const std::string> names, const std::string& searchPath) {
    // The order of names outranks that of folders: the first name in the last folder beats the
    // second name in the first.
    for (const std::string& name : names) {
        std::size_t start = 0;
        // With "/usr/bin:/bin" (13 characters) the folders are cut at 0 to 8 and 9 to 13; start
        // then becomes 14 and the loop ends.
        while (start <= searchPath.size()) {
            std::size_t end = searchPath.find(':', start);
            if (end == std::string::npos) {
                end = searchPath.size();
            }
            const std::string folder = searchPath.substr(start, end - start);
            // Only absolute folders: the value is a full path, never one relative to wherever
            // the program happens to run.
            if (!folder.empty() && folder.front() == '/') {
                std::string candidate = folder;
                if (candidate.back() != '/') {
                    candidate += '/';
                }
                candidate += name;
                if (IsExecutableFile(candidate)) {
                    return candidate;
                }
            }
            start = end + 1;
        }
    }
    return {};
}

std::optional<KeyHandle> StandInRegistry::openKey(RootKey root, const std::string& path,
                                                  std::uint32_t /*access*/) {
    if (root != RootKey::LocalMachine || !SameName(path, kMsinfoKey)) {
        return std::nullopt;
    }
    static const std::array<std::string, 2> tools = {"kinfocenter", "hardinfo"};
    const char* searchPath = std::getenv("PATH");
    // Searched afresh at each opening, so a tool installed meanwhile is found.
    toolPath_ = FindOnSearchPath(tools, searchPath ? searchPath : "");
    if (toolPath_.empty()) {
        return std::nullopt;
    }
    return kMsinfoHandle;
}

std::optional<ValueInfo> StandInRegistry::queryValue(KeyHandle key, const std::string& name,
                                                     std::span<unsigned char> buffer) {
    if (key != kMsinfoHandle || !SameName(name, kMsinfoPathValue)) {
        return std::nullopt;
    }
    // "/usr/bin/hardinfo" has 17 characters and gives size 18; GetKeyValue drops the zero again.
    const std::size_t size = toolPath_.size() + 1;  // stored with its terminating zero
    if (size > buffer.size()) {
        return std::nullopt;
    }
    std::memcpy(buffer.data(), toolPath_.c_str(), size);
    return ValueInfo{kRegSz, static_cast<std::uint32_t>(size)};
}

void StandInRegistry::closeKey(KeyHandle /*key*/) {}

}  // namespace ladomer::about
