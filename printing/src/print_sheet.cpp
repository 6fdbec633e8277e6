/*
 * Runs the steps into the print look, the print itself and the steps back through one
 * PrintErrorPolicy; a step given up does not stop those after it.
 */
#include "ladomer/gui/main_window.h"
#include "ladomer/printing/print_error_policy.h"
#include "ladomer/printing/printing.h"

namespace ladomer::printing {

void PrintSheet(gui::MainWindow& window, core::MessageBoxes& messages, PrintWindowOperation& op) {
    PrintErrorPolicy policy(messages);
    for (const gui::MainWindow::PrintLookStep& step : window.enterPrintLook()) {
        policy.run(step);
    }
    policy.run([&] { op.print(window); });
    for (const gui::MainWindow::PrintLookStep& step : window.leavePrintLook()) {
        policy.run(step);
    }
}

}  // namespace ladomer::printing
