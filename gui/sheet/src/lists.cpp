/*
 * Computes the items of the number lists on demand and finds a text by arithmetic, so even
 * thousands of rows store only four integers. A row added to the format's first value gives a
 * scaled whole number, which is written out as digits. A lookup reads the digits back into that
 * number, subtracts the first value and confirms the row by writing it again. The units are a
 * plain string model. Each factory function makes a new model under the given parent, and the
 * measuring function tells number lists from others by their type.
 */
#include "lists.h"

#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QStringListModel>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace ladomer::gui::detail {

namespace {

// Whole numbers `first` to `first + count - 1` in units of 10^-decimals, written with
// `decimals` places and at least `wholeDigits` digits before them.
struct NumberFormat {
    int first;
    int count;
    // At most 9, since 10^decimals is built up in an int.
    int decimals;
    // A minimum, not a fixed width: with 2, the value 7 becomes "07"; with 1, "95.0" still keeps
    // both its digits.
    int wholeDigits;
};

class NumberList final : public QAbstractListModel {
public:
    NumberList(NumberFormat format, QObject* parent)
        : QAbstractListModel(parent), format_(format) {}

    // A list is flat, so an item, given as a valid parent, has no rows below it.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : format_.count;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= format_.count ||
            (role != Qt::DisplayRole && role != Qt::EditRole)) {
            return {};
        }
        return text(index.row());
    }

    // Combo boxes find a text by exact match: one reading back instead of writing every item.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        const Qt::MatchFlags type = flags & Qt::MatchTypeMask;
        const bool exact = type == Qt::MatchExactly ||
                           (type == Qt::MatchFixedString && flags.testFlag(Qt::MatchCaseSensitive));
        // Prefix, substring and case-insensitive searches go to the base class, which compares
        // item by item; so does a start index that is invalid or of another model.
        if (!exact || (role != Qt::DisplayRole && role != Qt::EditRole) || hits == 0 ||
            value.userType() != QMetaType::QString || start.model() != this) {
            return QAbstractListModel::match(start, role, value, hits, flags);
        }
        const int row = rowOf(value.toString());
        // A row above the start counts only if the search may wrap. No two rows read the same, so
        // one index is the full answer however many hits are asked for.
        if (row < 0 || (row < start.row() && !flags.testFlag(Qt::MatchWrap))) {
            return {};
        }
        return {index(row)};
    }

    // The item pattern written with `digit` in every place: "-dd.d" for the temperatures.
    QString pattern(QChar digit) const {
        const int last = format_.first + format_.count - 1;
        int scale = 1;
        for (int i = 0; i < format_.decimals; ++i) {
            scale *= 10;
        }
        int wholeDigits = 1;
        // The end further from zero sets the digit count: for the temperatures max(180, 950) / 10
        // = 95, two digits. Sign and digit count may come from opposite ends, so the pattern is at
        // least as long as any item.
        for (int w = std::max(std::abs(format_.first), std::abs(last)) / scale; w >= 10; w /= 10) {
            ++wholeDigits;
        }
        wholeDigits = std::max(wholeDigits, format_.wholeDigits);
        QString text;
        if (format_.first < 0) {
            text += u'-';
        }
        text += QString(wholeDigits, digit);
        if (format_.decimals > 0) {
            text += u'.' + QString(format_.decimals, digit);
        }
        return text;
    }

private:
    QString text(int row) const {
        std::array<char, 24> text{};
        std::size_t length = 0;
        int value = format_.first + row;
        // The sign must be written before the division: temperature row 175 is -5 tenths, whose
        // whole part 0 would lose it, and reads "-0.5".
        if (value < 0) {
            text[length++] = '-';
            value = -value;
        }
        int scale = 1;
        for (int i = 0; i < format_.decimals; ++i) {
            scale *= 10;
        }
        std::array<char, 12> whole{};
        std::size_t digits = 0;
        // Digits come out lowest first and are reversed below; the test for no digits yet writes
        // the "0" of a zero whole part.
        for (int w = value / scale; w > 0 || digits == 0; w /= 10) {
            whole[digits++] = static_cast<char>('0' + w % 10);
        }
        while (digits < static_cast<std::size_t>(format_.wholeDigits)) {
            whole[digits++] = '0';
        }
        while (digits > 0) {
            text[length++] = whole[--digits];
        }
        if (format_.decimals > 0) {
            text[length++] = '.';
            int part = value % scale;
            // Filling from the right keeps the fraction's leading zeros: 10050 in ten-thousandths
            // leaves 50, written "0050", giving "1.0050".
            for (int i = format_.decimals - 1; i >= 0; --i) {
                text[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + part % 10);
                part /= 10;
            }
            length += static_cast<std::size_t>(format_.decimals);
        }
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(length));
    }

    // The row whose item is exactly `item`, or -1.
    int rowOf(const QString& item) const {
        // Twelve characters cannot overflow the value below; a format with longer items would need
        // a higher limit, or they would never be found.
        if (item.isEmpty() || item.size() > 12) {
            return -1;
        }
        long long value = 0;
        bool negative = false;
        for (qsizetype i = 0; i < item.size(); ++i) {
            const QChar c = item[i];
            if (i == 0 && c == u'-') {
                negative = true;
            } else if (c >= u'0' && c <= u'9') {
                // Points are skipped, so "23.5" and "235" both give 235 and temperature row 235 +
                // 180 = 415; the final comparison accepts only "23.5", and likewise refuses
                // "-0.0".
                value = value * 10 + (c.unicode() - u'0');
            } else if (c != u'.') {
                return -1;
            }
        }
        const long long row = (negative ? -value : value) - format_.first;
        if (row < 0 || row >= format_.count) {
            return -1;
        }
        // The digits name one row; only that row's own writing is a match.
        return text(static_cast<int>(row)) == item ? static_cast<int>(row) : -1;
    }

    NumberFormat format_;
};

}  // namespace

QAbstractItemModel* NewHourList(QObject* parent) {
    return new NumberList({0, 24, 0, 2}, parent);
}

QAbstractItemModel* NewMinuteList(QObject* parent) {
    return new NumberList({0, 60, 0, 2}, parent);
}

QAbstractItemModel* NewUnitList(QObject* parent) {
    return new QStringListModel({QStringLiteral("mt"), QStringLiteral("m3")}, parent);
}

QAbstractItemModel* NewTemperatureList(QObject* parent) {
    // Whole tenths, so that no item carries a binary rounding error.
    return new NumberList({-180, 1131, 1, 1}, parent);
}

QAbstractItemModel* NewDensityList(QObject* parent) {
    return new NumberList({7000, 3750, 4, 1}, parent);
}

QStringList TextsToShow(const QAbstractItemModel* list, const QFontMetricsF& metrics) {
    if (const auto* numbers = dynamic_cast<const NumberList*>(list)) {
        // Digits may differ in width in a proportional font, so the widest is measured once and
        // stands in for every row.
        QChar widest = u'0';
        for (QChar digit = u'1'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
            if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) {
                widest = digit;
            }
        }
        return {numbers->pattern(widest)};
    }
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString item = list->index(row, 0).data().toString();
        texts << item << item.toUpper();
    }
    return texts;
}

}  // namespace ladomer::gui::detail
