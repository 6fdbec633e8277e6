// What a window whose contents run on over several pages of paper offers the print operation:
// where its pages start and how each is drawn. A window that does not offer it, or has no
// pages to give, prints as it stands, as one image.
#pragma once

#include <QObject>
#include <cstddef>
#include <vector>

class QPainter;

namespace ladomer::gui {

/// A window that prints page by page once its contents run past its lower edge.
class PagedWindow {
public:
    /// On paper whose printable height is `pageHeight` pixels (1/96 inch): the start of each
    /// page, as renderPage takes it. Empty while everything the window holds shows within it.
    virtual std::vector<std::size_t> pageStarts(int pageHeight) const = 0;
    /// Draws the page that begins at `start` onto `painter` at its origin.
    virtual void renderPage(QPainter& painter, std::size_t start, int pageHeight) = 0;

protected:
    PagedWindow() = default;
    PagedWindow(const PagedWindow&) = default;
    PagedWindow& operator=(const PagedWindow&) = default;
    ~PagedWindow() = default;
};

}  // namespace ladomer::gui

Q_DECLARE_INTERFACE(ladomer::gui::PagedWindow, "org.ladomer.gui.PagedWindow")
