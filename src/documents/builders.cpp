#include "documents/builders.h"

#include "calendar/calendar_component.h"

namespace xichen::documents {
namespace {

using calendar::pillarsText;

std::string dateText(std::string_view y, std::string_view m, std::string_view d) {
    return std::string(y) + "年" + std::string(m) + "月" + std::string(d) + "日";
}

std::string dateText(const calendar::Date& d) {
    return dateText(std::to_string(d.year), std::to_string(d.month), std::to_string(d.day));
}

// "公历 1988年3月12日 8时30分": a birth as its entries hold it.
std::string birthText(std::string_view kind, const analysis::BirthData& b) {
    return std::string(kind) + " " + dateText(b.year, b.month, b.day) + " " + b.hour + "时" + b.minute + "分";
}

Cell cell(std::string text, Verdict verdict = Verdict::Neutral) {
    return {std::move(text), verdict};
}

Table peopleTable(std::vector<std::string> columns) {
    return {std::move(columns), {}, {8, 24, 40, 28}};
}

// The couple's entries as one text, the seed of the events' UIDs.
std::string coupleKey(const analysis::BirthData& groom, const analysis::BirthData& bride) {
    std::string key;
    for (const analysis::BirthData* b : {&groom, &bride})
        for (const std::string* field :
             {&b->name, &b->calendarKind, &b->year, &b->month, &b->day, &b->hour, &b->minute})
            (key += *field) += '\x1f';
    return key;
}

std::string coupleNames(const analysis::BirthData& groom, const analysis::BirthData& bride) {
    if (groom.name.empty() && bride.name.empty())
        return {};
    return groom.name + "、" + bride.name + " ";
}

void addParents(Document& d, const analysis::BirthData& groom) {
    d.request.push_back({"新郎父母属相", "父 " + groom.fatherAnimal + "，母 " + groom.motherAnimal});
}

std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
    std::string out;
    for (const std::string& line : lines)
        (out += out.empty() ? "" : separator) += line;
    return out;
}

} // namespace

Document analysisDocument(const analysis::AnalysisRequest& request, const analysis::AnalysisResult& result,
                          AnalysisForm form, const calendar::Moment& computedAt) {
    const bool quick = form == AnalysisForm::Quick;
    Document d;
    d.title = quick ? "结婚吉日分析（快速分析）" : "结婚吉日分析（详细分析）";
    d.computedAt = computedAt;
    // The detailed analysis reads every date as Gregorian, whatever the kind lists say.
    const auto kind = [quick](const std::string& entered) {
        return quick ? entered : std::string(analysis::kGregorianKind);
    };
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("新郎"), cell(request.groom.name),
                             cell(birthText(kind(request.groom.calendarKind), request.groom)),
                             cell(pillarsText(result.groomPillars))});
    d.people.rows.push_back({cell("新娘"), cell(request.bride.name),
                             cell(birthText(kind(request.bride.calendarKind), request.bride)),
                             cell(pillarsText(result.bridePillars))});
    const analysis::WeddingDate& w = request.wedding;
    d.request.push_back({"结婚日期", kind(w.calendarKind) + " " + dateText(w.year, w.month, w.day) + "（公历 " +
                                         dateText(result.weddingDay) + "，" + pillarsText(result.weddingPillars) +
                                         "）"});
    addParents(d, request.groom);

    // A finding is 凶 when it is marked bad, 吉 when its verdict says so, and otherwise neither (平).
    const auto verdictOf = [](const analysis::RuleFinding& f) {
        return f.bad ? Verdict::Bad : f.verdict == "吉" ? Verdict::Good : Verdict::Neutral;
    };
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
        findings.rows.push_back(
            {cell(f.item), cell(f.result, v), cell(f.stars), cell(f.verdict, v), cell(f.remedy), cell(f.explanation)});
    }
    d.sections.push_back({"分析结果", {}, TextStyle::Prose, std::move(findings), {}});

    Section advice{"结婚当日建议", reportLines(result.advice), TextStyle::Prose, std::nullopt, {}};
    if (result.advice2)
        for (std::string& line : reportLines(*result.advice2))
            advice.paragraphs.push_back(std::move(line));
    d.sections.push_back(advice);

    Section report{"分析报告", {result.header}, TextStyle::Prose, std::nullopt, {}, true};
    for (std::string& line : reportLines(result.report))
        report.paragraphs.push_back(std::move(line));
    d.sections.push_back(std::move(report));

    Event event;
    event.date = result.weddingDay;
    event.uid = eventUid(result.weddingDay, coupleKey(request.groom, request.bride));
    event.summary = coupleNames(request.groom, request.bride) + "结婚吉日：吉 " + std::to_string(good) + " 项，凶 " +
                    std::to_string(bad.size()) + " 项";
    event.description = joined(d.sections[0].paragraphs, "\n") + "\n" + joined(advice.paragraphs, "\n");
    d.events.push_back(std::move(event));
    return d;
}

namespace {

// The scan's document: the couple, what was asked (`request`), the listed rows and the couple's pillars.
// `withYear` writes the year before each day (a span across years).
Document scanDocumentOf(const analysis::BirthData& groom, const analysis::BirthData& bride,
                        const calendar::FourPillars& groomPillars, const calendar::FourPillars& bridePillars,
                        std::vector<Fact> request, const std::vector<const picking::PickedDayRow*>& rows,
                        std::string_view report, bool withYear, const calendar::Moment& computedAt) {
    Document d;
    d.title = "挑选结婚吉日";
    d.computedAt = computedAt;
    const std::string gregorian(analysis::kGregorianKind);
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back(
        {cell("新郎"), cell(groom.name), cell(birthText(gregorian, groom)), cell(pillarsText(groomPillars))});
    d.people.rows.push_back(
        {cell("新娘"), cell(bride.name), cell(birthText(gregorian, bride)), cell(pillarsText(bridePillars))});
    d.request = std::move(request);
    addParents(d, groom);

    // The columns that name a rule: a day that breaks it holds 凶 there.
    Table days;
    days.columns = {"日期", "综合评分", "结婚月分析", "黄道吉日", "天帝日", "天后日", "凶项"};
    days.widths = {withYear ? 14 : 10, 10, 12, 10, 8, 8, withYear ? 38 : 42};
    const auto& titles = picking::kPickedDayColumns;
    const std::string key = coupleKey(groom, bride);
    const std::string names = coupleNames(groom, bride);
    for (const picking::PickedDayRow* picked : rows) {
        const picking::PickedDayRow& row = *picked;
        std::vector<std::string> bad;
        for (std::size_t c = 2; c < row.cells.size(); ++c)
            if (row.cells[c] == "凶")
                bad.emplace_back(titles[c].title);
        const auto mark = [](const std::string& text) {
            const bool harms = text.starts_with("妨") || text == "黑道日";
            const bool good = text == "吉" || text.ends_with("利月") || text == "黄道日";
            return cell(text, harms ? Verdict::Bad : good ? Verdict::Good : Verdict::Neutral);
        };
        const std::string badText = bad.empty() ? "无" : joined(bad, "、");
        const std::string day = withYear ? std::to_string(row.date.year) + "年" + row.cells[0] : row.cells[0];
        days.rows.push_back({cell(day), cell(row.cells[1]), mark(row.cells[4]), mark(row.cells[5]), mark(row.cells[26]),
                             mark(row.cells[27]), cell(badText, bad.empty() ? Verdict::Good : Verdict::Bad)});

        Event event;
        event.date = row.date;
        event.uid = eventUid(row.date, key);
        event.summary = names + "结婚吉日 评分 " + row.cells[1];
        event.description = std::string(titles[1].title) + "：" + row.cells[1] + "\n" + std::string(titles[4].title) +
                            "：" + row.cells[4] + "\n" + std::string(titles[5].title) + "：" + row.cells[5] +
                            "\n凶项：" + badText;
        d.events.push_back(std::move(event));
    }
    Section list{"吉日列表", {}, TextStyle::Prose, std::move(days), {}};
    if (rows.empty())
        list.paragraphs.push_back("所选范围内没有评分高于界线的日子。");
    list.notes.push_back("评分从 100 分起，按凶项扣分；表中“凶项”列出该日为“凶”的各项。");
    d.sections.push_back(std::move(list));
    d.sections.push_back({"新郎新娘八字", reportLines(report), TextStyle::Prose, std::nullopt, {}});
    return d;
}

std::string thresholdText(const picking::ScoreThreshold& threshold) {
    return threshold.enabled ? "列出评分高于 " + threshold.limit + " 分的日子" : "列出全部日子";
}

} // namespace

Document scanDocument(const picking::SpanScanRequest& request, const picking::SpanScanResult& result,
                      const calendar::Moment& computedAt) {
    const auto month = picking::yearMonthText;
    const std::string last =
        result.first.year == result.last.year ? std::to_string(result.last.month) + "月" : month(result.last);
    std::vector<Fact> asked = {{"挑选范围", month(result.first) + "至" + last},
                               {"分数界线", thresholdText(request.threshold)}};
    const picking::DayFilters& filters = request.filters;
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
    std::vector<const picking::PickedDayRow*> rows;
    for (const picking::ScannedDay& day : result.days)
        if (day.kept)
            rows.push_back(&day.row);
    return scanDocumentOf(request.groom, request.bride, result.groomPillars, result.bridePillars, std::move(asked),
                          rows, result.report, result.first.year != result.last.year, computedAt);
}

Document comparisonDocument(const picking::CompareRequest& request, const picking::CompareResult& result,
                            const calendar::Moment& computedAt) {
    Document d;
    d.title = "吉日对比";
    d.computedAt = computedAt;
    const auto pillars = [](const analysis::BirthData& b) {
        const auto n = [](const std::string& text) { return calendar::parseInt(text).value_or(0); };
        return pillarsText(calendar::CalendarComponent::FourPillarsOf(
            calendar::Moment{n(b.year), n(b.month), n(b.day), n(b.hour), n(b.minute), 0}));
    };
    const std::string gregorian(analysis::kGregorianKind);
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("新郎"), cell(request.groom.name), cell(birthText(gregorian, request.groom)),
                             cell(pillars(request.groom))});
    d.people.rows.push_back({cell("新娘"), cell(request.bride.name), cell(birthText(gregorian, request.bride)),
                             cell(pillars(request.bride))});
    std::vector<std::string> dates;
    for (const calendar::Date& date : request.dates)
        dates.push_back(calendar::isoText(date));
    d.request.push_back({"对比的日子", joined(dates, "，")});
    addParents(d, request.groom);

    Table table;
    table.columns.push_back("项目");
    std::vector<std::vector<Cell>> heads(5);
    const char* headTitles[] = {"评分", "星期", "农历", "日柱", "假日"};
    for (std::size_t i = 0; i < heads.size(); ++i)
        heads[i].push_back(cell(headTitles[i]));
    const std::string key = coupleKey(request.groom, request.bride);
    const std::string names = coupleNames(request.groom, request.bride);
    for (const picking::ScannedDay& day : result.days) {
        table.columns.push_back(calendar::isoText(day.date));
        heads[0].push_back(cell(std::to_string(day.score)));
        heads[1].push_back(cell(std::string(picking::weekdayText(day.weekday))));
        heads[2].push_back(cell(day.lunarDate));
        heads[3].push_back(cell(std::string(day.dayPillar)));
        heads[4].push_back(cell(picking::holidayText(day.holiday)));

        std::vector<std::string> hit(day.rulesHit.begin(), day.rulesHit.end());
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
        for (const std::string_view verdict : rule.cells)
            row.push_back(cell(std::string(verdict), verdict == "凶"   ? Verdict::Bad
                                                     : verdict == "吉" ? Verdict::Good
                                                                       : Verdict::Neutral));
        table.rows.push_back(std::move(row));
    }
    d.sections.push_back({"对比", {}, TextStyle::Prose, std::move(table), {}});
    d.sections.push_back({"新郎新娘八字", reportLines(result.report), TextStyle::Prose, std::nullopt, {}});
    return d;
}

Document chartDocument(const chart::FourPillarReadingRequest& request, const chart::FourPillarReadingResult& result) {
    Document d;
    d.title = "生辰八字分析";
    d.computedAt = request.now;
    const calendar::Moment birth = request.birth();
    d.people = peopleTable({"", "性别", "出生（按输入）", "八字"});
    d.people.rows.push_back({cell("命主"), cell(request.sex == chart::Sex::Male ? "男" : "女"),
                             cell("公历 " + dateText(birth.date()) + " " + std::to_string(birth.hour) + "时" +
                                  std::to_string(birth.minute) + "分" + std::to_string(birth.second) + "秒"),
                             cell(pillarsText(calendar::CalendarComponent::FourPillarsOf(birth)))});
    d.request.push_back({"推算大运的时刻", calendar::chineseText(request.now)});
    if (request.customUseful)
        d.request.push_back({"定义用神", request.usefulText});
    Section report{"八字报告", reportLines(result.report, BlankLines::Keep), TextStyle::Monospaced, std::nullopt, {}};
    if (result.useful)
        report.notes.push_back("定义用神：" + *result.useful);
    d.sections.push_back(std::move(report));
    return d;
}

Document matchDocument(const matching::CompatibilityRequest& request, const matching::CompatibilityResult& result) {
    Document d;
    d.title = "八字合婚";
    d.computedAt = request.now;
    d.people = peopleTable({"", "姓名", "出生（按输入）", "八字"});
    const auto person = [](std::string_view role, const matching::PartnerEntry& e,
                           const calendar::FourPillars& pillars) {
        return std::vector<Cell>{
            cell(std::string(role)), cell(e.name),
            cell(e.calendarKind + " " + dateText(e.year, e.month, e.day) + " " + e.hour + "时" + e.minute + "分"),
            cell(pillarsText(pillars))};
    };
    d.people.rows.push_back(person("男方", request.man, result.manPillars));
    d.people.rows.push_back(person("女方", request.woman, result.womanPillars));
    d.request.push_back({"推算大运的时刻", calendar::chineseText(request.now)});
    d.sections.push_back(
        {"合婚报告", reportLines(result.report, BlankLines::Keep), TextStyle::Monospaced, std::nullopt, {}});
    return d;
}

} // namespace xichen::documents
