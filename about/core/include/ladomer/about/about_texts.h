// The texts the About box fills in as it loads: its caption, title and version line, and the
// contact line and notice that the build sets.
#pragma once

#include <string>

namespace ladomer::about {

/// "About " followed by the application title.
std::string AboutCaption();
/// The application title.
std::string AboutTitle();
/// "Version " followed by the program's major, minor and patch numbers, dot-separated.
std::string VersionLine();
/// The contact line under "Contact point is:".
std::string ContactLine();
/// The one-line notice at the foot of the box.
std::string NoticeLine();

}  // namespace ladomer::about
