// How fast the calculation core is: a whole Calculate with both groups on, "Enter next time",
// the number text rules, and the Table 54B factor for every density and temperature of the
// main window's lists (3750 x 1131 = 4,241,250 pairs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ladomer/core/commands.h"
#include "ladomer/core/number_text.h"
#include "ladomer/core/ports.h"
#include "ladomer/core/reading_sheet.h"

namespace {

using namespace ladomer::core;

class CountingMessages final : public MessageBoxes {
public:
    long long shown = 0;
    void showOk(std::string_view, std::string_view) override { ++shown; }
    bool askYesNo(std::string_view, std::string_view) override {
        ++shown;
        return true;
    }
};

class NullLog final : public LogSink {
public:
    void show() override {}
    void hide() override {}
    void printLine(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
};

// A sheet after the first entry, ready for a Calculate that goes through every stage.
MemorySheet ReadySheet() {
    MemorySheet sheet;
    sheet.setPreviousLocked(false);
    sheet.setConvertOn(true);
    sheet.setTimeToGoOn(true);
    const std::pair<Field, const char*> texts[] = {
        {Field::TargetCaption, "On board after loading"},
        {Field::Unit, "mt"},
        {Field::PreviousHour, "08"},
        {Field::PreviousMinute, "15"},
        {Field::PreviousOnBoard, "1250.5"},
        {Field::CurrentHour, "10"},
        {Field::CurrentMinute, "40"},
        {Field::CurrentOnBoard, "2010.25"},
        {Field::TargetOnBoard, "9500"},
        {Field::Temperature, "23.4"},
        {Field::Density, "0.8437"},
    };
    for (const auto& [field, text] : texts) {
        sheet.setText(field, text);
    }
    return sheet;
}

// Every run repeats the same work: Calculate reads only inputs it never writes.
void BM_CalculateBothGroups(benchmark::State& state) {
    MemorySheet sheet = ReadySheet();
    CountingMessages messages;
    for (auto _ : state) {
        RunCalculation(sheet, messages);
        benchmark::DoNotOptimize(sheet);
    }
    if (messages.shown != 0 || sheet.text(Field::ConvertedUnit) != "m3/h") {
        state.SkipWithError("Calculate did not run to its end");
    }
}
BENCHMARK(BM_CalculateBothGroups);

// Each run types the next reading in again (three field writes) and enters it.
void BM_EnterNextTime(benchmark::State& state) {
    MemorySheet sheet = ReadySheet();
    sheet.setText(Field::Rate, "345.1");
    CountingMessages messages;
    NullLog log;
    for (auto _ : state) {
        sheet.setText(Field::CurrentHour, "10");
        sheet.setText(Field::CurrentMinute, "40");
        sheet.setText(Field::CurrentOnBoard, "2010.25");
        EnterNextTime(sheet, messages, log);
        benchmark::DoNotOptimize(sheet);
    }
    if (messages.shown != state.iterations() || !sheet.text(Field::CurrentHour).empty()) {
        state.SkipWithError("Enter next time did not enter");
    }
}
BENCHMARK(BM_EnterNextTime);

// Texts of the kinds the sheet holds: list entries, typed quantities, written results.
const std::vector<std::string> kTexts = {
    "08",     "59",    "1250.5",           " 12.5 ",           "-18.0",
    "0.8437", "1E-05", "10.3333333333333", "588.235294117647", "1.23456789012346E+15"};
const std::vector<double> kValues = {50.0,
                                     10.0 + 20.0 / 60.0,
                                     588.2352941176471,
                                     0.99167184,
                                     -2.5,
                                     1.5e-7,
                                     123456789012345.0,
                                     2.675,
                                     1.0 / 3.0,
                                     1234.56};

void BM_StrictNumber(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            benchmark::DoNotOptimize(StrictNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kTexts.size()));
}
BENCHMARK(BM_StrictNumber);

void BM_LeadingNumber(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            benchmark::DoNotOptimize(LeadingNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kTexts.size()));
}
BENCHMARK(BM_LeadingNumber);

void BM_NumberText(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kValues) {
            benchmark::DoNotOptimize(NumberText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kValues.size()));
}
BENCHMARK(BM_NumberText);

void BM_RoundHalfEven(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kValues) {
            for (const int decimals : {0, 1, 3, 4}) {
                benchmark::DoNotOptimize(RoundHalfEven(value, decimals));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kValues.size()) * 4);
}
BENCHMARK(BM_RoundHalfEven);

// The main window's lists as texts: densities "0.7000" to "1.0749", temperatures "-18.0" to
// "95.0", built from whole counts so that no step accumulates.
std::vector<std::string> DensityList() {
    std::vector<std::string> list;
    for (int i = 7000; i <= 10749; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%04d", i / 10000, i % 10000);
        list.emplace_back(text);
    }
    return list;
}

std::vector<std::string> TemperatureList() {
    std::vector<std::string> list;
    for (int tenths = -180; tenths <= 950; ++tenths) {
        const int size = tenths < 0 ? -tenths : tenths;
        char text[16];
        std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", size / 10, size % 10);
        list.emplace_back(text);
    }
    return list;
}

// The factor as the conversion calls it: density in kg/m3 (parsed once per list entry, outside
// the timing), temperature as its text.
void BM_FactorForAllListPairs(benchmark::State& state) {
    const std::vector<std::string> densities = DensityList();
    const std::vector<std::string> temperatures = TemperatureList();
    std::vector<double> rho;
    rho.reserve(densities.size());
    for (const std::string& density : densities) {
        rho.push_back(Multiply(StrictNumber(density), 1000.0));
    }
    if (densities.size() * temperatures.size() != 4'241'250) {
        state.SkipWithError("the lists do not have 3750 and 1131 entries");
        return;
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (const double r : rho) {
            for (const std::string& temperature : temperatures) {
                sum += VCF54bInterpolerad(r, temperature);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4'241'250LL);
}
BENCHMARK(BM_FactorForAllListPairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
