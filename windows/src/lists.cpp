/*
 * Builds the fixed text lists offered for times, units, temperatures and densities. The number
 * lists count in whole integers and write each digit into a small reused character buffer, which
 * is then copied into a string, so every item in a list comes out in ascending order.
 */
#include "lists.h"

#include <array>

namespace ladomer::windows::detail {

namespace {

// The items are formatted by hand: QString::arg would take longer than the rest of the window.
QString digits(std::array<char, 8>& buffer, int length) {
    return QString::fromLatin1(buffer.data(), length);
}

QStringList twoDigits(int count) {
    QStringList items;
    items.reserve(count);
    std::array<char, 8> text{};
    for (int i = 0; i < count; ++i) {
        // Tens digit first, so 7 becomes "07"; this holds only for counts up to 100.
        text[0] = static_cast<char>('0' + i / 10);
        text[1] = static_cast<char>('0' + i % 10);
        items.append(digits(text, 2));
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
    // Both ends are included: 950 + 180 + 1 items.
    items.reserve(1131);
    std::array<char, 8> text{};
    for (int tenths = -180; tenths <= 950; ++tenths) {
        int length = 0;
        // The sign is written apart, so that division and remainder work on a positive size: -5
        // gives "-0.5".
        const int size = tenths < 0 ? -tenths : tenths;
        if (tenths < 0) {
            text[length++] = '-';
        }
        // Below ten degrees the tens digit is left out, so 95 gives "9.5" and not "09.5".
        if (size >= 100) {
            text[length++] = static_cast<char>('0' + size / 100);
        }
        text[length++] = static_cast<char>('0' + size / 10 % 10);
        text[length++] = '.';
        text[length++] = static_cast<char>('0' + size % 10);
        items.append(digits(text, length));
    }
    return items;
}

QStringList densityItems() {
    QStringList items;
    items.reserve(3750);
    std::array<char, 8> text{};
    text[1] = '.';
    // The point stays at index 1 while the digits around it change: 10749 gives 1, then 0, 7, 4,
    // 9, hence "1.0749".
    for (int units = 7000; units <= 10749; ++units) {
        text[0] = static_cast<char>('0' + units / 10000);
        text[2] = static_cast<char>('0' + units / 1000 % 10);
        text[3] = static_cast<char>('0' + units / 100 % 10);
        text[4] = static_cast<char>('0' + units / 10 % 10);
        text[5] = static_cast<char>('0' + units % 10);
        items.append(digits(text, 6));
    }
    return items;
}

}  // namespace ladomer::windows::detail
