// Waiting for the report that a stand-in program writes when the tests start it.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace ladomer::about::testing {

// The report of a probe, once it is complete; empty when none came within `patience`.
inline std::string AwaitReport(const std::filesystem::path& report,
                               std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(report, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        if (s.size() >= 4 && s.compare(s.size() - 4, 4, "end\n") == 0) {
            return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

}  // namespace ladomer::about::testing
