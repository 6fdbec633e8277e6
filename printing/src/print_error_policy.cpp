#include "ladomer/printing/print_error_policy.h"

#include "ladomer/core/ports.h"

namespace ladomer::printing {

bool PrintErrorPolicy::run(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (...) {
            // Whatever went wrong inside a step stays inside this command.
        }
        messages_.showOk(kCheckPrinter, kPrinterErrorTitle);
        ++failures_;
        if (failures_ >= 2) {
            return false;
        }
    }
}

}  // namespace ladomer::printing
