// The About box's layers over the real Windows registry, file system and process start. Each
// test process works on registry keys of its own, so that the tests can run side by side.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/about/registry.h"
#include "ladomer/about/sys_info.h"
#include "probe_report.h"
#include "recording_messages.h"
#include "stored_value_cases.h"
#include "windows_probe.h"

namespace ladomer::about {
namespace {

namespace fs = std::filesystem;
using testing::kKeyValBefore;
using testing::Outcome;
using testing::ProbeProgram;
using testing::RecordingMessages;
using testing::StoredValueCase;

// HKEY_LOCAL_MACHINE\SOFTWARE\LadomerTests\<process id>: created for a test, deleted after it.
class TestKeys {
public:
    // The process id keeps parallel test processes apart. Tests within one process share this root
    // and rely on the destructor to empty it between them.
    TestKeys() : root_("SOFTWARE\\LadomerTests\\" + std::to_string(GetCurrentProcessId())) {}
    // The result is ignored, since a test may have created no key or deleted the tree itself.
    ~TestKeys() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, root_.c_str()); }
    // A copy's destructor would delete the keys while the first object still needs them.
    TestKeys(const TestKeys&) = delete;
    TestKeys& operator=(const TestKeys&) = delete;

    const std::string& root() const { return root_; }

    // Creates the key if it is missing and stores exactly data.size() bytes; an empty name creates
    // the key alone. A failed ASSERT_EQ returns from this function only, so the calling test runs
    // on with a recorded failure.
    void set(const std::string& key, const std::string& name, DWORD type, const std::string& data) {
        HKEY handle = nullptr;
        const std::string path = root_ + "\\" + key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        if (!name.empty()) {
            // A string followed by a zero is stored with that zero, even when it is not
            // counted: a byte that is not zero after the data keeps "without zero" so.
            const std::string guarded = data + 'G';
            // The size leaves the guard out: "ab" is passed as the bytes a, b, G with a count of
            // 2. EXPECT_EQ, unlike ASSERT_EQ, goes on after a failure, so the handle is still
            // closed.
            EXPECT_EQ(RegSetValueExA(handle, name.c_str(), 0, type,
                                     reinterpret_cast<const BYTE*>(guarded.data()),
                                     static_cast<DWORD>(data.size())),
                      ERROR_SUCCESS);
        }
        RegCloseKey(handle);
    }
    void setString(const std::string& key, const std::string& name, const std::string& text) {
        set(key, name, REG_SZ, text + '\0');
    }

private:
    std::string root_;
};

class RealStoredValues : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(RealStoredValues, ReadAsTheRegistryHoldsThem) {
    const StoredValueCase& c = GetParam();
    TestKeys keys;
    // An unstored case passes an empty name, which makes the key without the value.
    keys.set("Tool", c.stored ? "Value" : "", c.type, c.data);
    WindowsRegistry registry;
    // A known starting text tells a keyVal that was left alone from one that was cleared.
    std::string keyVal = kKeyValBefore;
    const std::string key = keys.root() + "\\Tool";
    switch (c.outcome) {
        case Outcome::True:
            EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, key, "Value", keyVal));
            break;
        case Outcome::False:
            EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, key, "Value", keyVal));
            break;
        case Outcome::Throws:
            EXPECT_THROW(GetKeyValue(registry, RootKey::LocalMachine, key, "Value", keyVal),
                         RegistryValueError);
            break;
    }
    // Checked after a throw as well: SizeZeroThrows expects "before" to be still there, while
    // MissingValue expects an empty string.
    EXPECT_EQ(keyVal, c.keyVal);
}

INSTANTIATE_TEST_SUITE_P(Windows, RealStoredValues, ::testing::ValuesIn(testing::kStoredValueCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The value exists under HKEY_LOCAL_MACHINE only, so the same path under the current user must
// fail. The last read shows that the key itself was readable all along.
TEST(WindowsRegistry, MissingKeyAndRootsAreTheirOwn) {
    TestKeys keys;
    keys.setString("Tool", "Value", "x");
    WindowsRegistry registry;
    std::string keyVal = kKeyValBefore;
    EXPECT_FALSE(
        GetKeyValue(registry, RootKey::LocalMachine, keys.root() + "\\Missing", "Value", keyVal));
    EXPECT_EQ(keyVal, "");
    EXPECT_FALSE(
        GetKeyValue(registry, RootKey::CurrentUser, keys.root() + "\\Tool", "Value", keyVal));
    EXPECT_TRUE(
        GetKeyValue(registry, RootKey::LocalMachine, keys.root() + "\\Tool", "Value", keyVal));
    EXPECT_EQ(keyVal, "x");
}

// The real registry with every key moved under the test's own keys.
class MovedRegistry final : public Registry {
public:
    explicit MovedRegistry(std::string root) : root_(std::move(root)) {}
    std::optional<KeyHandle> openKey(RootKey root, const std::string& path,
                                     std::uint32_t access) override {
        // Puts the test's root before the path, so a lookup never reaches the machine's own entry
        // for the tool. Roots other than LocalMachine are refused, as they are not moved.
        return root == RootKey::LocalMachine ? real_.openKey(root, root_ + "\\" + path, access)
                                             : std::nullopt;
    }
    std::optional<ValueInfo> queryValue(KeyHandle key, const std::string& name,
                                        std::span<unsigned char> buffer) override {
        // Handles come from real_ and go back to it unchanged; only opening needs the moved path.
        return real_.queryValue(key, name, buffer);
    }
    void closeKey(KeyHandle key) override { real_.closeKey(key); }

private:
    std::string root_;
    WindowsRegistry real_;
};

// Gives each test a scratch folder and registry keys of its own. A test installs the probe, stores
// the values that lead to it, calls run() and then reads the probe's report to see how it was
// started.
class SysInfoOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The spaces in this name put a path with spaces through every start.
        scratch_ =
            fs::temp_directory_path() / ("ladomer about " + std::to_string(GetCurrentProcessId()));
        // Clears what an earlier process with the same id may have left, above all an old report
        // that awaitReport would take for a new one.
        fs::remove_all(scratch_);
        folder = scratch_ / "Microsoft Shared" / "MSInfo";
        fs::create_directories(folder);
        report_ = scratch_ / "report.txt";
        // Set before any start, because a child process receives its environment when it is
        // created.
        SetEnvironmentVariableA("LADOMER_PROBE_REPORT", report_.string().c_str());
    }
    void TearDown() override {
        // With an error code, remove_all returns -1 on failure instead of throwing. The loop waits
        // 100 ms after each failure and gives up after 50 tries, about five seconds, without
        // failing the test.
        std::error_code ignored;
        // The probe may still be closing its report.
        for (int i = 0;
             i < 50 && fs::remove_all(scratch_, ignored) == static_cast<std::uintmax_t>(-1); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    void installProbe(const fs::path& at) {
        // FALSE lets the copy replace an existing file.
        ASSERT_TRUE(CopyFileA(ProbeProgram().string().c_str(), at.string().c_str(), FALSE))
            << ProbeProgram().string();
    }
    std::string awaitReport() const { return testing::AwaitReport(report_); }
    std::vector<testing::ShownMessage> run() {
        // The registry is declared before the system that is built on it, so it is destroyed after
        // it.
        MovedRegistry registry(keys.root());
        OperatingSystem system(registry);
        RecordingMessages messages;
        StartSysInfo(system, messages);
        return messages.shown;
    }
    static std::vector<testing::ShownMessage> theMessage() {
        return {{std::string(kSysInfoUnavailable), "Ladomer"}};
    }

    TestKeys keys;
    fs::path folder;

private:
    fs::path scratch_;
    fs::path report_;
};

TEST_F(SysInfoOnWindows, StartsMsinfo32InTheFolderWithNoArguments) {
    installProbe(folder / "MSINFO32.EXE");
    keys.setString(kToolsLocationKey, kToolsLocationValue, folder.string());
    EXPECT_TRUE(run().empty());
    // Zero arguments, then the command line with the program's path in quotes. The empty message
    // list alone would not show which program ran.
    EXPECT_EQ(awaitReport(), "0\n\"" + folder.string() + "\\MSINFO32.EXE\"\nend\n");
}

TEST_F(SysInfoOnWindows, StartsThePathValueAsItIs) {
    // The space in the file name itself checks that the stored path, written without quotes, is
    // still started as one program.
    const fs::path tool = folder / "msinfo32 tool.exe";
    installProbe(tool);
    keys.setString(kMsinfoKey, kMsinfoPathValue, tool.string());
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(awaitReport(), "0\n\"" + tool.string() + "\"\nend\n");
}

TEST_F(SysInfoOnWindows, ShowsTheMessageWhenNoToolCanBeStarted) {
    keys.setString(kMsinfoKey, kMsinfoPathValue, (folder / "missing.exe").string());
    EXPECT_EQ(run(), theMessage()) << "a path that names no file";

    // Removes the path value, which would otherwise be tried first and keep the folder from being
    // reached.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, keys.root().c_str());
    keys.setString(kToolsLocationKey, kToolsLocationValue, folder.string());
    EXPECT_EQ(run(), theMessage()) << "a folder without MSINFO32.EXE";

    // The folder value from the step before still applies; now the name exists, but as a
    // directory.
    fs::create_directories(folder / "MSINFO32.EXE");
    EXPECT_EQ(run(), theMessage()) << "MSINFO32.EXE that is a folder";

    RegDeleteTreeA(HKEY_LOCAL_MACHINE, keys.root().c_str());
    EXPECT_EQ(run(), theMessage()) << "neither value";
}

TEST(WindowsLayers, FileTestAndStartRefuseWhatIsNoProgram) {
    // A folder that exists, so a refusal is due to its being a folder and not to a missing path.
    const fs::path folder = fs::temp_directory_path();
    EXPECT_FALSE(FileExists(folder.string()));
    EXPECT_FALSE(FileExists((folder / "surely-missing-ladomer.exe").string()));
    EXPECT_TRUE(FileExists(ProbeProgram().string()));
    EXPECT_FALSE(StartProgram(""));
    EXPECT_FALSE(StartProgram(folder.string()));
    EXPECT_FALSE(StartProgram((folder / "surely-missing-ladomer.exe").string()));
    // The probe exists, but the argument is taken as a plain path and not as a command line, so
    // added quotes make it fail.
    EXPECT_FALSE(StartProgram("\"" + ProbeProgram().string() + "\""));
}

}  // namespace
}  // namespace ladomer::about
