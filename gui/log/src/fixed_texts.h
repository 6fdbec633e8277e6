// The texts the log window shows, exactly as the program has always shown them: fixed texts,
// not to be corrected.
#pragma once

namespace ladomer::gui::text {

// The log window (its column headers are the core's, with the columns: core::kLogColumns).
inline constexpr char kLogTitle[] = "Log";

}  // namespace ladomer::gui::text
