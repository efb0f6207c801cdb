// Drawing one month of the 日历 view (the goal is at most 16 ms, one frame) and moving to the next month
// of a 36-month span, which draws from the days already scanned and scans nothing.
#include "app/month_grid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace xichen;

// Every day of 2025-01 … 2027-12, with the marks a scan gives: holidays, kept and forbidden days.
std::vector<app::CalendarDay> span() {
    std::vector<app::CalendarDay> days;
    for (calendar::DayNumber n = calendar::dayNumber({2025, 1, 1}); n <= calendar::dayNumber({2027, 12, 31}); ++n) {
        app::CalendarDay day;
        day.date = calendar::dateOf(n);
        day.weekday = (calendar::weekday(day.date) + 6) % 7 + 1;
        day.lunar = day.date.day == 1 ? QStringLiteral("八月") : QStringLiteral("廿三");
        day.lunarMarked = day.date.day == 1;
        day.pillar = QStringLiteral("甲子");
        day.score = 70 + static_cast<int>(n % 31);
        day.kept = day.score >= 95;
        day.holiday = calendar::holidayOn(day.date);
        if (n % 3 == 0)
            day.rulesHit = {QStringLiteral("月厌日分析"), QStringLiteral("受死日分析")};
        days.push_back(day);
    }
    return days;
}

void DrawMonth(benchmark::State& state) {
    app::MonthGrid grid;
    grid.resize(788, 316);
    grid.setSpan({2025, 1}, {2027, 12}, span());
    grid.showMonth({2025, 10});
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawMonth)->Unit(benchmark::kMillisecond);

void NextMonthAndDraw(benchmark::State& state) {
    app::MonthGrid grid;
    grid.resize(788, 316);
    grid.setSpan({2025, 1}, {2027, 12}, span());
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    for (auto _ : state) {
        if (grid.month() == grid.lastMonth() || grid.month() == grid.firstMonth())
            step = grid.month() == grid.lastMonth() ? -1 : 1;
        grid.step(step);
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(NextMonthAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
