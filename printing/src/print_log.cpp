#include "ladomer/printing/print_error_policy.h"
#include "ladomer/printing/printing.h"
#include "ladomer/windows/form2.h"
#include "ladomer/windows/look.h"

namespace ladomer::printing {

void PrintLog(windows::LogWindow& log, core::MessageBoxes& messages, PrintWindowOperation& op) {
    using windows::SystemColour;
    PrintErrorPolicy policy(messages);
    // Each step reaches the window afresh: the first use creates it, hidden.
    policy.run(
        [&] { windows::setBackground(&log.ensureCreated(), SystemColour::WindowBackground); });
    policy.run([&] { op.print(log.ensureCreated()); });
    policy.run([&] { windows::setBackground(&log.ensureCreated(), SystemColour::ButtonFace); });
}

}  // namespace ladomer::printing
