// The look at the scale and in the style the officer has, judged by the pixels drawn: the locked
// previous reading's lists in one tone, as its locked text box, and the log's headings in bold.
// Registered with the screen tests: at scale 1 and 1.5, and under wine on Windows' own platform
// (the Windows theme's style) with the Windows fonts.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <cmath>
#include <memory>

#include "ladomer/gui/log_view.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::gui {
namespace {

using LookScreenTest = test::GuiTest;

// Pixels of `image` inside its frame (two pixels of the layout) that are lighter than `field`,
// leaving out the part `left` (in the layout's pixels).
int LighterThan(const QImage& image, QRgb field, QRect left = {}) {
    const qreal scale = image.devicePixelRatio();
    const int inset = static_cast<int>(std::ceil(2 * scale));
    const QRect out(QRectF(left.topLeft() * scale, left.size() * scale).toAlignedRect());
    int lighter = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            lighter += !out.contains(x, y) && qGray(image.pixel(x, y)) > qGray(field) ? 1 : 0;
        }
    }
    return lighter;
}

QRect ArrowOf(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = true;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                         list);
}

TEST_F(LookScreenTest, LockedListsAreOneToneAsTheLockedTextBox) {
    MainWindow form;
    ASSERT_TRUE(test::ShowAndWait(form));
    // The empty locked text box shows nothing but its field inside its frame.
    const QImage box = test::Control<QLineEdit>(form, "Text2")->grab().toImage();
    const QRgb field = box.pixel(box.width() / 2, box.height() / 2);
    ASSERT_EQ(LighterThan(box, field), 0);
    // A style that draws the arrow on the field, as the Windows theme does, shows an editable
    // list's arrow on its field's white; one that draws it on a button of its own (Fusion) shows
    // that button on a locked list too.
    auto* editable = test::Control<QComboBox>(form, "Combo9");
    const QImage open = editable->grab().toImage();
    const QRgb white =
        open.pixel(editable->lineEdit()->geometry().center() * open.devicePixelRatio());
    const QPoint arrowCorner =
        (ArrowOf(editable).topLeft() + QPoint(1, 1)) * open.devicePixelRatio();
    const bool arrowOnField = open.pixel(arrowCorner) == white;
    for (const char* name : {"Combo7", "Combo8"}) {
        auto* list = test::Control<QComboBox>(form, name);
        const QImage shot = list->grab().toImage();
        // Inside the frame only the field's colour and the arrow's darker ink.
        EXPECT_EQ(LighterThan(shot, field, arrowOnField ? QRect() : ArrowOf(list)), 0)
            << name << ": pixels lighter than the locked text box's field #" << std::hex << field;
        const QPoint text = list->lineEdit()->geometry().center() * shot.devicePixelRatio();
        EXPECT_EQ(shot.pixel(text), field) << name;
    }
}

// Dark pixels: the ink of black text on the button face.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// The dark pixels of `text` in `font` at `pixelSize`, drawn one to one (no scaling), bold or not.
int InkOf(const QString& text, QFont font, int pixelSize, bool bold) {
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QImage image(QFontMetrics(font).boundingRect(text).size() + QSize(8, 8), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return Ink(image);
}

TEST_F(LookScreenTest, LogHeadingsAreBold) {
    LogView log;
    ASSERT_TRUE(test::ShowAndWait(log));
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        auto* heading = test::Control<QLabel>(log, name);
        const QFontInfo face(heading->font());
        ASSERT_TRUE(face.bold()) << name;
        // Whether the system draws the face bold at the size the heading has on the screen:
        // wine's Tahoma is bold at 11 pixels (96 dpi), not at 16 or 17 (144 dpi), where it
        // draws the regular glyphs at the bold advances ("Tim e"). That is wine's face.
        const int pixels = static_cast<int>(
            std::lround(QFontInfo(heading->font()).pixelSize() * heading->devicePixelRatio()));
        const int boldExtra = InkOf(heading->text(), heading->font(), pixels, true) -
                              InkOf(heading->text(), heading->font(), pixels, false);
        if (boldExtra <= 0) {
            GTEST_SKIP() << face.family().toStdString() << " is not bold at " << pixels
                         << " pixels here";
        }
        // The same caption in the regular weight, drawn in the same place as the heading.
        QLabel regular(heading->text(), &log);
        QFont font = heading->font();
        font.setBold(false);
        regular.setFont(font);
        regular.setPalette(heading->palette());
        regular.setAutoFillBackground(true);
        regular.setAlignment(heading->alignment());
        regular.setGeometry(heading->geometry());
        const int bold = Ink(heading->grab().toImage());
        const int thin = Ink(regular.grab().toImage());
        // At least half the ink that the bold face adds to the caption drawn one to one.
        EXPECT_GE(2 * (bold - thin), boldExtra)
            << name << ": " << bold << " dark pixels, " << thin << " in the regular weight; bold "
            << "adds " << boldExtra << " drawn one to one";
    }
}

// A page printed straight after a click shows the option as clicked: the Windows theme fades an
// option button or a check box into its new look on screen, never on paper.
TEST_F(LookScreenTest, OnPaperAClickedOptionHasItsNewLookAtOnce) {
    MainWindow form;
    ASSERT_TRUE(test::ShowAndWait(form));
    const auto onPaper = [&form](QWidget* control) {
        const PaperLook paper(form);
        return control->grab().toImage();
    };
    for (const char* name : {"Option2", "Option1", "Check3"}) {
        auto* control = test::Control<QAbstractButton>(form, name);
        QTest::mouseClick(control, Qt::LeftButton);
        const QImage atOnce = onPaper(control);
        QTest::qWait(1000);
        const QImage after = onPaper(control);
        ASSERT_EQ(atOnce.size(), after.size()) << name;
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                changed += atOnce.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0) << name << ": pixels on paper still on their way to its new look";
    }
}

}  // namespace
}  // namespace ladomer::gui
