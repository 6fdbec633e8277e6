// The monkey's model of the sheet: what the window must show after each action, worked out by
// the core's own commands on a copy of the sheet, and the GUI's own small handlers (the option
// captions, the check boxes, the unit's Change) restated from the window's rules.
#pragma once

#include <string>
#include <vector>

#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/message_box.h"

namespace ladomer::monkey {

/// What the window shows: every field's text, the three flags, and the log.
struct ModelState {
    core::MemorySheet sheet;
    std::vector<std::string> log;
    bool logCreated = false;
    bool logShown = false;
    int option = 1;  // 1 "Loading", 2 "Discharging"

    /// The window as it opens: the start texts, "Loading" selected.
    static ModelState Opening();
};

/// The commands that may show message boxes.
enum class Command { Calculate, EnterNextTime, Print, PrintLog, SysInfo };

/// How the print scheduler answers a job.
enum class PrinterMode { Accept, Refuse, Away };

/// One run of a command in the model: each box it shows, with the state at that moment, and
/// the state it leaves.
struct Outcome {
    struct Box {
        gui::MessageRequest request;
        ModelState atBox;
    };
    std::vector<Box> boxes;
    ModelState final;
};

/// Runs `command` from `before`, the boxes answered by `answers` in order (Yes for each box
/// past them).
Outcome RunModel(Command command, const ModelState& before, const std::vector<bool>& answers,
                 PrinterMode printer);

/// Differences between two states, one line each; empty when they are the same.
std::string Differences(const ModelState& shown, const ModelState& model);

}  // namespace ladomer::monkey
