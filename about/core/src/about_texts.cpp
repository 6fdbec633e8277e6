/*
 * Makes a fresh string on every call. The caption is built on AboutTitle(), so it follows the
 * title; the other texts come straight from the application's and the build's constants.
 */
#include "ladomer/about/about_texts.h"

#include "ladomer/about/build_info.h"
#include "ladomer/core/ports.h"

namespace ladomer::about {

std::string AboutCaption() {
    return "About " + AboutTitle();
}

std::string AboutTitle() {
    return std::string(core::kAppTitle);
}

std::string VersionLine() {
    return "Version " + std::to_string(build::kVersionMajor) + "." +
           std::to_string(build::kVersionMinor) + "." + std::to_string(build::kVersionPatch);
}

std::string ContactLine() {
    return build::kContactLine;
}

std::string NoticeLine() {
    return build::kNoticeLine;
}

}  // namespace ladomer::about
