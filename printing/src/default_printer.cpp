#include <QMainWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "ladomer/printing/printing.h"

#if LADOMER_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace ladomer::printing {
namespace {

// Device-independent pixels are 1/96 inch (15 twips).
constexpr double kWindowDpi = 96.0;

// A main window's contents are its client area: the frame and the menu bar are not printed.
QWidget& contents(QWidget& window) {
    if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget()) {
        return *main->centralWidget();
    }
    return window;
}

// Qt renders a widget straight onto a printer as a screen-resolution bitmap; recorded into a
// picture first, it reaches the printer as vectors and text.
QPicture vectorImage(QWidget& source) {
    QPicture picture;
    QPainter recorder(&picture);
    source.render(&recorder, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return picture;
}

#if LADOMER_HAVE_CUPS
// Qt's CUPS engine submits the job when the painter ends but drops the scheduler's answer;
// libcups keeps the status of the last request of this thread, which is that submission.
void requireAcceptedByScheduler() {
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throw PrintFailure(std::string("The print scheduler refused the job: ") +
                           cupsLastErrorString());
    }
}
#else
void requireAcceptedByScheduler() {}
#endif

}  // namespace

void DefaultPrinterOperation::print(QWidget& window) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw PrintFailure("There is no default printer");
    }
    QPrinter printer(info);
    // A picture replays its fonts by point size at the resolution of the device it is played on:
    // at the windows' own resolution one device pixel is one window pixel. The page stays vector.
    printer.setResolution(static_cast<int>(kWindowDpi));
    if (!printer.isValid()) {
        throw PrintFailure("The default printer can't be opened");
    }
    printer.setFullPage(false);
    printer.setDocName(window.windowTitle());

    QWidget& source = contents(window);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintFailure("The default printer can't be started");
    }
    // With fullPage off the painter's origin is the top-left of the printable area, and one device
    // pixel is one window pixel: the window comes out at its physical size unless it is wider
    // than the printable area.
    const double printableWidth =
        printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const double scale = source.width() > printableWidth ? printableWidth / source.width() : 1.0;
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, vectorImage(source));
    if (!painter.end()) {
        throw PrintFailure("The printer did not take the page");
    }
    requireAcceptedByScheduler();
}

}  // namespace ladomer::printing
