/*
 * Joins the prefixes of fixed_texts.h with the application title and the build's numbers, for the
 * box to show as it loads: numbers 2, 0 and 5 would give "Version 2.0.5".
 */
#include "ladomer/about/fixed_texts.h"

#include "ladomer/about/build_info.h"
#include "ladomer/core/fixed_texts.h"

namespace ladomer::about {

std::string AboutCaption() {
    return std::string(kCaptionPrefix) + AboutTitle();
}

std::string AboutTitle() {
    return std::string(core::kAppTitle);
}

std::string VersionLine() {
    return std::string(kVersionPrefix) + std::to_string(build::kVersionMajor) + "." +
           std::to_string(build::kVersionMinor) + "." + std::to_string(build::kVersionPatch);
}

std::string ContactLine() {
    return build::kContactLine;
}

std::string NoticeLine() {
    return build::kNoticeLine;
}

}  // namespace ladomer::about
