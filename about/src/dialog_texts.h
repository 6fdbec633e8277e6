// The texts the About box's dialog shows, exactly as the program has always shown them: these
// are the program's fixed texts and must not be corrected (misspellings and double blanks
// included).
#pragma once

namespace ladomer::about::text {

inline constexpr char kOk[] = "OK";
inline constexpr char kSysInfo[] = "&System Info...";
inline constexpr char kDescription[] =
    "This program disigned for loading/discharging rate calculation of generalized oil products.";
inline constexpr char kTableNote[] = "Calculations  of mt/m3  based on Table 54B.";
inline constexpr char kAuthor[] = "Author";
inline constexpr char kContactPoint[] = "Contact point is:";

}  // namespace ladomer::about::text
