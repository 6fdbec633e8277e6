/*
 * Runs StartSysInfo against a scripted registry and a fake file system, then checks which programs
 * it tried to start, which files it tested for and whether it showed its message. Each table row
 * scripts a fresh FakeSystem before the call, and the fake's logs are compared with the row
 * afterwards. A separate test checks the order in which the two registry values are queried.
 */
#include <gtest/gtest.h>

#include <new>
#include <set>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/about/sys_info.h"
#include "recording_messages.h"
#include "scripted_registry.h"

namespace ladomer::about {
namespace {

using testing::RecordingMessages;
using testing::ScriptedRegistry;
using testing::ShownMessage;
using testing::StringValue;

class FakeSystem final : public SysInfoSystem {
public:
    Registry& registry() override { return scripted; }
    bool fileExists(const std::string& path) override {
        fileTests.push_back(path);
        return files.contains(path);
    }
    bool startProgram(const std::string& path) override {
        // Thrown before the path is logged, so a row that sets this expects an empty started list
        // although a start was attempted.
        if (throwOnStart) {
            throw std::bad_alloc();
        }
        // Logs attempts, not successes: PathNamingNoFileShowsMessage expects kTool here although
        // its start returns false.
        started.push_back(path);
        return files.contains(path);  // a start succeeds where there is a program
    }

    ScriptedRegistry scripted;
    std::set<std::string> files;
    std::vector<std::string> fileTests;
    std::vector<std::string> started;
    bool throwOnStart = false;
};

const std::string kTool = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const std::string kFolder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
// Compared letter for letter with the path StartSysInfo builds, so the upper case matters. It must
// stay below kFolder and above kCases, which are initialised in the order written.
const std::string kFolderTool = kFolder + "\\MSINFO32.EXE";

void SetPath(FakeSystem& s, std::string path) {
    // The added zero makes the stored bytes a terminated string, the usual form in a registry.
    s.scripted.setValue(kMsinfoKey, kMsinfoPathValue, StringValue(std::move(path) + '\0'));
}
void SetFolder(FakeSystem& s, std::string folder) {
    s.scripted.setValue(kToolsLocationKey, kToolsLocationValue,
                        StringValue(std::move(folder) + '\0'));
}

struct Case {
    const char* name;
    void (*script)(FakeSystem&);
    std::vector<std::string> started;
    std::vector<std::string> fileTests;
    bool message;
};

// Found by GoogleTest when it prints a parameter, so that a failure shows the row's name instead
// of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"PathStartsWithoutFileTest",
     [](FakeSystem& s) {
         SetPath(s, kTool);
         SetFolder(s, kFolder);
         // Both tools exist, so the row shows that the path value wins and is started without a
         // file test.
         s.files = {kTool, kFolderTool};
     },
     {kTool},
     {},
     false},
    {"PathNamingNoFileShowsMessage",
     [](FakeSystem& s) {
         SetPath(s, kTool);
         SetFolder(s, kFolder);
         // Only the folder's tool exists: a path that fails to start must not fall back to the
         // folder.
         s.files = {kFolderTool};
     },
     {kTool},
     {},
     true},
    {"FolderWithToolStartsIt",
     [](FakeSystem& s) {
         SetFolder(s, kFolder);
         s.files = {kFolderTool};
     },
     {kFolderTool},
     {kFolderTool},
     false},
    {"FolderWithoutToolShowsMessage",
     [](FakeSystem& s) { SetFolder(s, kFolder); },
     {},
     {kFolderTool},
     true},
    {"NeitherValueShowsMessage", [](FakeSystem&) {}, {}, {}, true},
    {"PathKeyWithoutValueFallsBackToFolder",
     [](FakeSystem& s) {
         // Another value creates the key, so opening it succeeds and only the query for the path
         // fails.
         s.scripted.setValue(kMsinfoKey, "Other", StringValue("x"));
         SetFolder(s, kFolder);
         s.files = {kFolderTool};
     },
     {kFolderTool},
     {kFolderTool},
     false},
    {"PathWithNoDataEndsWithMessage",
     [](FakeSystem& s) {
         // A value of size zero is not a missing one: the folder must not be tried, although its
         // tool is there.
         s.scripted.setValue(kMsinfoKey, kMsinfoPathValue, StringValue(""));
         SetFolder(s, kFolder);
         s.files = {kFolderTool};
     },
     {},
     {},
     true},
    {"FolderWithNoDataShowsMessage",
     [](FakeSystem& s) {
         s.scripted.setValue(kToolsLocationKey, kToolsLocationValue, StringValue(""));
         s.files = {"\\MSINFO32.EXE"};
     },
     {},
     {},
     true},
    {"FailedStartOfFolderToolShowsMessage",
     [](FakeSystem& s) {
         SetFolder(s, kFolder);
         s.files = {kFolderTool};
         // The exception must end in the message and not leave StartSysInfo; the file test has
         // already been logged by then.
         s.throwOnStart = true;
     },
     {},
     {kFolderTool},
     true},
};

class StartSysInfoTable : public ::testing::TestWithParam<Case> {};

TEST_P(StartSysInfoTable, StartsTheToolOrShowsTheOneMessage) {
    const Case& c = GetParam();
    FakeSystem system;
    c.script(system);
    RecordingMessages messages;
    StartSysInfo(system, messages);
    EXPECT_EQ(system.started, c.started);
    EXPECT_EQ(system.fileTests, c.fileTests);
    const std::vector<ShownMessage> expected =
        c.message ? std::vector<ShownMessage>{{std::string(kSysInfoUnavailable), "Ladomer"}}
                  : std::vector<ShownMessage>{};
    EXPECT_EQ(messages.shown, expected);
    // Holds for every row, so a key must be closed on the failing and throwing routes too.
    EXPECT_EQ(system.scripted.openKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartSysInfoTable, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StartSysInfo, ReadsPathBeforeFolderUnderLocalMachine) {
    FakeSystem system;
    SetFolder(system, kFolder);
    system.scripted.key(kMsinfoKey);  // the key exists, its value does not
    RecordingMessages messages;
    StartSysInfo(system, messages);
    EXPECT_EQ(system.scripted.queried,
              (std::vector<std::string>{kMsinfoPathValue, kToolsLocationValue}));
}

}  // namespace
}  // namespace ladomer::about
