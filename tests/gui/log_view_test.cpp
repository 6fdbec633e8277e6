// The log window: its headers, the print position, its lines on screen, on paper and to a
// screen reader.
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTest>
#include <string>
#include <vector>

#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/look.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::gui {
namespace {

// Prints entries into a log window and checks three ways of reading them back: pixels of a grabbed
// image, texts recorded from a paper rendering, and the accessibility tree. LogEntry writes two
// lines per entry, so the text of entry n lies in row 2n-1, counting rows of 13 pixels from the
// top, and row 0 is covered by the header labels. Expected places here are computed from that
// rule. A window exists only once the host has been shown, printed to or asked to create it, so
// window() is read after one of these.
constexpr int kLine = 13;  // one text line, 195 twips

// The window as it appears on screen.
QImage ShownImage(LogViewHost& log) {
    // Showing comes first because it also creates the window, which the next line dereferences.
    // The wait is an EXPECT since an ASSERT cannot return from a function that has a result.
    log.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(log.window()));
    // RGB32 makes every pixel opaque, so images compare with == and pixels compare directly with a
    // palette colour's rgb().
    return log.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// True when any pixel in rows [top, bottom) of a window's image differs from the button face.
bool InkInRows(const QImage& image, int top, int bottom) {
    // QRgb includes the alpha byte. The colour is opaque here, so the image has to be opaque too,
    // as ShownImage makes it.
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    // The range is cut to the image: rows outside it are not looked at, and a range wholly outside
    // gives false.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != face) {
                return true;
            }
        }
    }
    return false;
}

// One entry as "Enter next time" writes it: a spacer line, then the entry line.
void LogEntry(LogViewHost& log, const char* line) {
    // The order fixes the layout. For the first entry the spacer takes row 0 behind the headers
    // and the text takes row 1, pixels 13 to 25.
    log.printLine(" ");
    log.printLine(line);
}

// A paint device that keeps what is drawn on it: the texts with their baselines and fonts,
// and how many images and pixmaps were drawn.
class DrawingRecorder final : public QPaintDevice {
public:
    // The baseline is stored in device coordinates, with the painter's transform already applied,
    // so tests can compare it with window rows.
    struct Text {
        QString text;
        QPointF baseline;
        QFont font;
    };
    std::vector<Text> texts;
    int bitmaps = 0;

    DrawingRecorder() : engine_(*this) {}
    // Qt asks for the engine through a const method but needs a non-const pointer, which is why
    // engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Describes a page of 600 by 800 pixels at 96 dpi. An inch is 25.4 mm, so a pixel is 254/960
    // mm and the page is 158 by 211 mm after integer division.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 600;
            case PdmHeight:
                return 800;
            case PdmWidthMM:
                return 600 * 254 / 960;
            case PdmHeightMM:
                return 800 * 254 / 960;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                // Logical and physical resolution are the same. At 96 dpi a pixel is 15 twips, so
                // a line of 195 twips stays 13 pixels high.
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt expects this metric as the ratio times a fixed scale; the ratio is 1, so the
                // scale itself is the answer.
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        // Claiming every feature keeps QPainter from emulating transforms itself, so the engine
        // receives untransformed positions and has to map them. The owner is only stored here, not
        // used.
        explicit Engine(DrawingRecorder& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        // A false result would leave the painter inactive, and nothing would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& changed) override {
            // Qt reports only what changed since the last update, so the transform is kept for
            // later texts that arrive without a new one.
            if (changed.state().testFlag(DirtyTransform)) {
                transform_ = changed.transform();
            }
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // The point arrives in the painter's own coordinates. Mapping it turns a line drawn at
            // an offset into its place on the page.
            owner_.texts.push_back({item.text(), transform_.map(p), item.font()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++owner_.bitmaps; }
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {
            ++owner_.bitmaps;
        }
        // Shapes, such as the background fill, are accepted and dropped: the recorder keeps only
        // texts and a count of bitmaps.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPath(const QPainterPath&) override {}

    private:
        // The engine is a member of its owner, so this reference stays valid for the engine's
        // whole life.
        DrawingRecorder& owner_;
        QTransform transform_;
    };
    mutable Engine engine_;
};

// What the window hands to a printer: rendered into a picture, the picture replayed on `paper`.
void RenderForPaper(LogView& window, DrawingRecorder& paper) {
    QPicture picture;
    {
        // The inner block ends this painter before the picture is replayed; a picture is complete
        // only when its painter has finished.
        QPainter painter(&picture);
        // DrawChildren brings in the header labels, which are child widgets.
        window.render(&painter, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    QPainter painter(&paper);
    painter.drawPicture(0, 0, picture);
}

class LogViewTest : public test::GuiTest {};

TEST_F(LogViewTest, IsCreatedOnFirstUseHiddenWithHeadersOnly) {
    LogViewHost log;
    // Reading window() creates nothing; ensureCreated() does, and returns the same object that
    // window() gives afterwards.
    EXPECT_EQ(log.window(), nullptr);
    LogView& window = log.ensureCreated();
    EXPECT_EQ(&window, log.window());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.objectName(), "Form2");
    EXPECT_EQ(window.windowTitle(), "Log");
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_EQ(window.geometry(), QRect(724, 201, 230, 295));
    EXPECT_EQ(window.printPosition(), QPoint(0, 0));
    EXPECT_TRUE(window.lines().empty());
    EXPECT_EQ(Background(&window), SystemColour::ButtonFace);

    struct Header {
        const char* name;
        const char* caption;
        int left;
    };
    // Looks up each header by object name and checks its caption and its left edge in pixels.
    for (const Header& h : {Header{"Label1", "Time", 0}, Header{"Label2", "Quantity", 48},
                            Header{"Label3", "Rate", 120}}) {
        auto* label = test::Control<QLabel>(window, h.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), h.caption);
        EXPECT_EQ(label->pos(), QPoint(h.left, 0)) << h.name;
        EXPECT_EQ(label->height(), kLine);
        EXPECT_TRUE(label->font().bold());
        EXPECT_TRUE(label->autoFillBackground()) << "headers hide the first text line";
    }
    EXPECT_FALSE(window.font().bold());
    // Comes last because ShownImage shows the window, while the checks above need it still hidden.
    // The rows start at 13 to leave out the headers' own ink.
    EXPECT_FALSE(InkInRows(ShownImage(log), kLine, window.height())) << "nothing under the headers";
}

TEST_F(LogViewTest, EntryNStartsAtTwoNMinusOneLines) {
    LogViewHost log;
    for (const char* line : {"08:00       200mt       mt/h", "10:00       300mt       50mt/h",
                             "12:00       400mt       50mt/h"}) {
        LogEntry(log, line);
    }
    const LogView& window = *log.window();
    // Three entries of two lines each move the print position down 6 * 13 = 78 pixels.
    EXPECT_EQ(window.printPosition(), QPoint(0, 6 * kLine));
    const QImage shown = ShownImage(log);
    // Starts at 2 because the first spacer shares row 0 with the headers, which have ink. For
    // entry 2 the rows are 26 to 38.
    for (int n = 2; n <= 3; ++n) {
        EXPECT_FALSE(InkInRows(shown, (2 * n - 2) * kLine, (2 * n - 1) * kLine))
            << "spacer line of entry " << n;
    }
    for (int n = 1; n <= 3; ++n) {
        // For entry 3 this looks at rows 65 to 77, the last ones before the print position.
        EXPECT_TRUE(InkInRows(shown, (2 * n - 1) * kLine, 2 * n * kLine)) << "entry line " << n;
    }
    EXPECT_FALSE(InkInRows(shown, 6 * kLine, shown.height()));
}

TEST_F(LogViewTest, RenderedForPaperTheLinesAreTextAtTheirPlacesInTheWindowFont) {
    LogViewHost log;
    const char* entries[] = {"08:00       200mt       mt/h", "10:00       300mt       50mt/h",
                             "12:00       400mt       50mt/h"};
    for (const char* line : entries) {
        LogEntry(log, line);
    }
    LogView& window = *log.window();
    DrawingRecorder paper;
    RenderForPaper(window, paper);

    EXPECT_EQ(paper.bitmaps, 0) << "no line reaches the paper as a picture";
    // Qt places text by its baseline, so the ascent has to be added to the top of a row to get the
    // expected y.
    const int ascent = QFontMetrics(window.font()).ascent();
    std::vector<std::string> headers;
    int found = 0;
    for (const DrawingRecorder::Text& t : paper.texts) {
        // Weight tells the two kinds of text apart: the header labels are bold and the window's
        // own font is not.
        if (t.font.bold()) {
            headers.push_back(t.text.toStdString());
            continue;
        }
        if (t.text.trimmed().isEmpty()) {
            continue;  // the spacer lines
        }
        // Stops the test before a fourth text could index past the three entries.
        ASSERT_LT(found, 3) << t.text.toStdString();
        SCOPED_TRACE(found + 1);
        // The whole line has to arrive as one text item; a line split into pieces would fail here.
        EXPECT_EQ(t.text.toStdString(), entries[found]);
        EXPECT_EQ(t.baseline.x(), 0);
        // A picture's replay places the baseline by the font's fractional ascent.
        EXPECT_NEAR(t.baseline.y(), (2 * found + 1) * kLine + ascent, 0.5);
        EXPECT_EQ(t.font.family(), window.font().family());
        EXPECT_EQ(t.font.pointSizeF(), window.font().pointSizeF());
        // Counts only entry texts. With found at 2, the expected row top above is 5 * 13 = 65.
        ++found;
    }
    // Catches missing lines, which the loop alone would not notice.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(headers, (std::vector<std::string>{"Time", "Quantity", "Rate"}));
}

TEST_F(LogViewTest, WindowPaintsItsLinesUnderTheHeaders) {
    LogViewHost log;
    LogEntry(log, "08:00       200mt       mt/h");
    log.show();
    LogView& window = *log.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    // The reference colour comes from the window itself, at a point far below row 1, the only row
    // with an entry.
    const QColor face = shown.pixelColor(200, 100);
    bool ink = false;
    for (int y = kLine; y < 2 * kLine; ++y) {
        for (int x = 0; x < 100; ++x) {
            ink = ink || shown.pixelColor(x, y) != face;
        }
    }
    EXPECT_TRUE(ink) << "the first entry line is visible just below the headers";
}

// Directional marks pasted into a reading neither reverse nor reorder its line: it reads left to
// right as the line without them, while the line itself keeps them.
TEST_F(LogViewTest, LinesReadLeftToRightWhateverTheyHold) {
    LogViewHost plain;
    LogEntry(plain, "12:00       1600mt       mt/h");
    const QImage expected = ShownImage(plain);
    for (const char* marked : {"12:00       \u202E1600mt       mt/h",
                               "12:00       \u2067\u202B1600\u200Fmt       mt/h"}) {
        LogViewHost log;
        LogEntry(log, marked);
        // Both windows hold the same number of lines at the same size, so equal images mean the
        // marks changed neither glyphs nor places.
        EXPECT_EQ(ShownImage(log), expected) << marked;
        // LogEntry prints the spacer first, so the last line is the entry itself.
        EXPECT_EQ(log.window()->lines().back(), QString::fromUtf8(marked));
    }
    // Right-to-left letters in the hour leave it in the time column: the line begins as the
    // hour alone does.
    const char* hour = "\u05D0\u05D1:00";
    LogViewHost alone;
    LogEntry(alone, hour);
    LogViewHost hebrew;
    LogEntry(hebrew, (std::string(hour) + "       1600mt       mt/h").c_str());
    // The hour's advance in the default font gives the width of the strip to compare. It stops one
    // pixel short, before the text that follows the hour in one of the two windows.
    const int width = QFontMetrics(DefaultFont()).horizontalAdvance(QString::fromUtf8(hour));
    const QRect column(0, kLine, width - 1, kLine);
    EXPECT_EQ(ShownImage(hebrew).copy(column), ShownImage(alone).copy(column));
}

TEST_F(LogViewTest, HidingShowingAndClosingKeepEveryLine) {
    LogViewHost log;
    LogEntry(log, "08:00       200mt       mt/h");
    LogView* window = log.window();
    const QImage before = ShownImage(log);
    for (int i = 0; i < 5; ++i) {
        log.hide();
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // close() is what the frame's close button triggers; it must hide the window without
    // destroying it, so the pointer is still used below.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(log.window(), window) << "closing through the frame keeps the window";
    EXPECT_EQ(ShownImage(log), before);

    LogEntry(log, "10:00       300mt       50mt/h");
    // Printing goes on where it stopped before the window was closed: two entries, 4 * 13 = 52.
    EXPECT_EQ(window->printPosition(), QPoint(0, 4 * kLine));
    EXPECT_TRUE(InkInRows(ShownImage(log), 3 * kLine, 4 * kLine));
}

// A log of `count` entries, each line telling its entry apart.
void LogEntries(LogViewHost& log, int first, int last) {
    // Both ends are included. Hours wrap at 24, but the quantity does not: entry 1 reads 1:00 and
    // 100mt, entry 25 reads 1:00 and 2500mt.
    for (int n = first; n <= last; ++n) {
        LogEntry(
            log,
            QString("%1:00       %2mt       50mt/h").arg(n % 24).arg(n * 100).toUtf8().constData());
    }
}

TEST_F(LogViewTest, PastTheWindowItsDrawingScrollsByWholeEntriesToKeepTheNewestInView) {
    // At the window's height eleven entries fit under the headers: a longer log looks exactly
    // like a log holding only its newest eleven entries.
    for (const int count : {12, 13, 40, 3000}) {
        SCOPED_TRACE(count);
        LogViewHost log;
        LogEntries(log, 1, count);
        LogViewHost newest;
        // count - 10 to count is eleven entries. The window is 295 pixels high, which holds 22
        // whole rows, and entry 11 ends with row 21.
        LogEntries(newest, count - 10, count);
        EXPECT_EQ(ShownImage(log), ShownImage(newest));
        // Scrolling affects only the drawing: the lines that have left the view are still stored.
        EXPECT_EQ(log.window()->lines().size(), static_cast<std::size_t>(2 * count));
        // The print position counts from the start of the log and is not shifted by scrolling;
        // 3000 entries give 78000.
        EXPECT_EQ(log.window()->printPosition(), QPoint(0, 2 * count * kLine));
    }

    // Enlarged, the window shows the earlier entries again, from the first.
    LogViewHost log;
    LogEntries(log, 1, 12);
    // 24 rows are just enough for twelve entries, whose last text lies in row 23.
    log.window()->resize(230, 24 * kLine);
    const QImage enlarged = ShownImage(log);
    LogViewHost eleven;
    LogEntries(eleven, 1, 11);
    // Only the 22 rows used by the first eleven entries are compared, since the two windows differ
    // in height and in what follows.
    EXPECT_EQ(enlarged.copy(0, 0, 230, 22 * kLine), ShownImage(eleven).copy(0, 0, 230, 22 * kLine));
    EXPECT_TRUE(InkInRows(enlarged, 23 * kLine, 24 * kLine)) << "the twelfth entry below them";
}

TEST_F(LogViewTest, AnEnormousLineCostsNoOtherLine) {
    LogViewHost log;
    LogEntry(log, ("00:00       " + std::string(32767, '9') + "mt       mt/h").c_str());
    LogEntry(log, "01:00       300mt       50mt/h");
    const QImage shown = ShownImage(log);
    // Both entry rows must show ink: the huge line itself in row 1 and the ordinary one after it
    // in row 3.
    EXPECT_TRUE(InkInRows(shown, kLine, 2 * kLine));
    EXPECT_TRUE(InkInRows(shown, 3 * kLine, 4 * kLine));
}

TEST_F(LogViewTest, AScreenReaderReadsTheHeadersAndEveryEntryLineWhereItIsShown) {
    LogViewHost log;
    LogEntries(log, 1, 12);
    log.show();
    LogView& window = *log.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Log");

    // The two vectors share their index: 0 to 2 are the headers, and 3 onwards are the entries.
    std::vector<std::string> read;
    std::vector<bool> inView;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        ASSERT_NE(child, nullptr);
        // Parent and index must lead back to the same place, as a screen reader walks the tree in
        // both directions.
        EXPECT_EQ(child->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(child), i);
        read.push_back(child->text(QAccessible::Name).toStdString());
        inView.push_back(!child->state().offscreen && !child->state().invisible);
    }
    std::vector<std::string> expected = {"Time", "Quantity", "Rate"};
    for (int n = 1; n <= 12; ++n) {
        expected.push_back(
            QString("%1:00       %2mt       50mt/h").arg(n).arg(n * 100).toStdString());
    }
    EXPECT_EQ(read, expected) << "spacer lines are not read";
    // The first entry has scrolled away under the headers; the newest is at the bottom.
    EXPECT_FALSE(inView[3]);
    // With twelve entries the drawing has moved up by one entry, so entry 2 now stands in row 1,
    // just under the headers.
    EXPECT_TRUE(inView[4]);
    EXPECT_TRUE(inView.back());
    const QRect newest = iface->child(iface->childCount() - 1)->rect();
    // Entry 12 is in row 23 of the log and one entry has scrolled away, so it is shown in row 21,
    // 273 pixels down. Accessible rectangles are in screen coordinates.
    EXPECT_EQ(newest, QRect(window.mapToGlobal(QPoint(0, 21 * kLine)), QSize(230, kLine)));
    EXPECT_EQ(newest.height(), kLine);
    EXPECT_EQ(iface->child(iface->childCount() - 1)->role(), QAccessible::StaticText);
}

TEST_F(LogViewTest, ShowShowsAndHideHides) {
    LogViewHost log;
    log.hide();  // before the window exists: nothing happens
    EXPECT_EQ(log.window(), nullptr);
    log.show();
    ASSERT_NE(log.window(), nullptr);
    EXPECT_TRUE(log.window()->isVisible());
    log.hide();
    EXPECT_FALSE(log.window()->isVisible());
}

}  // namespace
}  // namespace ladomer::gui
