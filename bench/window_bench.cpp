// Drawing one month of the 日历 view (the goal is at most 16 ms, one frame) and moving to the next month
// of a 36-month span, which draws from the days already scanned and scans nothing. Laying out the picture for
// phones of a 对比 (its table measured at the phone's width, kept as a grid when it fits) and of findings.
#include "app/document_export.h"
#include "app/month_grid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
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

// A 对比 of `days` days over the rules' 42 rows, or findings of 42 rows with a long explanation each.
documents::Document comparedOrFound(int days) {
    documents::Document document;
    document.title = "吉日对比";
    documents::Table table{{"项目"}, {}, {}};
    for (int d = 0; d < days; ++d)
        table.columns.push_back("2026-10-0" + std::to_string(d + 1));
    if (days == 0)
        table.columns.insert(table.columns.end(), {"分析结果", "名词解释"});
    for (int r = 0; r < 42; ++r) {
        std::vector<documents::Cell> row{{r % 3 ? "阴阳不将日分析" : "十二建星黄黑日分析"}};
        for (int d = 0; d < days; ++d)
            row.push_back(
                {(r + d) % 4 ? "吉" : "凶", (r + d) % 4 ? documents::Verdict::Good : documents::Verdict::Bad});
        if (days == 0)
            row.insert(row.end(), {{"本日是月厌日", documents::Verdict::Bad},
                                   {"月厌日诸事不宜，一段两三行的解释文字，一段两三行的解释文字。"}});
        table.rows.push_back(std::move(row));
    }
    document.sections.push_back({"对比", {}, documents::TextStyle::Prose, std::move(table), {}});
    return document;
}

void LayOutThePhonePicture(benchmark::State& state) {
    const documents::Document document = comparedOrFound(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument text;
        app::layOutPicture(text, document);
        benchmark::DoNotOptimize(text.size());
    }
}
// 0: the findings (a paragraph a row); 2, 3: a 对比 kept as a grid; 4: a 对比 too wide, a paragraph a row.
BENCHMARK(LayOutThePhonePicture)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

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
