#include "lists.h"

namespace ladomer::windows::detail {

namespace {

QStringList twoDigits(int count) {
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return items;
}

}  // namespace

QStringList hourItems() {
    return twoDigits(24);
}

QStringList minuteItems() {
    return twoDigits(60);
}

QStringList unitItems() {
    return {QStringLiteral("mt"), QStringLiteral("m3")};
}

QStringList temperatureItems() {
    // Built from whole tenths so that no item carries a binary rounding error.
    QStringList items;
    items.reserve(1131);
    for (int tenths = -180; tenths <= 950; ++tenths) {
        const int size = tenths < 0 ? -tenths : tenths;
        items.append(QStringLiteral("%1%2.%3")
                         .arg(tenths < 0 ? QStringLiteral("-") : QString())
                         .arg(size / 10)
                         .arg(size % 10));
    }
    return items;
}

QStringList densityItems() {
    QStringList items;
    items.reserve(3750);
    for (int units = 7000; units <= 10749; ++units) {
        items.append(
            QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0')));
    }
    return items;
}

}  // namespace ladomer::windows::detail
