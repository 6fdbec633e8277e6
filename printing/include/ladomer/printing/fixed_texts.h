// The texts printing shows, exactly as the program has always shown them: these are the
// program's fixed texts and must not be corrected (the misspelt title included).
#pragma once

#include <string_view>

namespace ladomer::printing {

/// The message of every printer failure.
inline constexpr std::string_view kCheckPrinter = "Check printer";
/// The title of that message.
inline constexpr std::string_view kPrinterErrorTitle = "Priter Error";

}  // namespace ladomer::printing
