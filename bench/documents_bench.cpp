// The documents: a whole year's scan (every day listed) as its document and as HTML and iCalendar, and
// a detailed analysis as HTML. The goal is a 12-month scan to HTML within 20 ms as a whole `xichen` run.
#include "documents/builders.h"
#include "documents/html.h"
#include "documents/icalendar.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xichen;

const analysis::BirthData kGroom{"张明", "", "1988", "3", "12", "8", "30", "龙", "蛇"};
const analysis::BirthData kBride{"王丽", "", "1990", "7", "21", "14", "5", "", ""};
constexpr calendar::Moment kNow{2025, 1, 1, 12, 0, 0};

picking::SpanScanRequest yearScan() {
    picking::SpanScanRequest r;
    r.first = {2025, 1};
    r.last = {2025, 12};
    r.groom = kGroom;
    r.bride = kBride;
    r.threshold = {false, "95"}; // all 365 days listed: the largest document of a year
    return r;
}

void YearScanToHtml(benchmark::State& state) {
    const picking::SpanScanRequest request = yearScan();
    for (auto _ : state) {
        const picking::SpanScanResult result = picking::ScanSpan(request);
        benchmark::DoNotOptimize(documents::renderHtml(documents::scanDocument(request, result, kNow)));
    }
}
BENCHMARK(YearScanToHtml)->Unit(benchmark::kMillisecond);

// The renderers alone, on the document of the year.
void YearDocumentRendered(benchmark::State& state) {
    const picking::SpanScanRequest request = yearScan();
    const documents::Document document = documents::scanDocument(request, picking::ScanSpan(request), kNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(documents::renderHtml(document));
        benchmark::DoNotOptimize(documents::renderIcalendar(document));
    }
}
BENCHMARK(YearDocumentRendered)->Unit(benchmark::kMicrosecond);

void DetailedAnalysisToHtml(benchmark::State& state) {
    analysis::AnalysisRequest request;
    request.groom = kGroom;
    request.bride = kBride;
    request.wedding = {"2025", "10", "12"};
    for (auto _ : state) {
        const analysis::AnalysisResult result = analysis::DetailedAnalysis(request);
        benchmark::DoNotOptimize(documents::renderHtml(
            documents::analysisDocument(request, result, documents::AnalysisForm::Detailed, kNow)));
    }
}
BENCHMARK(DetailedAnalysisToHtml)->Unit(benchmark::kMicrosecond);

} // namespace
