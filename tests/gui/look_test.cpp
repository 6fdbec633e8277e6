// The system colours and borders as printing uses them: what is set is what is painted.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>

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

// A pasted directional mark reorders nothing in the inputs: each shows left to right as it would
// with a mark that reorders nothing (U+202A), while its text keeps the mark.
TEST_F(LookTest, InputsShowTheirTextLeftToRightWhateverItHolds) {
    MainWindow form;
    ASSERT_TRUE(test::ShowAndWait(form));
    const auto shown = [&form](const char* name, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(test::Control(form, name));
        if (edit == nullptr) {
            edit = test::Control<QComboBox>(form, name)->lineEdit();
        }
        edit->setText(text);
        EXPECT_EQ(edit->text(), text);
        return edit->grab().toImage();
    };
    // The unit's caption beside the quantity, a label, copies the unit as typed.
    const auto caption = [&form](const QString& text) {
        auto* label = test::Control<QLabel>(form, "Label12");
        label->setText(text);
        return label->grab().toImage();
    };
    EXPECT_EQ(caption(QStringLiteral("\u202Emt")), caption(QStringLiteral("\u202Amt")));
    const QString neutral = QStringLiteral("\u202A1600");
    for (const char* name : {"Text2", "Text3", "Combo9"}) {
        const QImage expected = shown(name, neutral);
        for (const QString& marked :
             {QStringLiteral("\u202E1600"), QStringLiteral("\u202B1600\u200F"),
              QStringLiteral("\u2067\u202E1600")}) {
            EXPECT_EQ(shown(name, marked), expected) << name;
        }
    }
}

using PaletteLook = test::LightAndDark<LookTest>;

// The etched rules, the locked inputs and the selected option keep their meaning in a dark
// palette; the light one draws exactly the classic tones.
TEST_P(PaletteLook, RulesLockedInputsAndTheSelectedOptionStandOut) {
    const bool dark = GetParam();
    MainWindow form;
    ASSERT_TRUE(test::ShowAndWait(form));
    const QImage client = form.centralWidget()->grab().toImage();
    const QColor window = client.pixelColor(client.width() - 3, client.height() - 3);
    const QColor shadow = client.pixelColor(10, 0);
    const QColor highlight = client.pixelColor(10, 1);
    if (dark) {
        EXPECT_NE(highlight, QColor(Qt::white)) << "a glaring white bar";
        EXPECT_GT(highlight.lightness(), window.lightness());
        EXPECT_LT(shadow.lightness(), window.lightness());
    } else {
        EXPECT_EQ(shadow, QColor(128, 128, 128));
        EXPECT_EQ(highlight, QColor(Qt::white));
    }
    // Locked "Previous on board" against the editable "On board" below it.
    const int locked = PaintedCorner(test::Control(form, "Text2")).lightness();
    const int editable = PaintedCorner(test::Control(form, "Text3")).lightness();
    // As far apart as white and the button face of the light look (16), and further than a dark
    // palette's own button and base colours (16 in this one).
    EXPECT_GE(std::abs(locked - editable), dark ? 24 : 16)
        << "locked " << locked << ", editable " << editable;
    // The selected option's dot against its unselected neighbour's empty circle.
    auto* loading = test::Control<QRadioButton>(form, "Option1");
    auto* discharging = test::Control<QRadioButton>(form, "Option2");
    QStyleOptionButton option;
    option.initFrom(loading);
    const QPoint dot = loading->style()
                           ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, loading)
                           .center();
    const QColor on = loading->grab().toImage().pixelColor(dot);
    const QColor off = discharging->grab().toImage().pixelColor(dot);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    EXPECT_GE(distance(on, off), 150)
        << "dot " << on.name().toStdString() << " on " << off.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteLook, ::testing::Bool(), test::LightOrDark);

}  // namespace
}  // namespace ladomer::gui
