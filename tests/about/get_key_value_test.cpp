/*
 * Checks GetKeyValue against a scripted registry, without touching a real one. Two tables drive
 * it: one of stored values, and one, kept here, of registries that behave in special ways. Each
 * case sets up its registry and goes through ExpectRead, which checks the outcome, the text left
 * in keyVal and how the registry was used.
 */
#include <gtest/gtest.h>

#include "ladomer/about/registry.h"
#include "scripted_registry.h"
#include "stored_value_cases.h"

namespace ladomer::about {
namespace {

using testing::kKeyValBefore;
using testing::Outcome;
using testing::ScriptedRegistry;
using testing::StoredValueCase;
using testing::StringValue;

const std::string kKey = "SOFTWARE\\Vendor\\Tool";
const std::string kValue = "PATH";

// Runs GetKeyValue and checks the outcome, the text and that every key opened was closed.
void ExpectRead(ScriptedRegistry& registry, Outcome outcome, const std::string& expected) {
    // Starts from a known text, so that a keyVal left alone, as after a throw, can be told from
    // one that was emptied.
    std::string keyVal = kKeyValBefore;
    switch (outcome) {
        case Outcome::True:
            EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, kKey, kValue, keyVal));
            break;
        case Outcome::False:
            EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, kKey, kValue, keyVal));
            break;
        case Outcome::Throws:
            EXPECT_THROW(GetKeyValue(registry, RootKey::LocalMachine, kKey, kValue, keyVal),
                         RegistryValueError);
            break;
    }
    EXPECT_EQ(keyVal, expected);
    EXPECT_EQ(registry.openKeys(), 0u) << "a key was left open";
    EXPECT_FALSE(registry.badHandles);
    // The list must have exactly one entry: a second request, or one for more than read access,
    // fails.
    EXPECT_EQ(registry.accessAsked, std::vector<std::uint32_t>{kKeyRead});
}

class StoredValues : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValues, ReadAsTheRegistryHoldsThem) {
    const StoredValueCase& c = GetParam();
    ScriptedRegistry registry;
    // The key exists in every case, so a case with nothing stored tests a missing value and not a
    // missing key.
    registry.key(kKey);
    if (c.stored) {
        registry.setValue(kKey, kValue, {c.type, c.data});
    }
    ExpectRead(registry, c.outcome, c.keyVal);
}

INSTANTIATE_TEST_SUITE_P(Scripted, StoredValues, ::testing::ValuesIn(testing::kStoredValueCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct RegistryCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*script)(ScriptedRegistry&);
    Outcome outcome;
    std::string keyVal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RegistryCase. Without it a failure would show the case's raw bytes.
void PrintTo(const RegistryCase& c, std::ostream* os) {
    *os << c.name;
}

const RegistryCase kRegistryCases[] = {
    {"MissingKey", [](ScriptedRegistry&) {}, Outcome::False, ""},
    {"KeyThatCannotBeOpened",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue("C:\\x.exe"));
         r.key(kKey).unopenable = true;
     },
     Outcome::False, ""},
    {"KeyWithoutWriteRightsOpens",
     [](ScriptedRegistry& r) {
         // The value is still read, because GetKeyValue asks only for read access.
         r.setValue(kKey, kValue, StringValue("C:\\x.exe"));
         r.key(kKey).denyWriteAccess = true;
     },
     Outcome::True, "C:\\x.exe"},
    {"OversizeReportedAsSuccessIsMissing",
     [](ScriptedRegistry& r) {
         r.reportOversizeAsSuccess();
         r.setValue(kKey, kValue, StringValue(std::string(2000, 'z')));
     },
     Outcome::False, ""},
    {"DwordOverFourBytesThrows",
     [](ScriptedRegistry& r) {
         // A DWORD has four bytes. Eight make GetKeyValue throw, and keyVal keeps the text it had
         // before.
         r.setValue(kKey, kValue, {kRegDword, std::string(8, '\1')});
     },
     Outcome::Throws, kKeyValBefore},
};

class RegistryBehaviours : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(RegistryBehaviours, AreReadAsMissingOrFailed) {
    const RegistryCase& c = GetParam();
    ScriptedRegistry registry;
    c.script(registry);
    ExpectRead(registry, c.outcome, c.keyVal);
}

INSTANTIATE_TEST_SUITE_P(Scripted, RegistryBehaviours, ::testing::ValuesIn(kRegistryCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GetKeyValue, ReadsUnderTheRootItIsGiven) {
    ScriptedRegistry registry;
    registry.setValue(kKey, kValue, StringValue("x"));
    std::string keyVal;
    // The value lies under LocalMachine only, so the same key and name must not be found under
    // CurrentUser.
    EXPECT_FALSE(GetKeyValue(registry, RootKey::CurrentUser, kKey, kValue, keyVal));
    EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, kKey, kValue, keyVal));
    EXPECT_EQ(keyVal, "x");
}

}  // namespace
}  // namespace ladomer::about
