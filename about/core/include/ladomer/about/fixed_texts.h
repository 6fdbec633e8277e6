// The About box's fixed texts, shown exactly as written, misspellings included: never correct them.
// Messages stand under a doc comment that begins "The message"; the officer's guide
// (docs/guide.md) explains each one, and a test holds the two lists equal.
//
// Last come the texts the box builds as it loads: its caption, title and version line from the
// application title and the version, and the contact line and notice that the build sets.
#pragma once

#include <string>
#include <string_view>

namespace ladomer::about {

/// The caption is this followed by the application title.
inline constexpr std::string_view kCaptionPrefix = "About ";
/// The version line is this followed by the major, minor and patch numbers.
inline constexpr std::string_view kVersionPrefix = "Version ";

/// The description under the version line.
inline constexpr std::string_view kDescription =
    "This program disigned for loading/discharging rate calculation of generalized oil "
    "products.";
/// The note on the factor, two spaces before "of" and before "based".
inline constexpr std::string_view kTableNote = "Calculations  of mt/m3  based on Table 54B.";
/// The heading over the picture.
inline constexpr std::string_view kAuthorHeading = "Author";
/// The heading over the contact line.
inline constexpr std::string_view kContactHeading = "Contact point is:";
/// The buttons; "&" marks the access key.
inline constexpr std::string_view kOkButton = "OK";
inline constexpr std::string_view kSysInfoButton = "&System Info...";

/// The message for every way the system information tool can't be started: one for all.
inline constexpr std::string_view kSysInfoUnavailable =
    "System Information Is Unavailable At This Time";

/// Where StartSysInfo looks for the tool, under HKEY_LOCAL_MACHINE: key paths, value names and
/// the tool's file name. Zero-terminated, as the ANSI registry and file functions take them.
inline constexpr const char* kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kMsinfoPathValue = "PATH";
inline constexpr const char* kToolsLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* kToolsLocationValue = "MSINFO";
inline constexpr const char* kMsinfoFileName = "\\MSINFO32.EXE";

/// kCaptionPrefix followed by the application title.
std::string AboutCaption();
/// The application title.
std::string AboutTitle();
/// kVersionPrefix followed by the program's major, minor and patch numbers, dot-separated.
std::string VersionLine();
/// The contact line under kContactHeading.
std::string ContactLine();
/// The one-line notice at the foot of the box.
std::string NoticeLine();

}  // namespace ladomer::about
