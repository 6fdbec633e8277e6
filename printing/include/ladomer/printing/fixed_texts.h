// The texts printing shows, exactly as the program has always shown them: these are the
// program's fixed texts and must not be corrected (the misspelt title included).
// Messages stand under a doc comment that begins "The message"; the officer's guide
// (docs/guide.md) explains each one, and a test holds the two lists equal.
#pragma once

#include <string_view>

namespace ladomer::printing {

/// The message of every printer failure.
inline constexpr std::string_view kCheckPrinter = "Check printer";
/// The title of that message.
inline constexpr std::string_view kPrinterErrorTitle = "Priter Error";

}  // namespace ladomer::printing
