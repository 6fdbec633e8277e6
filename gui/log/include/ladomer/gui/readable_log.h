// What assistive technology reads of a log window: its lines and where they stand. The log
// window gives it; what a screen reader is told of the log is made from it alone.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace ladomer::gui {

/// The lines of a log window, as a screen reader reads them.
class ReadableLog {
public:
    /// Every line printed so far, in order.
    virtual const std::vector<QString>& lines() const = 0;

    /// The line drawn in the client area's first text line, under the headers.
    virtual std::size_t topLine() const = 0;

protected:
    ReadableLog() = default;
    ~ReadableLog() = default;
    ReadableLog(const ReadableLog&) = default;
    ReadableLog& operator=(const ReadableLog&) = default;
};

}  // namespace ladomer::gui
