// The look that the windows share with printing: the two system colours (button face for the
// windows, labels and locked inputs; window background for editable inputs and for everything
// whitened on paper), the single-line border of text boxes and boxed labels, the fonts, the
// etched separator rule, and the conversion of layout twips into device-independent pixels.
#pragma once

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace ladomer::gui {

/// The system colours the windows use.
enum class SystemColour { ButtonFace, WindowBackground };

/// Gives `w` the system colour as its background. For the main window (MainWindow) this is its
/// client area; for labels, option buttons, check boxes and windows the area behind their
/// content; for text boxes and combo boxes the area behind their text.
void SetBackground(QWidget* w, SystemColour c);
/// The system colour last given to `w` (ButtonFace for a widget that was never given one,
/// WindowBackground for text boxes and combo boxes).
SystemColour Background(const QWidget* w);

/// True for a dark desktop palette (a window colour darker than middle grey). There the few
/// fixed tones of the classic light look (the etched rules' grey and white, the read-only
/// inputs' button face) are taken from the palette instead, so that they keep their meaning.
bool IsDarkPalette(const QPalette& palette);

/// While it lives, `window` and everything in it draws as on paper: on a light palette with the
/// light look's tones whatever the desktop's (the desktop's own palette where that is light, else
/// the style's own light one), and with nothing that blinks, selects or marks the focus (the
/// text cursor, a selection's highlight, a focus frame). The system colours given with
/// SetBackground take the paper's tones meanwhile. When it ends the window has its own palette,
/// its colours and its focus as before; as long as no event is handled in between, none of it
/// reaches the screen.
class PaperLook {
public:
    explicit PaperLook(QWidget& window);
    ~PaperLook();
    PaperLook(const PaperLook&) = delete;
    PaperLook& operator=(const PaperLook&) = delete;

    /// True while a PaperLook lives: what is drawn goes on paper.
    static bool active();

private:
    QWidget& window_;
    QPalette windowPalette_;
    bool ownPalette_;
    QPalette paper_;
    const QPalette* outerPaper_;
    QPointer<QWidget> focused_;
};

namespace detail {
/// The palette the system colours and the etched rules take their tones from while paper is
/// drawn (PaperLook); nullptr gives them the desktop's again.
void UsePaperPalette(const QPalette* paper);
/// The palette UsePaperPalette gave, nullptr for none.
const QPalette* PaperPaletteInUse();
/// Gives every control of `window` given a system colour (SetBackground) that colour again, in
/// the tones of the palette they take now.
void RefreshSystemColours(QWidget& window);
}  // namespace detail

/// Border style: 0 none, 1 fixed single (a box frame on a label, the frame of a text box).
void SetBorderStyle(QWidget* w, int style);
/// The border style of a label or text box: 0 or 1.
int BorderStyle(const QWidget* w);

/// Twips per device-independent pixel: layouts are given in twips (1440 per inch, 96 dpi).
inline constexpr int kTwipsPerPixel = 15;

/// A length, point, size or rectangle (left, top, width, height) of the layout, given in twips,
/// in whole device-independent pixels: each number divided by 15, rounded down.
constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr QPoint TwipsToPixels(QPoint twips) {
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y())};
}
constexpr QSize TwipsToPixels(QSize twips) {
    return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())};
}
constexpr QRect TwipsToPixels(QRect twips) {
    return {TwipsToPixels(twips.left()), TwipsToPixels(twips.top()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

/// One text line of the default font, in pixels (195 twips).
inline constexpr int kTextLinePx = TwipsToPixels(195);

/// Draws the etched separator rule of the windows: a grey line one pixel high from `grey`,
/// `greyLength` pixels long, and a white line two pixels high from `white` (just under it),
/// `whiteLength` pixels long. In a dark palette the two lines take its dark and light tones.
void DrawEtchedRule(QPainter& painter, QPoint grey, int greyLength, QPoint white, int whiteLength);

/// `text` as shown, left to right whatever it holds: its directional marks and embeddings
/// left out and the rest held left to right, so that a pasted mark or a right-to-left letter
/// reorders nothing. The text itself stays as it is; only what is drawn changes.
QString LeftToRight(const QString& text);

/// The windows' default font: the platform's standard sans-serif at 8 points.
QFont DefaultFont();
/// The small serif font of the raised "o" of the degree sign: 6 points.
/// Both fonts are drawn in a TrueType face the platform has, on screen as on paper.
QFont SmallSerifFont();

}  // namespace ladomer::gui
