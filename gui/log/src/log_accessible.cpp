/*
 * Presents a log window to assistive technology as its ordinary child widgets followed by one
 * static text per line that is not blank. A factory hands Qt the window's interface, which finds
 * the entry lines incrementally and makes an interface for one only when it is asked for. Both
 * kinds of interface read the lines and the scroll position through the two functions stored at
 * installation, so nothing is copied and positions follow the window's current state. Installation
 * has to come before Qt first asks for a log window's interface; after that, each printed line is
 * announced as a newly created child.
 */
#include "log_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ladomer/gui/look.h"
#include "ladomer/gui/screen_pixels_accessible.h"

namespace ladomer::gui {
namespace {

const QMetaObject* logWindowClass = nullptr;  // the class of the log windows
LogReading logReading{};                      // and how their lines are read

bool IsSpacer(const QString& line) {
    return line.trimmed().isEmpty();
}

// One entry line of the log, read as static text.
class LogLineAccessible final : public QAccessibleInterface {
public:
    // `line` is an index into all the printed lines, spacers included, not a child number.
    LogLineAccessible(QWidget* window, std::size_t line) : window_(window), line_(line) {}

    bool isValid() const override {
        return window_ != nullptr && line_ < logReading.lines(*window_).size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // The validity check comes first because it also bounds the index; a line whose window is
        // gone reads as empty.
        return t == QAccessible::Name && isValid() ? logReading.lines(*window_)[line_] : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    // The line's text row in the window, where it is drawn now (it may have scrolled away).
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const int row = static_cast<int>(line_) - static_cast<int>(logReading.topLine(*window_));
        return ToScreenPixels(QRect(window_->mapToGlobal(QPoint(0, row * kTextLinePx)),
                                    QSize(window_->width(), kTextLinePx)));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!isValid() || !window_->isVisible()) {
            s.invisible = true;
            return s;
        }
        // A line counts as on screen only when its whole row fits. In a window 295 pixels high,
        // row 21 ends at 286 and shows, while row 22 would end at 299 and is offscreen.
        const int row = static_cast<int>(line_) - static_cast<int>(logReading.topLine(*window_));
        // The first text line lies under the headers.
        s.offscreen = row < 1 || (row + 1) * kTextLinePx > window_->height();
        return s;
    }

    std::size_t line() const { return line_; }

private:
    // Becomes null when the window is destroyed, which makes this interface invalid rather than
    // leaving it a dangling pointer.
    QPointer<QWidget> window_;
    std::size_t line_;
};

// The log window: its headers first, then its entry lines.
class LogAccessible final : public QAccessibleWidget {
public:
    explicit LogAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    // The line interfaces belong to Qt's accessibility cache, so they are removed there by id; an
    // id of 0 marks an entry that was never requested.
    ~LogAccessible() override {
        for (const QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    LogAccessible(const LogAccessible&) = delete;
    LogAccessible& operator=(const LogAccessible&) = delete;

    // In the screen's pixels, as every other window's.
    QRect rect() const override { return ToScreenPixels(QAccessibleWidget::rect()); }

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(entryLines().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) {
            return QAccessibleWidget::child(index);
        }
        const auto entry = static_cast<std::size_t>(index - own);
        const std::vector<std::size_t>& lines = entryLines();
        if (entry >= lines.size()) {
            return nullptr;
        }
        // Created on first request: a long log costs a screen reader nothing it does not read.
        if (ids_.size() <= entry) {
            ids_.resize(entry + 1, 0);
        }
        if (ids_[entry] == 0) {
            ids_[entry] = QAccessible::registerAccessibleInterface(
                new LogLineAccessible(widget(), lines[entry]));
        }
        return QAccessible::accessibleInterface(ids_[entry]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* line = dynamic_cast<const LogLineAccessible*>(child)) {
            const std::vector<std::size_t>& lines = entryLines();
            // The indices are collected in ascending order, which the binary search depends on.
            const auto found = std::lower_bound(lines.begin(), lines.end(), line->line());
            if (found != lines.end() && *found == line->line()) {
                return QAccessibleWidget::childCount() + static_cast<int>(found - lines.begin());
            }
            return -1;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // The child index of the line at `index`, or -1 for a spacer line.
    int childIndexOfLine(std::size_t index) const {
        const std::vector<std::size_t>& lines = entryLines();
        // Only the newest entry is compared, so an earlier entry line gives -1 as well; call this
        // with the index of the line just added.
        if (lines.empty() || lines.back() != index) {
            return -1;
        }
        return QAccessibleWidget::childCount() + static_cast<int>(lines.size() - 1);
    }

private:
    // Lines are only ever added: the ones seen so far are not looked at again.
    const std::vector<std::size_t>& entryLines() const {
        const std::vector<QString>& all = logReading.lines(*widget());
        for (; scanned_ < all.size(); ++scanned_) {
            if (!IsSpacer(all[scanned_])) {
                entryLines_.push_back(scanned_);
            }
        }
        return entryLines_;
    }

    mutable std::vector<std::size_t> entryLines_;
    mutable std::size_t scanned_ = 0;
    // Runs parallel to entryLines_ but may be shorter; 0 stands for an interface not yet made.
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* LogFactory(const QString&, QObject* object) {
    // The class must match exactly, so a derived class is not recognised; returning null leaves
    // the object to Qt's other factories.
    if (object != nullptr && object->metaObject() == logWindowClass) {
        return new LogAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallLogAccessibility(const QMetaObject& logClass, LogReading reading) {
    // The static initialiser runs once, so the arguments of later calls are ignored. The class and
    // the readers are stored before the factory is installed, since the factory and its interfaces
    // use them.
    static const bool installed = [&logClass, reading] {
        logWindowClass = &logClass;
        logReading = reading;
        QAccessible::installFactory(LogFactory);
        return true;
    }();
    (void)installed;
}

void NotifyLineAdded(QWidget& window, std::size_t index) {
    // Without an active client no interface is built for the event; lines skipped here are still
    // found by the next scan.
    if (!QAccessible::isActive()) {
        return;
    }
    auto* log = dynamic_cast<LogAccessible*>(QAccessible::queryAccessibleInterface(&window));
    if (log == nullptr) {
        return;
    }
    const int child = log->childIndexOfLine(index);
    if (child < 0) {
        return;
    }
    QAccessibleEvent created(log->child(child), QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
}

}  // namespace ladomer::gui
