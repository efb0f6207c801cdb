// The documents: a whole year's scan (every day listed) as its document and as HTML and iCalendar, and
// a detailed analysis as HTML. The goal is a 12-month scan to HTML within 20 ms as a whole `xichen` run.
#include "documents/builders.h"
#include "documents/html.h"
#include "documents/icalendar.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen;

// 张明 and 王丽, both births lunar dates, the groom's parents 龙 and 蛇.
calendar::Couple couple() {
    calendar::Couple c;
    c.groom = {.kind = calendar::CalendarKind::Lunar, .year = 1988, .month = 3, .day = 12, .hour = 8, .minute = 30};
    c.bride = {.kind = calendar::CalendarKind::Lunar, .year = 1990, .month = 7, .day = 21, .hour = 14, .minute = 5};
    c.groomName = "张明";
    c.brideName = "王丽";
    c.parents = {calendar::animalOf("龙"), calendar::animalOf("蛇")};
    return c;
}
constexpr calendar::Moment kNow{2025, 1, 1, 12, 0, 0};

picking::SpanScanRequest yearScan() {
    picking::SpanScanRequest r;
    r.first = {2025, 1};
    r.last = {2025, 12};
    r.couple = couple();
    r.threshold = {false, 95}; // all 365 days listed: the largest document of a year
    return r;
}

void YearScanToHtml(benchmark::State& state) {
    const picking::SpanScanRequest request = yearScan();
    for (auto _ : state) {
        const picking::SpanScanResult result = picking::ScanSpan(request);
        benchmark::DoNotOptimize(documents::renderHtml(documents::scanDocument(result, kNow)));
    }
}
BENCHMARK(YearScanToHtml)->Unit(benchmark::kMillisecond);

// The renderers alone, on the document of the year.
void YearDocumentRendered(benchmark::State& state) {
    const picking::SpanScanRequest request = yearScan();
    const documents::Document document = documents::scanDocument(picking::ScanSpan(request), kNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(documents::renderHtml(document));
        benchmark::DoNotOptimize(documents::renderIcalendar(document));
    }
}
BENCHMARK(YearDocumentRendered)->Unit(benchmark::kMicrosecond);

void DetailedAnalysisToHtml(benchmark::State& state) {
    analysis::CoupleRequest request;
    request.couple = couple();
    request.wedding = {calendar::CalendarKind::Gregorian, 2025, 10, 12};
    for (auto _ : state) {
        const analysis::AnalysisResult result = analysis::DetailedAnalysis(request);
        benchmark::DoNotOptimize(
            documents::renderHtml(documents::analysisDocument(result, documents::AnalysisForm::Detailed, kNow)));
    }
}
BENCHMARK(DetailedAnalysisToHtml)->Unit(benchmark::kMicrosecond);

} // namespace
