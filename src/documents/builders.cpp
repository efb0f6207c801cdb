/*
 * Turns the results of the wedding-day analysis, the span scan, the day comparison, the birth
 * chart and the match into Documents. Each sets a title, a four-column people table, the facts
 * that were asked and a run of sections, some with a table and notes. Helpers write births,
 * wedding dates and the 注意 notes the same way in every document, map rule verdicts to the
 * document's looks, and read remedies from the remedies.txt article. Analysis, scan and comparison
 * also add calendar events whose UIDs come from eventUid seeded by coupleKey, so the same couple
 * and day give the same seed on every run.
 */
#include "documents/builders.h"

#include "almanac/almanac.h"
#include "analysis/findings.h"
#include "calendar/calendar_component.h"
#include "calendar/input_error.h"

#include <algorithm>

namespace xichen::documents::data {
// Looked up by path; remedyOf reads remedies.txt through it and treats a missing article as a file
// with no items.
std::optional<std::string_view> articleFile(std::string_view path);
}

namespace xichen::documents {
namespace {

// What the window opens on a double-click of a 凶 row: "【item】" opens the item's text; its 化解 line
// and the closing caution, on one line, or empty for an item without a text.
std::string remedyOf(std::string_view item) {
    const std::string_view file = data::articleFile("remedies.txt").value_or("");
    const std::string head = "【" + std::string(item) + "】\n";
    // A missing head means the item has no text, and the caller then prints no remedy note under
    // its row.
    const std::size_t at = file.find(head);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = at + head.size();
    // The item's text runs to the next line that opens with 【, or to the end of the file for the
    // last item.
    const std::size_t end = std::min(file.find("\n【", start), file.size());
    std::string out;
    for (std::size_t pos = start; pos < end;) {
        const std::size_t eol = std::min(file.find('\n', pos), end);
        const std::string_view line = file.substr(pos, eol - pos);
        // Blank lines and the 含义 line are dropped, and the rest join with single spaces: lines "A"
        // and "B" give "A B".
        if (!line.empty() && !line.starts_with("含义："))
            (out += out.empty() ? "" : " ") += line;
        pos = eol + 1;
    }
    return out;
}

// The remedy cell on paper: the window's "双击获取解煞方法" does nothing there, so the cell points to the
// remedy printed under the row (or, with none to print, says only that there is one).
constexpr std::string_view kDoubleClick = "双击获取解煞方法";
std::string remedyCell(const std::string& remedy, bool printed) {
    const std::size_t at = remedy.find(kDoubleClick);
    if (at == std::string::npos)
        return remedy;
    std::string cell = remedy;
    if (printed)
        return cell.replace(at, kDoubleClick.size(), "化解方法见下");
    // With nothing printed, the cell is cut at the last full-width comma before the phrase, or at
    // the phrase itself: "X，双击获取解煞方法" becomes "X".
    const std::size_t comma = cell.rfind("，", at);
    return cell.erase(comma == std::string::npos ? at : comma);
}

using calendar::pillarsText;

std::string dateText(std::string_view y, std::string_view m, std::string_view d) {
    return std::string(y) + "年" + std::string(m) + "月" + std::string(d) + "日";
}

using calendar::dateText; // "2024年10月1日"

// The moment a birth was read as, where it differs from the entry: "（公历 1990年7月4日，真太阳时
// 1990年7月4日8时16分8秒）" (the Gregorian date of a lunar birth, the standard time of a summer clock, the
// true solar time of a birthplace); else nothing.
std::string usedText(const calendar::ResolvedBirth& r) {
    const calendar::Birth& b = r.entered;
    std::vector<std::string> used;
    // The entered hour and minute on the standard date, with the standard second so seconds never
    // count as a difference. If the standard moment differs from this, a summer clock moved it.
    const calendar::Moment entered = calendar::Moment::at(r.standard.date(), b.hour, b.minute, r.standard.second);
    if (b.kind == calendar::CalendarKind::Lunar)
        used.push_back("公历 " + dateText(r.standard.date()));
    if (b.clockTime && !(r.standard == entered))
        used.push_back("北京标准时间 " + calendar::chineseText(r.standard));
    if (b.place)
        used.push_back("真太阳时 " + calendar::chineseText(r.used));
    if (used.empty())
        return {};
    std::string text = "（";
    // Joined with full-width commas, so two parts A and B give "（A，B）".
    for (std::size_t i = 0; i < used.size(); ++i)
        (text += i ? "，" : "") += used[i];
    return text + "）";
}

// "公历(阳历) 1988年3月12日 8时30分": a birth as entered, in the calendar it was entered in; a lunar one by
// its month and day names, then what was used where it differs from the entry (see usedText).
std::string birthText(const calendar::ResolvedBirth& r) {
    const calendar::Birth& b = r.entered;
    const bool lunar = b.kind == calendar::CalendarKind::Lunar;
    std::string text(lunar ? analysis::kLunarKind : analysis::kGregorianKind);
    text += " ";
    if (lunar)
        text += std::to_string(b.year) + "年" + calendar::CalendarComponent::LunarText(r.standard, "%M%D");
    else
        text += dateText(calendar::Date{b.year, b.month, b.day});
    text += " " + std::to_string(b.hour) + "时" + std::to_string(b.minute) + "分";
    return text + usedText(r);
}

// "公历(阳历) 2024年10月1日", "农历(阴历) 2024年闰二月初四": a wedding date as entered.
std::string weddingText(const analysis::WeddingDay& w, const calendar::Date& gregorian) {
    if (w.kind != calendar::CalendarKind::Lunar)
        return std::string(analysis::kGregorianKind) + " " + dateText(calendar::Date{w.year, w.month, w.day});
    // The lunar names come from the resolved Gregorian date rather than from the entered month and
    // day numbers.
    return std::string(analysis::kLunarKind) + " " + std::to_string(w.year) + "年" +
           calendar::CalendarComponent::LunarText(calendar::Moment::at(gregorian), "%M%D");
}

// The notes on the births, as "注意": true solar time and the warnings (summer time, a pillar's edge) of
// a couple whose moments were corrected (a birthplace, a clock time). A document of births taken as
// entered stays as it always was; the tool says their warnings beside it.
void addBirthNotes(Document& d, const calendar::ResolvedBirth& first, const calendar::ResolvedBirth* second = nullptr) {
    // A birth counts as corrected when a birthplace or a clock time was given; a null second birth
    // never does.
    const auto corrected = [](const calendar::ResolvedBirth* b) {
        return b && (b->entered.place || b->entered.clockTime);
    };
    // With neither birth corrected, no section is added, even when warnings exist.
    if (!corrected(&first) && !corrected(second))
        return;
    Section notes{"注意", {}, TextStyle::Prose, std::nullopt, {}};
    // All solar lines come before any warning, the first birth's before the second's.
    for (const calendar::ResolvedBirth* b : {&first, second})
        if (b && !b->solarLine.empty())
            notes.paragraphs.push_back(b->solarLine);
    for (const calendar::ResolvedBirth* b : {&first, second})
        if (b)
            notes.paragraphs.insert(notes.paragraphs.end(), b->warnings.begin(), b->warnings.end());
    if (!notes.paragraphs.empty())
        d.sections.push_back(std::move(notes));
}

// The notes of a reading whose moments were corrected, as "注意": the lines on true solar time, then
// the warnings.
void addNotes(Document& d, const std::vector<std::string>& solarLines, const std::vector<std::string>& warnings) {
    // Unlike addBirthNotes, this leaves to the caller whether the births were corrected; the solar
    // lines lead and the warnings follow.
    Section notes{"注意", solarLines, TextStyle::Prose, std::nullopt, {}};
    notes.paragraphs.insert(notes.paragraphs.end(), warnings.begin(), warnings.end());
    if (!notes.paragraphs.empty())
        d.sections.push_back(std::move(notes));
}

// The groom's parents' animals as entered ("龙"), or 不详.
std::string animalText(const std::optional<calendar::Branch>& animal) {
    return animal ? std::string(animal->animal()) : std::string("不详");
}

// How a rule's verdict looks in a document: 吉 red, 凶 black and bold, 平 and 未判 plain.
Verdict look(analysis::Verdict verdict) {
    // 平 and 未判 both fall to Neutral, and so does any value the switch does not name.
    switch (verdict) {
    case analysis::Verdict::Good:
        return Verdict::Good;
    case analysis::Verdict::Bad:
        return Verdict::Bad;
    case analysis::Verdict::Even:
    case analysis::Verdict::NotJudged:
        break;
    }
    return Verdict::Neutral;
}

Cell cell(std::string text, Verdict verdict = Verdict::Neutral) {
    return {std::move(text), verdict};
}

Table peopleTable(std::vector<std::string> columns) {
    return {std::move(columns), {}, {8, 24, 40, 28}};
}

// The couple's entries as one text, the seed of the events' UIDs: each name, calendar, year, month ("闰2"
// for a leap month), day, hour and minute as entered.
std::string coupleKey(const calendar::Couple& c) {
    std::string key;
    // Each field ends with the unit separator 0x1F, so fields cannot run together: names "ab","c"
    // and "a","bc" give different keys.
    const auto add = [&key](std::string_view field) { (key += field) += '\x1f'; };
    for (const auto& [name, b] : {std::pair{&c.groomName, &c.groom}, {&c.brideName, &c.bride}}) {
        add(*name);
        add(b->kind == calendar::CalendarKind::Lunar ? analysis::kLunarKind : analysis::kGregorianKind);
        add(std::to_string(b->year));
        // The 闰 prefix keeps a leap month apart from the ordinary month of the same number.
        add((b->leapMonth ? "闰" : "") + std::to_string(b->month));
        for (const int n : {b->day, b->hour, b->minute})
            add(std::to_string(n));
    }
    return key;
}

std::string coupleNames(const calendar::Couple& c) {
    // Empty only when both names are. Otherwise the two names, joined by 、 and followed by a
    // space, lead each event summary.
    if (c.groomName.empty() && c.brideName.empty())
        return {};
    return c.groomName + "、" + c.brideName + " ";
}

void addParents(Document& d, const calendar::ParentAnimals& parents) {
    d.request.push_back({"新郎父母属相", "父 " + animalText(parents.father) + "，母 " + animalText(parents.mother)});
}

// The couple a result used: the births as entered, the names as typed, the groom's parents' animals.
template <typename Result> calendar::Couple coupleOfResult(const Result& result) {
    // Works with any result that has groomBirth, brideBirth, groomName, brideName and parents; the
    // births are taken as entered, not as resolved.
    calendar::Couple c;
    c.groom = result.groomBirth.entered;
    c.bride = result.brideBirth.entered;
    c.groomName = result.groomName;
    c.brideName = result.brideName;
    c.parents = result.parents;
    return c;
}

std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
    std::string out;
    // The separator goes between lines only, never before the first line or after the last.
    for (const std::string& line : lines)
        (out += out.empty() ? "" : separator) += line;
    return out;
}

} // namespace

Document analysisDocument(const analysis::AnalysisResult& result, AnalysisForm form,
                          const calendar::Moment& computedAt) {
    const bool quick = form == AnalysisForm::Quick;
    Document d;
    d.title = quick ? "结婚吉日分析（快速分析）" : "结婚吉日分析（详细分析）";
    d.computedAt = computedAt;
    const calendar::Couple couple = coupleOfResult(result);
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("新郎"), cell(result.groomName), cell(birthText(result.groomBirth)),
                             cell(pillarsText(result.groomPillars))});
    d.people.rows.push_back({cell("新娘"), cell(result.brideName), cell(birthText(result.brideBirth)),
                             cell(pillarsText(result.bridePillars))});
    d.request.push_back({"结婚日期", weddingText(result.weddingEntered, result.weddingDay) + "（公历 " +
                                         dateText(result.weddingDay) + "，" + pillarsText(result.weddingPillars) +
                                         "）"});
    addParents(d, result.parents);

    // A finding is 凶 or 吉 by its verdict, and otherwise neither (平, 未判).
    const auto verdictOf = [](const analysis::RuleFinding& f) { return look(f.verdict); };
    // Good and neutral findings are only counted; the bad ones are kept by item so the verdict
    // paragraph can name them.
    int good = 0, neutral = 0;
    std::vector<std::string> bad;
    for (const analysis::RuleFinding& f : result.findings)
        switch (verdictOf(f)) {
        case Verdict::Bad:
            bad.push_back(f.item);
            break;
        case Verdict::Good:
            ++good;
            break;
        case Verdict::Neutral:
            ++neutral;
            break;
        }
    std::string count = "共分析 " + std::to_string(result.findings.size()) + " 项：吉 " + std::to_string(good) +
                        " 项，凶 " + std::to_string(bad.size()) + " 项";
    // The 平 count appears only when it is not zero: 10 findings with 6 吉 and 4 凶 read "共分析 10 项：吉
    // 6 项，凶 4 项。".
    count += neutral ? "，平 " + std::to_string(neutral) + " 项。" : "。";
    Section verdict{"结论", {count}, TextStyle::Prose, std::nullopt, {}};
    verdict.paragraphs.push_back(bad.empty() ? "无凶项。" : "凶：" + joined(bad, "、") + "。");
    d.sections.push_back(std::move(verdict));

    Table findings;
    findings.widths = {12, 14, 11, 6, 20, 37};
    for (const analysis::FindingsColumn& column : analysis::kFindingsColumns)
        findings.columns.emplace_back(column.title);
    for (const analysis::RuleFinding& f : result.findings) {
        const Verdict v = verdictOf(f);
        // Only a bad finding looks up a remedy text. A text that is found prints under the row and
        // also tells remedyCell to point to it.
        const std::string remedy = f.bad() ? remedyOf(f.item) : std::string();
        findings.rows.push_back({cell(f.item), cell(f.result, v), cell(f.stars),
                                 cell(std::string(analysis::verdictText(f.verdict)), v),
                                 cell(remedyCell(f.remedy, !remedy.empty())), cell(f.explanation)});
        // rowNotes stays parallel to rows, with an empty string where no remedy is printed.
        findings.rowNotes.push_back(remedy.empty() ? std::string() : "【" + f.item + "】" + remedy);
    }
    // What is counted: the rules that speak on that day.
    const std::size_t rules =
        form == AnalysisForm::Quick
            ? static_cast<std::size_t>(std::count_if(analysis::ruleCatalogue().begin(), analysis::ruleCatalogue().end(),
                                                     [](const auto& rule) { return rule.quick; }))
            : analysis::ruleCatalogue().size();
    Section table{"分析结果", {}, TextStyle::Prose, std::move(findings), {}};
    table.notes.push_back("表中为" + std::string(quick ? "快速分析" : "详细分析") + "的 " + std::to_string(rules) +
                          " 条规则中当日适用的各项：结婚月只在大利月、小利月时列出，三娘煞只在其六个农历日列出。");
    d.sections.push_back(std::move(table));

    Section advice{"结婚当日建议", reportLines(result.advice), TextStyle::Prose, std::nullopt, {}};
    if (result.advice2)
        for (std::string& line : reportLines(*result.advice2))
            advice.paragraphs.push_back(std::move(line));
    // Copied rather than moved, because the event description below still reads advice.paragraphs.
    d.sections.push_back(advice);

    // The almanac's word on the wedding acts, and the couple's ceremony hours; the first gives the event its time.
    const std::optional<almanac::DayPage> page = almanac::dayPage(result.weddingDay);
    std::vector<almanac::LuckyHour> lucky;
    if (page) {
        // A year pillar that does not parse gives no branch, and luckyHours then gets nullopt for
        // that person.
        auto yearBranch = [](std::string_view yearPillar) -> std::optional<calendar::Branch> {
            if (auto pair = calendar::CyclePair::fromText(yearPillar))
                return pair->branch();
            return std::nullopt;
        };
        lucky = almanac::luckyHours(*page, yearBranch(result.groomPillars.year), yearBranch(result.bridePillars.year));
        Table acts;
        acts.columns = {"事", "黄历", "缘由"};
        acts.widths = {14, 8, 78};
        for (const std::string_view act : {"嫁娶", "纳采问名", "安床"}) {
            const almanac::Standing standing = page->standing(act);
            std::string why = "无宜忌神煞，或宜忌相抵皆不注";
            // An act listed in both yi and ji ends with the reasons of its ji listing, since each
            // match clears the text before joining its own reasons with 、.
            for (const auto* list : {&page->yi, &page->ji})
                for (const almanac::ActVerdict& v : *list)
                    if (v.act == act) {
                        why.clear();
                        for (const std::string_view reason : v.why)
                            (why += why.empty() ? "" : "、") += reason;
                    }
            const Verdict verdict = standing == almanac::Standing::Yi   ? Verdict::Good
                                    : standing == almanac::Standing::Ji ? Verdict::Bad
                                                                        : Verdict::Neutral;
            acts.rows.push_back({cell(std::string(act)),
                                 cell(standing == almanac::Standing::Yi   ? "宜"
                                      : standing == almanac::Standing::Ji ? "忌"
                                                                          : "—",
                                      verdict),
                                 cell(why)});
        }
        std::string hours;
        for (const almanac::LuckyHour& h : lucky) {
            (hours += hours.empty() ? "" : "；") +=
                std::string(h.branch.name()) + "时 " + std::string(h.from) + "–" + std::string(h.to) + "（";
            for (std::size_t i = 0; i < h.why.size(); ++i)
                (hours += i ? "、" : "") += h.why[i];
            hours += "）";
        }
        Section almanacSection{"黄历与吉时",
                               {std::string(page->day.name()) + "日，" + std::string(page->dutyName) + "日，值神" +
                                    std::string(page->dayGod) + (page->dayGodYellow ? "（黄道）" : "（黑道）") +
                                    "，冲" + std::string(page->clash.animal()) + "煞" + std::string(page->sha) + "。",
                                "吉时：" + (hours.empty() ? std::string("本日无合适的吉时") : hours) + "。"},
                               TextStyle::Prose,
                               std::move(acts),
                               {std::string(almanac::kMonthNote) + "。"}};
        d.sections.push_back(std::move(almanacSection));
    }

    addBirthNotes(d, result.groomBirth, &result.brideBirth);

    Section report{"分析报告", {result.header}, TextStyle::Prose, std::nullopt, {}, true};
    for (std::string& line : reportLines(result.report))
        report.paragraphs.push_back(std::move(line));
    d.sections.push_back(std::move(report));

    Event event;
    event.date = result.weddingDay;
    event.uid = eventUid(result.weddingDay, coupleKey(couple));
    event.summary =
        coupleNames(couple) + "结婚吉日：吉 " + std::to_string(good) + " 项，凶 " + std::to_string(bad.size()) + " 项";
    // d.sections[0] is the 结论 section, the first one pushed, so the description opens with the
    // counts and the 凶 items.
    event.description = joined(d.sections[0].paragraphs, "\n") + "\n" + joined(advice.paragraphs, "\n");
    if (!lucky.empty()) {
        // The first ceremony hour; the 子 hour opens the day at 23:00 the evening before.
        const int first = lucky.front().branch.number() - 1;
        // For 子 the day number steps back by one, so the event starts at 23:00 on the evening
        // before the wedding date.
        const calendar::DayNumber day = calendar::dayNumber(result.weddingDay) - (first == 0 ? 1 : 0);
        event.start = calendar::Moment::at(calendar::dateOf(day), first == 0 ? 23 : 2 * first - 1);
        event.description += "\n吉时：" + std::string(lucky.front().branch.name()) + "时 " +
                             std::string(lucky.front().from) + "–" + std::string(lucky.front().to);
    }
    d.events.push_back(std::move(event));
    return d;
}

namespace {

// The scan's document: the couple, what was asked (`request`), the listed rows and the couple's pillars.
// `withYear` writes the year before each day (a span across years).
// A listed day: its row of the list and, from a span scan, the day as judged (weekday, lunar day, holiday).
struct Listed {
    const picking::PickedDayRow* row;
    const picking::ScannedDay* day;
};

// Serves the span scan. It fills the people table and the asked facts, adds one table row and one
// calendar event per listed row, then the pillars report and the birth notes.
Document scanDocumentOf(const calendar::Couple& couple, const calendar::ResolvedBirth& groom,
                        const calendar::ResolvedBirth& bride, std::vector<Fact> request,
                        const std::vector<Listed>& rows, std::string_view report, bool withYear,
                        const calendar::Moment& computedAt, std::string_view noDay) {
    Document d;
    d.title = "挑选结婚吉日";
    d.computedAt = computedAt;
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back(
        {cell("新郎"), cell(couple.groomName), cell(birthText(groom)), cell(pillarsText(groom.pillars))});
    d.people.rows.push_back(
        {cell("新娘"), cell(couple.brideName), cell(birthText(bride)), cell(pillarsText(bride.pillars))});
    d.request = std::move(request);
    addParents(d, couple.parents);

    // The columns that name a rule: a day that breaks it holds 凶 there, or the month or day it is
    // (妨…月, 黑道日), which is as bad.
    Table days;
    days.columns = {"日期", "星期", "农历", "假日", "综合评分", "结婚月分析", "黄道吉日", "天帝日", "天后日", "凶项"};
    days.widths = {withYear ? 13 : 10, 7, 7, 11, 7, 11, 9, 6, 6, withYear ? 23 : 26};
    const auto& titles = picking::kPickedDayColumns;
    const std::string key = coupleKey(couple);
    const std::string names = coupleNames(couple);
    for (const Listed& listed : rows) {
        const picking::PickedDayRow& row = *listed.row;
        std::vector<std::string> bad;
        // Cells 0 and 1 hold the date and the score, so verdicts are read from index 2 on.
        for (std::size_t c = 2; c < row.cells.size(); ++c) {
            const std::optional<analysis::ScanCell>& verdict = row.cells[c];
            if (!verdict || verdict->verdict != analysis::Verdict::Bad)
                continue;
            // A plain 凶 by its column's title; the month or the day as it is: 妨翁姑月, 黑道日.
            const bool named = verdict->month || verdict->rule == analysis::RuleId::PathStar;
            bad.push_back(named ? row.text(c) : std::string(titles[c].title));
        }
        // Looks a cell by its verdict; a cell without a verdict stays plain.
        const auto mark = [&row](std::size_t c) {
            const std::optional<analysis::ScanCell>& verdict = row.cells[c];
            return cell(row.text(c), verdict ? look(verdict->verdict) : Verdict::Neutral);
        };
        const std::string badText = bad.empty() ? "无" : joined(bad, "、");
        // The year goes before the date only when the span crosses years.
        const std::string day = withYear ? std::to_string(row.date.year) + "年" + row.text(0) : row.text(0);
        const picking::ScannedDay* judged = listed.day;
        // When listed.day is null, the weekday, lunar and holiday cells stay empty. Row cells 4,
        // 5, 26 and 27 fill the four rule columns, in that order.
        days.rows.push_back({cell(day), cell(judged ? std::string(picking::weekdayText(judged->weekday)) : ""),
                             cell(judged ? judged->lunarDate : ""),
                             cell(judged ? picking::holidayText(judged->holiday) : ""), cell(row.text(1)), mark(4),
                             mark(5), mark(26), mark(27), cell(badText, bad.empty() ? Verdict::Good : Verdict::Bad)});

        Event event;
        event.date = row.date;
        event.uid = eventUid(row.date, key);
        event.summary = names + "结婚吉日 评分 " + row.text(1);
        event.description = std::string(titles[1].title) + "：" + row.text(1) + "\n" + std::string(titles[4].title) +
                            "：" + row.text(4) + "\n" + std::string(titles[5].title) + "：" + row.text(5) + "\n凶项：" +
                            badText;
        d.events.push_back(std::move(event));
    }
    // A span that keeps no day says so, without a table of column titles over no row.
    Section list{"吉日列表", {}, TextStyle::Prose, std::nullopt, {}};
    if (rows.empty()) {
        list.paragraphs.emplace_back(noDay);
    } else {
        list.table = std::move(days);
        list.notes.push_back("评分从 100 分起，按凶项扣分；表中“凶项”列出该日为“凶”的各项（妨某月、黑道日也在其中）。");
    }
    d.sections.push_back(std::move(list));
    d.sections.push_back({"新郎新娘八字", reportLines(report), TextStyle::Prose, std::nullopt, {}});
    addBirthNotes(d, groom, &bride);
    return d;
}

std::string thresholdText(const picking::ScoreThreshold& threshold) {
    return threshold.enabled ? "列出评分高于 " + std::to_string(threshold.limit) + " 分的日子" : "列出全部日子";
}

} // namespace

Document scanDocument(const picking::SpanScanResult& result, const calendar::Moment& computedAt) {
    const auto month = picking::yearMonthText;
    // Within one year the end shows just its month, so a span ending in month 6 of the same year
    // ends in "6月"; across years both ends are written in full.
    const std::string last =
        result.first.year == result.last.year ? std::to_string(result.last.month) + "月" : month(result.last);
    std::vector<Fact> asked = {{"挑选范围", month(result.first) + "至" + last},
                               {"分数界线", thresholdText(result.threshold)}};
    const picking::DayFilters& filters = result.filters;
    // Each filter that is on adds its own fact, so both day filters can appear, each under 只看.
    if (filters.daysOffOnly)
        asked.push_back({"只看", "休息日"});
    if (filters.holidaysOnly)
        asked.push_back({"只看", "法定假日"});
    if (!filters.excluded.empty()) {
        std::vector<std::string> dates;
        for (const calendar::Date& date : filters.excluded)
            dates.push_back(calendar::isoText(date));
        asked.push_back({"排除日期", joined(dates, "，")});
    }
    std::vector<Listed> rows;
    // Only kept days are listed. The pointers into result.days stay valid for the call because
    // result is held by reference throughout.
    for (const picking::ScannedDay& day : result.days)
        if (day.kept)
            rows.push_back({&day.row, &day});
    // withYear is set when the first and last months fall in different years.
    return scanDocumentOf(coupleOfResult(result), result.groomBirth, result.brideBirth, std::move(asked), rows,
                          result.report, result.first.year != result.last.year, computedAt,
                          picking::noDayKeptText(result));
}

Document comparisonDocument(const picking::CompareResult& result, const calendar::Moment& computedAt) {
    Document d;
    d.title = "吉日对比";
    d.computedAt = computedAt;
    const calendar::Couple couple = coupleOfResult(result);
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("新郎"), cell(couple.groomName), cell(birthText(result.groomBirth)),
                             cell(pillarsText(result.groomBirth.pillars))});
    d.people.rows.push_back({cell("新娘"), cell(couple.brideName), cell(birthText(result.brideBirth)),
                             cell(pillarsText(result.brideBirth.pillars))});
    std::vector<std::string> dates;
    for (const picking::ScannedDay& day : result.days)
        dates.push_back(calendar::isoText(day.date));
    d.request.push_back({"对比的日子", joined(dates, "，")});
    addParents(d, couple.parents);

    Table table;
    table.columns.push_back("项目");
    // Five head rows, each starting with its title, then one cell per compared day. The rule rows
    // follow, with one verdict per day in the same order.
    std::vector<std::vector<Cell>> heads(5);
    const char* headTitles[] = {"评分", "星期", "农历", "日柱", "假日"};
    for (std::size_t i = 0; i < heads.size(); ++i)
        heads[i].push_back(cell(headTitles[i]));
    const std::string key = coupleKey(couple);
    const std::string names = coupleNames(couple);
    for (const picking::ScannedDay& day : result.days) {
        // Each day adds a column titled by its ISO date and one cell to each head row, which keeps
        // every row as wide as the columns.
        table.columns.push_back(calendar::isoText(day.date));
        heads[0].push_back(cell(std::to_string(day.score)));
        heads[1].push_back(cell(std::string(picking::weekdayText(day.weekday))));
        heads[2].push_back(cell(day.lunarDate));
        heads[3].push_back(cell(std::string(day.dayPillar)));
        heads[4].push_back(cell(picking::holidayText(day.holiday)));

        const std::vector<std::string_view> rows = picking::hitRows(day);
        std::vector<std::string> hit(rows.begin(), rows.end());
        Event event;
        event.date = day.date;
        event.uid = eventUid(day.date, key);
        event.summary = names + "结婚吉日 评分 " + std::to_string(day.score);
        event.description =
            "综合评分：" + std::to_string(day.score) + "\n凶项：" + (hit.empty() ? "无" : joined(hit, "、"));
        d.events.push_back(std::move(event));
    }
    table.rows = std::move(heads);
    for (const picking::ComparedRule& rule : result.rules) {
        std::vector<Cell> row{cell(std::string(rule.rule))};
        for (const analysis::Verdict verdict : rule.cells)
            row.push_back(cell(std::string(analysis::verdictText(verdict)), look(verdict)));
        table.rows.push_back(std::move(row));
    }
    d.sections.push_back({"对比", {}, TextStyle::Prose, std::move(table), {}});
    d.sections.push_back({"新郎新娘八字", reportLines(result.report), TextStyle::Prose, std::nullopt, {}});
    addBirthNotes(d, result.groomBirth, &result.brideBirth);
    return d;
}

Document chartDocument(const chart::FourPillarReadingRequest& request, const chart::FourPillarReadingResult& result) {
    Document d;
    d.title = "生辰八字分析";
    d.computedAt = request.now;
    const calendar::Birth& b = result.birth.entered;
    // As entered, then the moment used where it differs (a summer clock time, true solar time); the
    // pillars are those the report reads. A lunar birth as every document writes one.
    std::string entered;
    // A lunar birth reuses birthText. A Gregorian one is written here with seconds, which
    // birthText leaves out.
    if (b.kind == calendar::CalendarKind::Lunar) {
        entered = birthText(result.birth);
    } else {
        const calendar::Moment birth = calendar::Moment::at({b.year, b.month, b.day}, b.hour, b.minute, b.second);
        entered = "公历 " + dateText(birth.date()) + " " + std::to_string(birth.hour) + "时" +
                  std::to_string(birth.minute) + "分" + std::to_string(birth.second) + "秒";
        // The used moment shows only where it differs: as true solar time when solarMoment is set,
        // otherwise as Beijing standard time.
        if (!(result.used == birth))
            entered += "（" + std::string(result.solarMoment ? "真太阳时 " : "北京标准时间 ") +
                       calendar::chineseText(result.used) + "）";
    }
    d.people = peopleTable({"", "性别", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("命主"), cell(request.sex == chart::Sex::Male ? "男" : "女"), cell(entered),
                             cell(pillarsText(result.pillars))});
    d.request.push_back({"推算大运的时刻", calendar::chineseText(request.now)});
    if (request.customUseful)
        d.request.push_back({"定义用神", request.usefulText});
    // Blank lines are kept and the report is monospaced, unlike the prose sections of the wedding
    // documents.
    Section report{"八字报告", reportLines(result.report, BlankLines::Keep), TextStyle::Monospaced, std::nullopt, {}};
    if (result.useful)
        report.notes.push_back("定义用神：" + *result.useful);
    d.sections.push_back(std::move(report));
    // Notes appear only for a corrected moment, and an empty solar line adds no paragraph.
    if (result.birth.entered.clockTime || result.birth.entered.place)
        addNotes(d, result.solarLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{result.solarLine},
                 result.warnings);
    return d;
}

Document matchDocument(const matching::CompatibilityRequest& request, const matching::CompatibilityResult& result) {
    Document d;
    d.title = "八字合婚";
    d.computedAt = request.now;
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    // Each birth as entered, then the moment its pillars were read from where that differs.
    const auto person = [](std::string_view role, const matching::Partner& p, const calendar::ResolvedBirth& used,
                           const calendar::FourPillars& pillars) {
        const calendar::Birth& b = p.birth;
        const bool lunar = b.kind == calendar::CalendarKind::Lunar;
        // The 闰 prefix is written only for a lunar leap month. The row uses the entered numbers,
        // not birthText's lunar names.
        const std::string month = (lunar && b.leapMonth ? "闰" : "") + std::to_string(b.month);
        return std::vector<Cell>{cell(std::string(role)), cell(p.name),
                                 cell(std::string(lunar ? matching::kLunarKind : matching::kGregorianKind) + " " +
                                      dateText(std::to_string(b.year), month, std::to_string(b.day)) + " " +
                                      std::to_string(b.hour) + "时" + std::to_string(b.minute) + "分" + usedText(used)),
                                 cell(pillarsText(pillars))};
    };
    d.people.rows.push_back(person("男方", request.man, result.manBirth, result.manPillars));
    d.people.rows.push_back(person("女方", request.woman, result.womanBirth, result.womanPillars));
    d.request.push_back({"推算大运的时刻", calendar::chineseText(request.now)});
    d.sections.push_back(
        {"合婚报告", reportLines(result.report, BlankLines::Keep), TextStyle::Monospaced, std::nullopt, {}});
    const calendar::Birth &man = request.man.birth, &woman = request.woman.birth;
    // A clock time or a place on either partner brings in the notes.
    if (man.clockTime || woman.clockTime || man.place || woman.place)
        addNotes(d, result.solarLines, result.warnings);
    return d;
}

} // namespace xichen::documents
