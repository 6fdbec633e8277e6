// The system colours and borders as printing uses them: what is set is what is painted.
#include <QApplication>
#include <QLineEdit>
#include <QPalette>

#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::gui {
namespace {

class LookTest : public test::GuiTest {};

QColor PaletteColour(SystemColour c) {
    const QPalette p = QApplication::palette();
    return c == SystemColour::ButtonFace ? p.color(QPalette::Button) : p.color(QPalette::Base);
}

// The colour painted two pixels in from the widget's top-right corner, clear of any caption.
QColor PaintedCorner(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() - 3, 2);
}

TEST_F(LookTest, BackgroundIsPaintedAndReadBackForEveryKind) {
    ASSERT_NE(PaletteColour(SystemColour::ButtonFace),
              PaletteColour(SystemColour::WindowBackground));
    MainWindow form;
    LogViewHost log;
    for (const char* name :
         {"client", "Option1", "Option2", "Check1", "Label22", "Label3", "Label15"}) {
        QWidget* w = test::Control(form, name);
        for (const SystemColour c : {SystemColour::WindowBackground, SystemColour::ButtonFace}) {
            SetBackground(w, c);
            EXPECT_EQ(Background(w), c) << name;
            EXPECT_EQ(PaintedCorner(w), PaletteColour(c)) << name;
        }
    }
    SetBackground(&form, SystemColour::WindowBackground);
    EXPECT_EQ(Background(&form), SystemColour::WindowBackground);
    EXPECT_EQ(PaintedCorner(form.centralWidget()), PaletteColour(SystemColour::WindowBackground));

    LogView& window = log.ensureCreated();
    SetBackground(&window, SystemColour::WindowBackground);
    EXPECT_EQ(window.grab().toImage().pixelColor(200, 200),
              PaletteColour(SystemColour::WindowBackground));
}

TEST_F(LookTest, BorderStyleOfLabelsAndTextBoxes) {
    MainWindow form;
    for (const char* name : {"Label3", "Label28", "Text2", "Text4"}) {
        QWidget* w = test::Control(form, name);
        EXPECT_EQ(BorderStyle(w), 1) << name;
        SetBorderStyle(w, 0);
        EXPECT_EQ(BorderStyle(w), 0) << name;
        SetBorderStyle(w, 1);
        EXPECT_EQ(BorderStyle(w), 1) << name;
    }
}

}  // namespace
}  // namespace ladomer::gui
