#include <QComboBox>
#include <QLabel>
#include <QString>
#include <stdexcept>
#include <string>

#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/printing/print_error_policy.h"
#include "ladomer/printing/printing.h"

namespace ladomer::printing {
namespace {

using gui::SystemColour;

// Each drop-down list and the print label that takes its place on paper, in copying order.
struct PrintLabel {
    const char* list;
    const char* label;
};
constexpr PrintLabel kPrintLabels[] = {
    {"Combo7", "Label26"}, {"Combo8", "Label27"}, {"Combo9", "Label36"}, {"Combo6", "Label37"},
    {"Combo2", "Label39"}, {"Combo3", "Label44"}, {"Combo1", "Label46"},
};

// The command controls, hidden on paper.
constexpr const char* kCommands[] = {"Check1", "Check3", "Command2", "Command1"};
// The captions and unit captions (after the window itself), whitened on paper.
constexpr const char* kCaptions[] = {
    "Option1", "Option2", "Label5",  "Label20", "Label9",  "Label10", "Label8",
    "Label2",  "Label1",  "Label6",  "Label7",  "Label22", "Label12", "Label13",
    "Label14", "Label16", "Label17", "Label18", "Label19", "Label23", "Label15",
    "Label38", "Label32", "Label33", "Label34", "Label35", "Label40", "Label41",
};
// The text boxes and boxed results, unframed on paper.
constexpr const char* kBoxed[] = {"Text2",   "Text3",   "Text4",   "Label3", "Label4",
                                  "Label28", "Label29", "Label30", "Label31"};
// The results and the day note, whitened on paper.
constexpr const char* kResults[] = {"Label3",  "Label4",  "Label28", "Label29",
                                    "Label30", "Label31", "Label45"};
// The drop-down lists, replaced by their print labels on paper.
constexpr const char* kLists[] = {"Combo7", "Combo8", "Combo9", "Combo6",
                                  "Combo2", "Combo3", "Combo1"};
// The lists put back whatever the conversion shows; the other two follow "mt to m3 ".
constexpr const char* kListsAlwaysShown[] = {"Combo7", "Combo8", "Combo9", "Combo6", "Combo1"};
// The temperature and density lists and their captions, in the order they follow "mt to m3 ".
constexpr const char* kConversionInputs[] = {"Combo2",  "Combo3",  "Label16",
                                             "Label17", "Label18", "Label19"};

template <class Widget = QWidget>
Widget& control(gui::MainWindow& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        throw std::runtime_error(std::string("the main window has no control ") + name);
    }
    return *widget;
}

// Every property change is one step of the failure policy.
class SheetSteps {
public:
    SheetSteps(gui::MainWindow& form, PrintErrorPolicy& policy) : form_(form), policy_(policy) {}

    void copyText(const PrintLabel& p) {
        policy_.run([&] {
            const QString text = control<QComboBox>(form_, p.list).currentText();
            control<QLabel>(form_, p.label).setText(text);
        });
    }
    void setVisible(const char* name, bool shown) {
        policy_.run([&] { control(form_, name).setVisible(shown); });
    }
    void setBackground(const char* name, SystemColour colour) {
        policy_.run([&] { gui::setBackground(&control(form_, name), colour); });
    }
    void setBorder(const char* name, int style) {
        policy_.run([&] { gui::setBorderStyle(&control(form_, name), style); });
    }
    void setWindowBackground(SystemColour colour) {
        policy_.run([&] { gui::setBackground(&form_, colour); });
    }

private:
    gui::MainWindow& form_;
    PrintErrorPolicy& policy_;
};

// The print look, or the normal look by its design values, group by group in the same order.
void applyLook(SheetSteps& steps, bool forPrinting) {
    const SystemColour ground =
        forPrinting ? SystemColour::WindowBackground : SystemColour::ButtonFace;
    for (const char* name : kCommands) {
        steps.setVisible(name, !forPrinting);
    }
    steps.setWindowBackground(ground);
    for (const char* name : kCaptions) {
        steps.setBackground(name, ground);
    }
    for (const char* name : kBoxed) {
        steps.setBorder(name, forPrinting ? 0 : 1);
    }
    for (const char* name : kResults) {
        steps.setBackground(name, ground);
    }
    if (forPrinting) {
        for (const char* name : kLists) {
            steps.setVisible(name, false);
        }
    } else {
        for (const char* name : kListsAlwaysShown) {
            steps.setVisible(name, true);
        }
    }
    for (const PrintLabel& p : kPrintLabels) {
        steps.setVisible(p.label, forPrinting);
    }
}

}  // namespace

void PrintSheet(gui::MainWindow& form, core::MessageBoxes& messages, PrintWindowOperation& op) {
    PrintErrorPolicy policy(messages);
    SheetSteps steps(form, policy);

    for (const PrintLabel& p : kPrintLabels) {
        steps.copyText(p);
    }

    applyLook(steps, true);
    policy.run([&] { op.print(form); });
    applyLook(steps, false);

    bool convertOn = false;
    if (policy.run([&] { convertOn = form.sheet().convertOn(); })) {
        for (const char* name : kConversionInputs) {
            steps.setVisible(name, convertOn);
        }
    }
}

}  // namespace ladomer::printing
