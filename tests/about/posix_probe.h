// A scratch folder and a stand-in program for tests that start programs: the program writes
// the number of arguments it received, then the arguments, one a line, into a report file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "probe_report.h"

namespace ladomer::about::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ladomer-about-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder";
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text, bool executable) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    chmod(file.c_str(), executable ? 0755 : 0644);
}

// Writes a program at `program` that reports into `report`. Shell builtins only, so it needs
// nothing on the search path.
inline void WriteProbe(const std::filesystem::path& program, const std::filesystem::path& report) {
    WriteFile(program,
              "#!/bin/sh\n"
              "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; echo end; } > '" +
                  report.string() + "'\n",
              true);
}

}  // namespace ladomer::about::testing
