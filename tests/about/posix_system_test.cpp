#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/about/registry.h"
#include "ladomer/about/sys_info.h"
#include "posix_probe.h"
#include "recording_messages.h"
#include "scripted_registry.h"

namespace ladomer::about {
namespace {

using testing::AwaitReport;
using testing::RecordingMessages;
using testing::ScratchFolder;
using testing::WriteFile;
using testing::WriteProbe;

// The order is the order of preference: the first name wins over the second in whatever folder it
// lies.
const std::array<std::string, 2> kTools = {"kinfocenter", "hardinfo"};

// Inside this namespace testing:: means ladomer::about::testing, so GoogleTest's own names need
// the leading colons.
class SearchPath : public ::testing::Test {
protected:
    std::string folder(const char* name) const { return (scratch.path() / name).string(); }
    // The file is a script with nothing but its first line: these tests look for it and do not run
    // it.
    void tool(const char* folderName, const char* name, bool executable = true) const {
        WriteFile(scratch.path() / folderName / name, "#!/bin/sh\n", executable);
    }
    ScratchFolder scratch;
};

TEST_F(SearchPath, KinfocenterComesBeforeHardinfoWhateverTheFolderOrder) {
    tool("a", "hardinfo");
    tool("b", "kinfocenter");
    tool("c", "kinfocenter");
    // Folder a comes first but holds only hardinfo, so the search goes on to kinfocenter; b and c
    // both have it, and b is named earlier.
    EXPECT_EQ(FindOnSearchPath(kTools, folder("a") + ":" + folder("b") + ":" + folder("c")),
              folder("b") + "/kinfocenter");
    // The slash at the end of the folder must not be doubled in the result.
    EXPECT_EQ(FindOnSearchPath(kTools, folder("a") + "/"), folder("a") + "/hardinfo");
}

TEST_F(SearchPath, SkipsWhatCannotRunAndFoldersThatAreNotAbsolute) {
    tool("plain", "kinfocenter", false);
    // A folder usually has its execute bits set as well, so a test of permissions alone would take
    // this one for a program.
    std::filesystem::create_directories(scratch.path() / "dir" / "kinfocenter");
    tool("good", "hardinfo");
    const auto oldFolder = std::filesystem::current_path();
    // The working folder now holds a hardinfo that can run, so the empty entries, "." and "good"
    // would each lead to a tool if relative folders counted. The empty result shows that they are
    // skipped.
    std::filesystem::current_path(scratch.path() / "good");
    EXPECT_EQ(FindOnSearchPath(kTools, "::.:good:" + folder("plain") + ":" + folder("dir")), "");
    // Put back before the scratch folder is removed, so that the process is not left in a folder
    // that is gone.
    std::filesystem::current_path(oldFolder);
    EXPECT_EQ(
        FindOnSearchPath(kTools, folder("plain") + ":" + folder("dir") + ":" + folder("good")),
        folder("good") + "/hardinfo");
    EXPECT_EQ(FindOnSearchPath(kTools, ""), "");
}

// Only keeps PATH and restores it; each test sets the PATH it needs.
class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("PATH");
        oldPath_ = old ? old : "";
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
    ScratchFolder scratch;

private:
    std::string oldPath_;
};

TEST_F(StandIn, AnswersOnlyThePathValueOfTheMsinfoKey) {
    WriteFile(scratch.path() / "hardinfo", "#!/bin/sh\n", true);
    setenv("PATH", scratch.path().c_str(), 1);
    StandInRegistry registry;
    std::string value;
    ASSERT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, kMsinfoKey, "PATH", value));
    EXPECT_EQ(value, (scratch.path() / "hardinfo").string());
    // Key and value names are matched without regard to case, as in the Windows registry.
    EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine,
                            "software\\microsoft\\shared tools\\msinfo", "path", value));
    // From here one thing at a time is wrong: the value's name, the root, the key, and a key below
    // the right one.
    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, kMsinfoKey, "MSINFO", value));
    EXPECT_FALSE(GetKeyValue(registry, RootKey::CurrentUser, kMsinfoKey, "PATH", value));
    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, kToolsLocationKey, "MSINFO", value));
    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, std::string(kMsinfoKey) + "\\Sub",
                             "PATH", value));
}

TEST_F(StandIn, HasNoKeyWhereNoToolIsInstalled) {
    setenv("PATH", scratch.path().c_str(), 1);
    StandInRegistry registry;
    // Starts filled, to show that a failed read empties it.
    std::string value = "x";
    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, kMsinfoKey, "PATH", value));
    EXPECT_EQ(value, "");
}

TEST_F(StandIn, SysInfoStartsTheInstalledToolWithNoArguments) {
    const auto report = scratch.path() / "report";
    WriteProbe(scratch.path() / "bin" / "kinfocenter", report);
    setenv("PATH", (scratch.path() / "bin").c_str(), 1);
    RecordingMessages messages;
    StartSysInfo(RealSystem(), messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(AwaitReport(report), "0\nend\n");
}

TEST_F(StandIn, SysInfoWithoutToolShowsTheMessage) {
    setenv("PATH", scratch.path().c_str(), 1);
    RecordingMessages messages;
    StartSysInfo(RealSystem(), messages);
    EXPECT_EQ(messages.shown,
              (std::vector<testing::ShownMessage>{{std::string(kSysInfoUnavailable), "Ladomer"}}));
}

// The system reads the registry it is given, not the stand-in, and tests and starts real files.
TEST(OperatingSystem, StartsTheToolItsRegistryNamesAndTestsTheFolderOfTheOther) {
    ScratchFolder scratch;
    const auto report = scratch.path() / "report";
    const auto tool = scratch.path() / "tool";
    WriteProbe(tool, report);
    testing::ScriptedRegistry registry;
    registry.setValue(kMsinfoKey, kMsinfoPathValue, testing::StringValue(tool.string()));
    OperatingSystem system(registry);
    RecordingMessages messages;
    StartSysInfo(system, messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(AwaitReport(report), "0\nend\n");

    // This registry has no tool path, only a location, and the folder it names exists but lacks
    // the tool's file, so the message must appear. The recorder was still empty, so the single
    // entry comes from this second start.
    testing::ScriptedRegistry location;
    location.setValue(kToolsLocationKey, kToolsLocationValue,
                      testing::StringValue(scratch.path().string()));
    OperatingSystem elsewhere(location);
    StartSysInfo(elsewhere, messages);
    EXPECT_EQ(messages.shown,
              (std::vector<testing::ShownMessage>{{std::string(kSysInfoUnavailable), "Ladomer"}}));
    EXPECT_EQ(location.openKeys(), 0U);
}

TEST(StartProgram, RunsThePathItselfWithoutShell) {
    ScratchFolder scratch;
    // Were the path handed to a shell, it would run "touch" and split at the blanks.
    const auto program = scratch.path() / "tool $(touch injected) ; x";
    const auto report = scratch.path() / "report";
    WriteProbe(program, report);
    ASSERT_TRUE(StartProgram(program.string()));
    EXPECT_EQ(AwaitReport(report), "0\nend\n");
    // A shell would have run "touch" in its working folder, so the file is looked for there as
    // well as beside the program.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST(StartProgram, FailsForWhatIsNoProgram) {
    ScratchFolder scratch;
    WriteFile(scratch.path() / "text", "#!/bin/sh\n", false);
    std::filesystem::create_directories(scratch.path() / "folder");
    EXPECT_FALSE(StartProgram((scratch.path() / "missing").string()));
    EXPECT_FALSE(StartProgram((scratch.path() / "text").string()));
    EXPECT_FALSE(StartProgram((scratch.path() / "folder").string()));
    EXPECT_FALSE(StartProgram(""));
    WriteFile(scratch.path() / "tool", "#!/bin/sh\n", true);
    // Read as a C string this path would end at the null and name the tool just written, which can
    // run. It has to be refused as a whole and not cut short.
    EXPECT_FALSE(StartProgram((scratch.path() / "tool").string() + std::string(1, '\0') + "x"));
}

TEST(FileExists, OnlyFilesCount) {
    ScratchFolder scratch;
    // The file is empty and not executable: being a regular file is enough.
    WriteFile(scratch.path() / "MSINFO32.EXE", "", false);
    EXPECT_TRUE(FileExists((scratch.path() / "MSINFO32.EXE").string()));
    EXPECT_FALSE(FileExists(scratch.path().string()));
    EXPECT_FALSE(FileExists((scratch.path() / "missing").string()));
}

}  // namespace
}  // namespace ladomer::about
