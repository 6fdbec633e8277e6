// The log on paper: white while it is printed, its grey given back after. What the main window
// changes for paper is its own print look, in gui/sheet/src/print_look.cpp.
#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/look.h"
#include "ladomer/printing/print_error_policy.h"
#include "ladomer/printing/printing.h"

namespace ladomer::printing {

void PrintLog(gui::LogViewHost& log, core::MessageBoxes& messages, PrintWindowOperation& op) {
    using gui::SystemColour;
    PrintErrorPolicy policy(messages);
    // Each step reaches the window afresh: the first use creates it, hidden.
    policy.run([&] { gui::SetBackground(&log.ensureCreated(), SystemColour::WindowBackground); });
    policy.run([&] { op.print(log.ensureCreated()); });
    policy.run([&] { gui::SetBackground(&log.ensureCreated(), SystemColour::ButtonFace); });
}

}  // namespace ladomer::printing
