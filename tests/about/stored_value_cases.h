// Values as a registry stores them and what GetKeyValue makes of each: one table, run over the
// scripted registry everywhere and over the real Windows registry under Windows.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "ladomer/about/registry.h"

namespace ladomer::about::testing {

enum class Outcome { True, False, Throws };

/// What GetKeyValue receives as keyVal in every case.
inline const std::string kKeyValBefore = "before";

struct StoredValueCase {
    const char* name;
    bool stored;  // false: the key exists, the value does not
    std::uint32_t type;
    std::string data;
    Outcome outcome;
    std::string keyVal;  // after the call
};

inline void PrintTo(const StoredValueCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string Dword(std::uint32_t v) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return bytes;
}

inline const StoredValueCase kStoredValueCases[] = {
    {"StringWithItsZeroLosesIt",
     true,
     kRegSz,
     {"C:\\Tools\\x.exe\0", 15},
     Outcome::True,
     "C:\\Tools\\x.exe"},
    {"StringWithoutZeroKeepsEveryCharacter", true, kRegSz, "C:\\Tools\\x.exe", Outcome::True,
     "C:\\Tools\\x.exe"},
    {"OnlyTheLastZeroIsCut", true, kRegSz, {"ab\0\0", 4}, Outcome::True, {"ab\0", 3}},
    {"Exactly1024BytesWithZero", true, kRegSz, std::string(1023, 'x') + '\0', Outcome::True,
     std::string(1023, 'x')},
    {"Exactly1024BytesWithoutZero", true, kRegSz, std::string(1024, 'y'), Outcome::True,
     std::string(1024, 'y')},
    {"Over1024BytesIsMissing", true, kRegSz, std::string(1024, 'z') + '\0', Outcome::False, ""},
    {"SizeZeroThrows", true, kRegSz, "", Outcome::Throws, kKeyValBefore},
    {"DwordKeepsZeroBytesOfItsValue", true, kRegDword, Dword(0x00000105), Outcome::True, "261"},
    {"DwordIsUnsigned", true, kRegDword, Dword(0xFFFFFFFF), Outcome::True, "4294967295"},
    {"DwordZero", true, kRegDword, Dword(0), Outcome::True, "0"},
    {"ExpandableStringLeavesKeyValAsItCame",
     true,
     2,
     {"%SystemRoot%\0", 13},
     Outcome::True,
     kKeyValBefore},
    {"BinaryLeavesKeyValAsItCame", true, 3, "\x01\x02", Outcome::True, kKeyValBefore},
    {"MissingValue", false, kRegSz, "", Outcome::False, ""},
};

}  // namespace ladomer::about::testing
