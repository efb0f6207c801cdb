// The case book at an adviser's scale: 10,000 cases with 20 history entries each. Opening the list,
// a search and opening a case.
#include "casebook/case_book.h"
#include "casebook/case_lines.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace xichen::casebook;
using xichen::calendar::Birth;
using xichen::calendar::CalendarKind;

// Case ids run from 1 to kCases, and openACase draws its ids from that same range, so every lookup
// hits an existing case.
constexpr int kCases = 10000;
constexpr int kHistory = 20;

// Family and given names to make the names varied; 丽 appears in a few of them.
constexpr const char* kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
// The generator picks with `% 12` and `% 14`, so those divisors must stay equal to the sizes of
// kFamily and kGiven.
constexpr const char* kGiven[] = {"明", "强", "伟", "芳", "敏", "静", "丽", "磊", "洋", "艳", "勇", "军", "杰", "娟"};

// The book, written once into a temporary folder for the whole run.
const std::string& bookPath() {
    // As a function-local static, the book is built once, on whichever call comes first; main
    // calls bookPath again after the runs only to learn which folder to remove.
    static const std::string path = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("xichen-casebook-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string file = (dir / "cases.db").string();
        // A fixed seed writes the same book on every run, so timings compare across runs.
        std::mt19937 random(20251012);
        std::string lines;
        for (int i = 1; i <= kCases; ++i) {
            Case c;
            c.id = i;
            // Years fall in 1975–1999 and days in 1–28, so every generated date is valid in every
            // month.
            c.couple.groom = Birth{CalendarKind::Gregorian,
                                   1975 + static_cast<int>(random() % 25),
                                   1 + static_cast<int>(random() % 12),
                                   1 + static_cast<int>(random() % 28),
                                   false,
                                   static_cast<int>(random() % 24),
                                   static_cast<int>(random() % 60)};
            // The bride copies the groom's birth two years later; every fifth case (i = 5, 10, …)
            // is lunar, 2,000 of the 10,000.
            c.couple.bride = c.couple.groom;
            c.couple.bride.year += 2;
            c.couple.bride.kind = i % 5 == 0 ? CalendarKind::Lunar : CalendarKind::Gregorian;
            c.couple.groomName = std::string(kFamily[random() % 12]) + kGiven[random() % 14];
            c.couple.brideName = std::string(kFamily[random() % 12]) + kGiven[random() % 14] + kGiven[random() % 14];
            // Each note holds "第 i 对", so searchFindingFew's "第 4321 对" matches only case 4321,
            // because the spaces bound the number.
            c.notes = "第 " + std::to_string(i) + " 对，介绍人：" + kFamily[random() % 12] + "阿姨；想在秋天办中式婚礼";
            // The contact is "138" followed by eight digits in 10000000–99999999.
            c.contact = "138" + std::to_string(10000000 + random() % 90000000);
            c.status = static_cast<CaseStatus>(random() % 3);
            c.created = c.updated = "2025-03-01 09:00:00";
            for (int h = 0; h < kHistory; ++h)
                c.history.push_back({static_cast<HistoryKind>(h % 3), "2025-03-01 09:00:00",
                                     "2025-" + std::to_string(1 + h % 12) + "-12", "吉 30、凶 3、平 6", 60 + h});
            lines += caseLine(c);
            lines += '\n';
        }
        // All 10,000 lines go in through one import on a book opened with default options, unlike
        // the read-only opens below.
        CaseBook(file).importLines(lines);
        return file;
    }();
    return path;
}

// The book is opened inside the loop, so each iteration times a read-only open plus listing every
// case.
void openTheList(benchmark::State& state) {
    const std::string& path = bookPath();
    for (auto _ : state) {
        CaseBook book(path, {.write = false});
        benchmark::DoNotOptimize(book.list());
    }
}
BENCHMARK(openTheList)->Unit(benchmark::kMillisecond);

void search(benchmark::State& state) {
    CaseBook book(bookPath(), {.write = false});
    for (auto _ : state)
        benchmark::DoNotOptimize(book.list("丽"));
    // The count runs after the loop, outside the timed part.
    state.counters["found"] = static_cast<double>(book.list("丽").size());
}
BENCHMARK(search)->Unit(benchmark::kMillisecond);

void searchFindingFew(benchmark::State& state) {
    CaseBook book(bookPath(), {.write = false});
    for (auto _ : state)
        benchmark::DoNotOptimize(book.list("第 4321 对"));
}
BENCHMARK(searchFindingFew)->Unit(benchmark::kMillisecond);

void openACase(benchmark::State& state) {
    CaseBook book(bookPath(), {.write = false});
    // Seed 7 gives every run the same sequence of case ids.
    std::mt19937 random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.find(1 + static_cast<int>(random() % kCases)));
}
BENCHMARK(openACase)->Unit(benchmark::kMicrosecond);

} // namespace

// A custom main is needed so the per-process folder can be deleted once all benchmarks finish.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(std::filesystem::path(bookPath()).parent_path());
    return 0;
}
