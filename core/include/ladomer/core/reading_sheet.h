// The reading sheet: every text the main window shows, from the two readings the officer types
// to each result and hidden intermediate value, plus the three state flags (the lock on the
// previous reading and the two check boxes). The calculation commands read their inputs from a
// sheet and write their results back into it as text; nothing is kept anywhere else. The window
// backs each field with a control's displayed text; tests use the in-memory MemorySheet.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ladomer::core {

/// The text fields of the sheet, in the order of the field table.
enum class Field : std::size_t {
    PreviousHour,
    PreviousMinute,
    PreviousOnBoard,
    CurrentHour,
    CurrentMinute,
    CurrentOnBoard,
    CurrentTimeCaption,
    Unit,
    TargetOnBoard,
    TargetCaption,
    TargetUnitCaption,
    CurrentUnitCaption,
    Temperature,
    Density,
    PreviousTimeDecimal,
    CurrentTimeDecimal,
    Rate,
    RateUnit,
    HoursToGo,
    MinutesToGo,
    HoursToGoDecimal,
    CurrentClockDecimal,
    CompletionHour,
    CompletionMinute,
    DayNote,
    TimeToGoCaption,
    CompletionCaption,
    Vcf,
    RateAt15,
    ConvertedRate,
    ConvertedUnit,
};

/// Number of text fields.
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::ConvertedUnit) + 1;

/// The field's name as used in the program ("PreviousHour", ...).
std::string_view FieldName(Field field);

/// The text a field holds when the program starts ("Label20", "VCF", "Start Time ", ...).
std::string_view InitialText(Field field);

/// The sheet as the commands see it. Texts are UTF-8; equality is exact and case-sensitive.
class ReadingSheet {
public:
    virtual ~ReadingSheet() = default;

    /// The field's text as shown at this moment.
    virtual std::string text(Field field) const = 0;
    /// Replaces the field's text; the display changes at once.
    virtual void setText(Field field, std::string_view text) = 0;

    /// True while the previous reading's three inputs are read-only (before the first entry).
    virtual bool previousLocked() const = 0;
    /// Locks or unlocks the previous reading's inputs (and gives them the matching colour).
    virtual void setPreviousLocked(bool locked) = 0;
    /// True when "mt to m3 " is ticked.
    virtual bool convertOn() const = 0;
    /// True when "Time to go" is ticked.
    virtual bool timeToGoOn() const = 0;
};

/// A sheet held in memory, starting with the initial texts and state of program start
/// (before the window's Loading selection writes its captions).
class MemorySheet final : public ReadingSheet {
public:
    MemorySheet();

    std::string text(Field field) const override;
    void setText(Field field, std::string_view text) override;
    bool previousLocked() const override { return previousLocked_; }
    void setPreviousLocked(bool locked) override { previousLocked_ = locked; }
    bool convertOn() const override { return convertOn_; }
    bool timeToGoOn() const override { return timeToGoOn_; }

    /// Ticks or clears "mt to m3 ".
    void setConvertOn(bool on) { convertOn_ = on; }
    /// Ticks or clears "Time to go".
    void setTimeToGoOn(bool on) { timeToGoOn_ = on; }

    /// Equal when every text and every flag is equal. (Written out: a defaulted comparison
    /// would need one on the abstract base as well.)
    friend bool operator==(const MemorySheet& a, const MemorySheet& b) {
        return a.texts_ == b.texts_ && a.previousLocked_ == b.previousLocked_ &&
               a.convertOn_ == b.convertOn_ && a.timeToGoOn_ == b.timeToGoOn_;
    }

private:
    std::array<std::string, kFieldCount> texts_;
    bool previousLocked_ = true;
    bool convertOn_ = false;
    bool timeToGoOn_ = false;
};

}  // namespace ladomer::core
