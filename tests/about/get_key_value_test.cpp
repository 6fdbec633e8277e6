#include <gtest/gtest.h>

#include "ladomer/about/registry.h"
#include "scripted_registry.h"

namespace ladomer::about {
namespace {

using testing::DwordValue;
using testing::ScriptedRegistry;
using testing::ScriptedValue;
using testing::StringValue;

const std::string kKey = "SOFTWARE\\Vendor\\Tool";
const std::string kValue = "PATH";
const std::string kBefore = "before";

enum class Outcome { True, False, Throws };

struct Case {
    const char* name;
    void (*script)(ScriptedRegistry&);
    Outcome outcome;
    std::string keyVal;  // after the call
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

const Case kCases[] = {
    {"StringWithItsZeroLosesIt",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue({"C:\\Tools\\x.exe\0", 15}));
     },
     Outcome::True, "C:\\Tools\\x.exe"},
    {"StringWithoutZeroKeepsEveryCharacter",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, StringValue("C:\\Tools\\x.exe")); },
     Outcome::True, "C:\\Tools\\x.exe"},
    {"OnlyTheLastZeroIsCut",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue({"ab\0\0", 4}));
     },
     Outcome::True, std::string("ab\0", 3)},
    {"ZeroInsideIsKept",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue({"a\0b", 3}));
     },
     Outcome::True, std::string("a\0b", 3)},
    {"Exactly1024BytesWithZero",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, StringValue(Repeat('x', 1023) + '\0')); },
     Outcome::True, Repeat('x', 1023)},
    {"Exactly1024BytesWithoutZero",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, StringValue(Repeat('y', 1024))); },
     Outcome::True, Repeat('y', 1024)},
    {"Over1024BytesIsMissing",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, StringValue(Repeat('z', 1025))); },
     Outcome::False, ""},
    {"OversizeReportedAsSuccessIsMissing",
     [](ScriptedRegistry& r) {
         r.reportOversizeAsSuccess();
         r.setValue(kKey, kValue, StringValue(Repeat('z', 2000)));
     },
     Outcome::False, ""},
    {"SizeZeroThrows", [](ScriptedRegistry& r) { r.setValue(kKey, kValue, StringValue("")); },
     Outcome::Throws, kBefore},
    {"DwordKeepsZeroBytesOfItsValue",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, DwordValue(0x00000105)); }, Outcome::True,
     "261"},
    {"DwordIsUnsigned",
     [](ScriptedRegistry& r) { r.setValue(kKey, kValue, DwordValue(0xFFFFFFFF)); }, Outcome::True,
     "4294967295"},
    {"DwordZero", [](ScriptedRegistry& r) { r.setValue(kKey, kValue, DwordValue(0)); },
     Outcome::True, "0"},
    {"DwordOverFourBytesThrows",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, {kRegDword, Repeat('\1', 8)});
     },
     Outcome::Throws, kBefore},
    {"ExpandableStringLeavesKeyValAsItCame",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, {2, {"%SystemRoot%\0", 13}});
     },
     Outcome::True, kBefore},
    {"BinaryLeavesKeyValAsItCame",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, {3, "\x01\x02"});
     },
     Outcome::True, kBefore},
    {"MissingKey", [](ScriptedRegistry&) {}, Outcome::False, ""},
    {"MissingValue",
     [](ScriptedRegistry& r) { r.setValue(kKey, "OTHER", StringValue("C:\\x.exe")); },
     Outcome::False, ""},
    {"KeyThatCannotBeOpened",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue("C:\\x.exe"));
         r.key(kKey).unopenable = true;
     },
     Outcome::False, ""},
    {"KeyWithoutWriteRightsOpens",
     [](ScriptedRegistry& r) {
         r.setValue(kKey, kValue, StringValue("C:\\x.exe"));
         r.key(kKey).denyWriteAccess = true;
     },
     Outcome::True, "C:\\x.exe"},
};

class GetKeyValueTable : public ::testing::TestWithParam<Case> {};

TEST_P(GetKeyValueTable, ReadsAsTheRegistryHoldsIt) {
    const Case& c = GetParam();
    ScriptedRegistry registry;
    c.script(registry);
    std::string keyVal = kBefore;
    switch (c.outcome) {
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
    EXPECT_EQ(keyVal, c.keyVal);
    EXPECT_EQ(registry.openKeys(), 0u) << "a key was left open";
    EXPECT_FALSE(registry.badHandles);
    EXPECT_EQ(registry.accessAsked, std::vector<std::uint32_t>{kKeyRead});
}

INSTANTIATE_TEST_SUITE_P(Cases, GetKeyValueTable, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GetKeyValue, ReadsUnderTheRootItIsGiven) {
    ScriptedRegistry registry;
    registry.setValue(kKey, kValue, StringValue("x"));
    std::string keyVal;
    EXPECT_FALSE(GetKeyValue(registry, RootKey::CurrentUser, kKey, kValue, keyVal));
    EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, kKey, kValue, keyVal));
    EXPECT_EQ(keyVal, "x");
}

}  // namespace
}  // namespace ladomer::about
