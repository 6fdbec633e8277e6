#include "ladomer/gui/look.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QVariant>
#include <algorithm>
#include <initializer_list>

namespace ladomer::gui {

namespace {

constexpr const char* kBackgroundProperty = "ladomerBackground";

// The palette of the paper being drawn, while a PaperLook lives.
const QPalette* gPaper = nullptr;

// The palette that the system colours and the etched rules take their tones from.
QPalette LookPalette() {
    return gPaper != nullptr ? *gPaper : QApplication::palette();
}

QColor ColourOf(SystemColour c) {
    const QPalette palette = LookPalette();
    return c == SystemColour::ButtonFace ? palette.color(QPalette::Button)
                                         : palette.color(QPalette::Base);
}

// A locked input's background. In a light palette the button face stands well apart from the
// white of an editable input; a dark palette's button and base colours lie close together, so
// there a locked input takes the lighter face the palette gives raised things.
QColor InputColourOf(SystemColour c) {
    const QPalette palette = LookPalette();
    if (c == SystemColour::ButtonFace && IsDarkPalette(palette)) {
        return palette.color(QPalette::Light);
    }
    return ColourOf(c);
}

void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

bool IsInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr;
}

// Whether the platform draws `font` in a TrueType face: one whose "maxp" table is of version 1.0,
// that of TrueType outlines (0.5 names CFF outlines; a bitmap face has no such table). Every
// printer driver can send such a face; wine's PostScript driver can send no other, and a bitmap
// face prints at the wrong size or not at all.
bool InTrueType(const QFont& font) {
    const QByteArray maxp = QRawFont::fromFont(font).fontTable("maxp");
    return maxp.startsWith(QByteArray::fromRawData("\x00\x01\x00\x00", 4));
}

// `font` as it is when the platform draws it in TrueType, else in the first of `faces` that the
// platform has in TrueType: the same face on screen and on paper.
QFont Printable(const QFont& font, std::initializer_list<const char*> faces) {
    if (InTrueType(font)) {
        return font;
    }
    const QStringList families = QFontDatabase::families();
    for (const char* face : faces) {
        const QString family = QString::fromLatin1(face);
        QFont instead = font;
        instead.setFamilies({family});
        if (families.contains(family) && InTrueType(instead)) {
            return instead;
        }
    }
    return font;
}

}  // namespace

void SetBackground(QWidget* w, SystemColour c) {
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->centralWidget()) {
        SetBackground(main->centralWidget(), c);
        w->setProperty(kBackgroundProperty, static_cast<int>(c));
        return;
    }
    const QColor colour = IsInput(w) ? InputColourOf(c) : ColourOf(c);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        SetRole(combo, QPalette::Base, colour);
        if (combo->lineEdit() != nullptr) {
            SetRole(combo->lineEdit(), QPalette::Base, colour);
        }
    } else if (qobject_cast<QLineEdit*>(w) != nullptr) {
        SetRole(w, QPalette::Base, colour);
    } else {
        // Buttons fill with their Button role, labels and windows with Window.
        SetRole(w, w->backgroundRole(), colour);
        w->setAutoFillBackground(true);
    }
    w->setProperty(kBackgroundProperty, static_cast<int>(c));
}

SystemColour Background(const QWidget* w) {
    const QVariant stored = w->property(kBackgroundProperty);
    if (stored.isValid()) {
        return static_cast<SystemColour>(stored.toInt());
    }
    return IsInput(w) ? SystemColour::WindowBackground : SystemColour::ButtonFace;
}

void SetBorderStyle(QWidget* w, int style) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setFrame(style != 0);
    } else if (auto* frame = qobject_cast<QFrame*>(w)) {
        frame->setFrameStyle(style != 0 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        frame->setLineWidth(1);
    }
}

int BorderStyle(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->hasFrame() ? 1 : 0;
    }
    if (const auto* frame = qobject_cast<const QFrame*>(w)) {
        return frame->frameShape() != QFrame::NoFrame ? 1 : 0;
    }
    return 0;
}

QFont DefaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return Printable(font, {"Tahoma", "Segoe UI", "Arial", "Liberation Sans", "DejaVu Sans"});
}

QFont SmallSerifFont() {
    QFont font(QStringLiteral("MS Serif"));
    font.setStyleHint(QFont::Serif);
    // Where that face is missing, fall back to the platform's serif face rather than its sans.
    font.setFamilies({QStringLiteral("MS Serif"), QStringLiteral("serif")});
    font.setPointSize(6);
    // "MS Serif" is a bitmap face where Windows has it, and wine has none: there a TrueType
    // serif takes its place, and failing one the windows' own sans-serif.
    const QFont serif =
        Printable(font, {"Times New Roman", "Liberation Serif", "DejaVu Serif", "Georgia"});
    if (InTrueType(serif)) {
        return serif;
    }
    QFont sans = DefaultFont();
    sans.setPointSize(6);
    return sans;
}

QString LeftToRight(const QString& text) {
    const auto isMark = [](char16_t u) {
        return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    };
    const bool reorders = std::any_of(text.begin(), text.end(), [&isMark](QChar c) {
        return isMark(c.unicode()) || c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    // A text of left-to-right letters, digits and signs is drawn as it is, on paper too.
    if (!reorders) {
        return text;
    }
    constexpr char16_t kLeftToRightOverride = 0x202D;
    constexpr char16_t kPopDirectionalFormatting = 0x202C;
    QString shown;
    shown.reserve(text.size() + 2);
    shown += QChar(kLeftToRightOverride);
    for (const QChar c : text) {
        if (!isMark(c.unicode())) {
            shown += c;
        }
    }
    shown += QChar(kPopDirectionalFormatting);
    return shown;
}

bool IsDarkPalette(const QPalette& palette) {
    constexpr int kMiddleGrey = 128;
    return palette.color(QPalette::Window).lightness() < kMiddleGrey;
}

void DrawEtchedRule(QPainter& painter, QPoint grey, int greyLength, QPoint white, int whiteLength) {
    const QPalette palette = LookPalette();
    const bool dark = IsDarkPalette(palette);
    painter.fillRect(QRect(grey, QSize(greyLength, 1)),
                     dark ? palette.color(QPalette::Dark) : QColor(128, 128, 128));
    painter.fillRect(QRect(white, QSize(whiteLength, 2)),
                     dark ? palette.color(QPalette::Light) : QColor(Qt::white));
}

namespace detail {

void UsePaperPalette(const QPalette* paper) {
    gPaper = paper;
}

const QPalette* PaperPaletteInUse() {
    return gPaper;
}

void RefreshSystemColours(QWidget& window) {
    const auto refresh = [](QWidget* w) {
        if (w->property(kBackgroundProperty).isValid()) {
            SetBackground(w, Background(w));
        }
    };
    refresh(&window);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        refresh(child);
    }
}

}  // namespace detail

}  // namespace ladomer::gui
