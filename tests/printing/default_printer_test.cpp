// The real print operation against the tests' private scheduler and its PDF printer (A4, printable
// area from 18 pt left and 36 pt top), reading back what landed on paper; on Windows its page
// on a PDF printer of the same page, and the real operation on a system without printers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "ladomer/printing/printing.h"
#include "private_printer.h"

namespace ladomer::printing {
namespace {

#ifndef _WIN32
using testing::DefaultDestination;
#endif
using ::testing::HasSubstr;
using testing::NoPrinter;
using testing::PrivatePrinter;

// A window of one colour, easy to find on the page, with one line of text.
std::unique_ptr<QWidget> ProbeWindow(int width, int height, const QString& text) {
    // The window is never shown, so a test that prints it also covers printing without bringing
    // anything on screen.
    auto window = std::make_unique<QWidget>();
    // Makes Qt fill the widget with its palette's Window colour, the blue that BlueArea looks for.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    palette.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(palette);
    window->resize(width, height);
    auto* label = new QLabel(text, window.get());
    label->move(10, 10);
    // No layout sizes the label, so it takes the size of its text here; otherwise a long text
    // could be cut at the default size.
    label->adjustSize();
    return window;
}

// The bounding box of the pure-blue pixels of a page.
QRect BlueArea(const QImage& page) {
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so a page
    // without blue returns a null box. Blue in columns 18 to 317 gives left 18 and width 300.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            // The margins let through slightly altered blue. The white label text fails the red
            // and green limits, but as it lies inside the blue it leaves the bounding box
            // unchanged.
            if (qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) > 215) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// A size depends on two edges, each of which may be rounded by a pixel, so it is allowed twice the
// tolerance of a position.
void ExpectNear(const QRect& actual, const QRect& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1) << "left";
    EXPECT_NEAR(actual.top(), expected.top(), 1) << "top";
    EXPECT_NEAR(actual.width(), expected.width(), 2) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), 2) << "height";
}

TEST(DefaultPrinterOperation, PrintsAHiddenWindowAsTextAtItsSizeAtTheTopLeftOfThePrintableArea) {
    PrivatePrinter printer;
    const auto window = ProbeWindow(400, 200, "Probe 12.5 mt/h");
    ASSERT_FALSE(window->isVisible());

    testing::PagePrinter().print(*window);

    const auto jobs = printer.newJobs();
    // Must be an ASSERT: the lines below index jobs[0], which does not exist when nothing was
    // printed.
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(testing::PageCount(jobs[0]), 1);
    EXPECT_NE(testing::PageText(jobs[0]).find("Probe 12.5 mt/h"), std::string::npos);
    // At 72 dpi one point is one pixel: 400 x 200 pixels of 1/96 inch are 300 x 150 points.
    ExpectNear(BlueArea(testing::PageImage(jobs[0], 72)), QRect(18, 36, 300, 150));
}

#ifndef _WIN32
TEST(DefaultPrinterOperation, UsesTheDefaultPrintersOwnPaperAndPrintableArea) {
    struct Case {
        const char* printer;
        QSizeF paper;
        const char* media;
        QPoint printableTopLeft;
    };
    PrivatePrinter printer;
    const auto window = ProbeWindow(400, 200, "Probe");
    for (const Case& c : {Case{"ladomer-pdf", {595, 842}, "A4", {18, 36}},
                          Case{"ladomer-letter", {612, 792}, "Letter", {27, 45}}}) {
        SCOPED_TRACE(c.printer);
        // A named object, so the chosen destination lasts through the print and the checks and is
        // released before the next printer's turn.
        const DefaultDestination destination(c.printer);

        DefaultPrinterOperation().print(*window);

        // One PrivatePrinter serves both rounds, so this count of one relies on newJobs leaving
        // out the job that the previous round already collected.
        const auto jobs = printer.newJobs();
        ASSERT_EQ(jobs.size(), 1U);
        EXPECT_EQ(testing::PageSize(jobs[0]), c.paper);
        EXPECT_EQ(testing::JobMedia(jobs[0]), c.media);
        ExpectNear(BlueArea(testing::PageImage(jobs[0], 72)),
                   QRect(c.printableTopLeft, QSize(300, 150)));
    }
}
#endif

// At 3/4 point a pixel the window would be 900 x 225 points. Fitting 559 points scales it by
// 559/900, which makes the height 139.75, rounded to 140.
TEST(DefaultPrinterOperation, ScalesAWindowWiderThanThePrintableAreaDownToItsWidth) {
    PrivatePrinter printer;
    const auto window = ProbeWindow(1200, 300, "Wide");

    testing::PagePrinter().print(*window);

    const auto jobs = printer.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    // The printable width is 577 - 18 = 559 points; the height keeps the proportion.
    ExpectNear(BlueArea(testing::PageImage(jobs[0], 72)), QRect(18, 36, 559, 140));
}

TEST(DefaultPrinterOperation, PrintsAMainWindowsClientAreaWithoutItsMenuBar) {
    PrivatePrinter printer;
    QMainWindow main;
    main.menuBar()->addMenu("Filemenu");
    // The main window takes ownership of its central widget, hence the release of the unique_ptr.
    main.setCentralWidget(ProbeWindow(400, 200, "Client area").release());
    main.resize(400, 230);

    testing::PagePrinter().print(main);
    // The menu bar takes its share of the 230 pixels, so the client size is read from the widget
    // instead of being assumed to be 400 x 200.
    const QSize client = main.centralWidget()->size();

    const auto jobs = printer.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    const std::string text = testing::PageText(jobs[0]);
    EXPECT_NE(text.find("Client area"), std::string::npos);
    EXPECT_EQ(text.find("Filemenu"), std::string::npos);
    ExpectNear(BlueArea(testing::PageImage(jobs[0], 72)),
               QRect(18, 36, client.width() * 3 / 4, client.height() * 3 / 4));
}

TEST(DefaultPrinterOperation, FailsWithoutPrintingWhenThereIsNoPrinterToTakeTheJob) {
    struct Case {
        const char* what;
        const char* reason;
        // A shared_ptr<void> still destroys the object by its real type, so one table can hold
        // different kinds of arrangement.
        std::function<std::shared_ptr<void>()> arrange;
    };
    const Case cases[] = {
        {"no printer", "no default printer", [] { return std::make_shared<NoPrinter>(); }},
#ifndef _WIN32
        {"no default destination", "no default printer",
         [] { return std::make_shared<DefaultDestination>("ladomer-missing"); }},
        {"destination refuses jobs", "refused",
         [] { return std::make_shared<DefaultDestination>("ladomer-refusing"); }},
#endif
    };
    PrivatePrinter printer;
    const auto window = ProbeWindow(100, 50, "Nothing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the arrangement in force until the end of this round; dropping the returned
        // pointer would undo it before the print.
        const auto arranged = c.arrange();
        try {
            DefaultPrinterOperation().print(*window);
            // Reached only when print returns normally. It records a failure and lets the loop go
            // on to the remaining cases.
            ADD_FAILURE() << "printed";
        } catch (const PrintFailure& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(c.reason));
        }
    }
    // Checked once after the loop, so a job that slipped through in any of the cases is caught
    // here.
    EXPECT_TRUE(printer.newJobs().empty());

#ifndef _WIN32
    // Afterwards the same operation prints again.
    DefaultPrinterOperation().print(*window);
    EXPECT_EQ(printer.newJobs().size(), 1U);
#endif
}

}  // namespace
}  // namespace ladomer::printing
