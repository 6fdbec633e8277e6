// A fixed-text header with two messages, one of them written in two literals, and a text that
// is not a message.
/// The messages of the commands.
inline constexpr std::string_view kTime = "Enter Time.";
inline constexpr std::string_view kLong =
    "Enter \"Both\" "
    "Parts";

/// A caption.
inline constexpr std::string_view kCaption = "Label";
