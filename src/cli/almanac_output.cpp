/*
 * Formats an almanac DayPage and its lucky hours, either as JSON through a JsonWriter or as plain
 * text lines, and also builds small cells: a year branch, a wedding mark and a lucky-hours list.
 * The JSON functions expect the writer to be in a state where a value may begin, and they close
 * every object and array they open. The text functions build strings only, using joined to list
 * names and "—" when a list is empty.
 */
#include "cli/almanac_output.h"

namespace xichen::cli {
namespace {

// Writes a complete object, so the caller must emit its key first, as almanacJson does with
// "clash".
void clashJson(JsonWriter& w, calendar::Branch clash, calendar::CyclePair pillar, std::string_view sha) {
    w.beginObject().field("animal", clash.animal()).field("pillar", pillar.name()).field("sha", sha).endObject();
}

void verdictsJson(JsonWriter& w, const std::vector<almanac::ActVerdict>& verdicts) {
    w.beginArray();
    for (const auto& v : verdicts) {
        w.beginObject().field("act", v.act).key("why").beginArray();
        for (const std::string_view reason : v.why)
            w.value(reason);
        w.endArray().endObject();
    }
    w.endArray();
}

// A separator goes before a part only while the output is non-empty, so parts are split by it and
// a leading empty part adds none; an empty vector gives "".
template <typename Text> std::string joined(const std::vector<Text>& parts, std::string_view separator) {
    std::string out;
    for (const auto& part : parts)
        (out += out.empty() ? "" : separator) += part;
    return out;
}

// Marks are listed in this fixed order, space-separated, and give "" when no flag is set.
std::string hourMarks(const almanac::HourPage& h) {
    std::vector<std::string> marks;
    if (h.heavenGate)
        marks.emplace_back("贵人登天门");
    if (h.noble)
        marks.emplace_back("天乙贵人");
    if (h.salary)
        marks.emplace_back("日禄");
    if (h.dayBreak)
        marks.emplace_back("日破");
    if (h.roadEmpty)
        marks.emplace_back("截路空亡");
    if (h.fiveMiss)
        marks.emplace_back("五不遇");
    if (h.voidHour)
        marks.emplace_back("旬空");
    return joined(marks, " ");
}

} // namespace

// Calls must nest strictly: each key is followed by its value or object, and each beginObject or
// beginArray is closed before the next sibling key; every hour becomes one object with its own
// nested clash.
void almanacJson(JsonWriter& w, const almanac::DayPage& p) {
    w.beginObject().field("date", calendar::isoText(p.date)).field("pillar", p.day.name());
    w.field("duty", p.dutyName).key("dayGod").beginObject().field("name", p.dayGod);
    w.field("kind", p.dayGodYellow ? "黄道" : "黑道").endObject();
    w.key("clash");
    clashJson(w, p.clash, p.clashPillar, p.sha);
    w.key("pengzu").beginArray().value(p.pengzuStem).value(p.pengzuBranch).endArray();
    w.key("mansion").beginObject().field("name", p.mansionName).field("luck", p.mansionLucky ? "吉" : "凶");
    w.endObject().key("directions").beginObject().field("喜神", p.directions.joy);
    w.field("福神", p.directions.fortune).field("财神", p.directions.wealth);
    w.field("阳贵", p.directions.yangNoble).field("阴贵", p.directions.yinNoble).endObject();
    w.field("fetus", p.fetus).key("goodGods").beginArray();
    for (const auto& g : p.goodGods)
        w.value(g.name);
    w.endArray().key("badGods").beginArray();
    for (const auto& g : p.badGods)
        w.value(g.name);
    w.endArray().key("grade").beginObject().field("name", almanac::gradeName(p.grade));
    w.field("row", p.gradeReason).field("virtue", p.virtue).endObject();
    w.key("yi");
    verdictsJson(w, p.yi);
    w.key("ji");
    verdictsJson(w, p.ji);
    w.key("hours").beginArray();
    for (const auto& h : p.hours) {
        w.beginObject().field("branch", h.branch.name()).field("pillar", h.pillar.name()).field("god", h.god);
        w.field("kind", h.yellow ? "黄道" : "黑道").key("clash");
        clashJson(w, h.clash, h.clashPillar, h.sha);
        w.field("from", h.from()).field("to", h.to()).field("noble", h.noble).field("salary", h.salary);
        w.field("dayBreak", h.dayBreak).field("roadEmpty", h.roadEmpty).field("fiveMiss", h.fiveMiss);
        w.field("void", h.voidHour).field("heavenGate", h.heavenGate).endObject();
    }
    w.endArray().field("monthPillar", p.month.name()).field("termDay", p.termDay);
    w.field("monthNote", almanac::kMonthNote).endObject();
}

// Each hour becomes an object with its branch, from, to and an array of reasons.
void luckyHoursJson(JsonWriter& w, const std::vector<almanac::LuckyHour>& hours) {
    w.beginArray();
    for (const auto& h : hours) {
        w.beginObject().field("branch", h.branch.name()).field("from", h.from).field("to", h.to).key("why");
        w.beginArray();
        for (const std::string_view reason : h.why)
            w.value(reason);
        w.endArray().endObject();
    }
    w.endArray();
}

// The output is a title line followed by one line per section; all lines end in "\n", not CRLF.
std::string almanacText(const almanac::DayPage& p) {
    std::string out;
    // Writes the title, a full-width colon, the text and a newline.
    auto line = [&out](std::string_view title, const std::string& text) {
        ((out += title) += "：") += text;
        out += '\n';
    };
    // The term name in full-width brackets is added only on a term day.
    out += "黄历 " + calendar::isoText(p.date) + " " + std::string(p.day.name()) + "日 " + std::string(p.month.name()) +
           "月" + (p.termDay ? "（" + std::string(p.termName) + "）" : "") + "\n";
    line("说明", std::string(almanac::kMonthNote));
    line("建除", std::string(p.dutyName) + "日");
    line("值神", std::string(p.dayGod) + (p.dayGodYellow ? "（黄道）" : "（黑道）"));
    line("冲煞", "冲" + std::string(p.clash.animal()) + "（" + std::string(p.clashPillar.name()) + "） 煞" +
                     std::string(p.sha));
    line("彭祖百忌", std::string(p.pengzuStem) + " " + std::string(p.pengzuBranch));
    line("二十八宿", std::string(p.mansionName) + (p.mansionLucky ? "（吉）" : "（凶）"));
    line("方位", "喜神" + std::string(p.directions.joy) + " 福神" + std::string(p.directions.fortune) + " 财神" +
                     std::string(p.directions.wealth) + " 阳贵" + std::string(p.directions.yangNoble) + " 阴贵" +
                     std::string(p.directions.yinNoble));
    line("胎神", p.fetus);
    std::vector<std::string> names;
    for (const auto& g : p.goodGods)
        names.emplace_back(g.name);
    line("吉神宜趋", names.empty() ? "—" : joined(names, " "));
    names.clear();
    for (const auto& g : p.badGods)
        names.emplace_back(g.name);
    line("凶神宜忌", names.empty() ? "—" : joined(names, " "));
    line("等第", std::string(almanac::gradeName(p.grade)) +
                     (p.gradeReason.empty() ? "" : "（" + std::string(p.gradeReason) + "）"));
    // The loop keeps one label per list by comparing the pointer with &p.yi: the first pass writes
    // 宜 and the second 忌, and an empty list shows "—".
    for (const auto* list : {&p.yi, &p.ji}) {
        names.clear();
        for (const auto& v : *list)
            names.emplace_back(v.act);
        line(list == &p.yi ? "宜" : "忌", names.empty() ? "—" : joined(names, " "));
    }
    out += "宜忌缘由：\n";
    // Each verdict line joins its reasons with 、; a verdict with no reasons ends right after the
    // colon.
    for (const auto* list : {&p.yi, &p.ji})
        for (const auto& v : *list)
            out += "  " + std::string(list == &p.yi ? "宜" : "忌") + std::string(v.act) + "：" + joined(v.why, "、") +
                   "\n";
    out += "时辰：\n";
    for (const auto& h : p.hours) {
        out += "  " + std::string(h.branch.name()) + "时 " + std::string(h.from()) + "-" + std::string(h.to()) + " " +
               std::string(h.pillar.name()) + " " + std::string(h.god) + (h.yellow ? "（黄道）" : "（黑道）") + " 冲" +
               std::string(h.clash.animal()) + " 煞" + std::string(h.sha);
        const std::string marks = hourMarks(h);
        if (!marks.empty())
            out += " " + marks;
        out += '\n';
    }
    return out;
}

// An empty list writes a single "—" line, and the loop below then adds nothing.
std::string luckyHoursText(const std::vector<almanac::LuckyHour>& hours) {
    std::string out = "吉时：\n";
    if (hours.empty())
        out += "  —\n";
    for (const auto& h : hours)
        out += "  " + std::string(h.branch.name()) + "时 " + std::string(h.from) + "-" + std::string(h.to) + "：" +
               joined(h.why, "、") + "\n";
    return out;
}

// Returns nullopt when the text does not parse as a cycle pair; otherwise only its branch is kept.
std::optional<calendar::Branch> yearBranchOf(std::string_view yearPillar) {
    auto pair = calendar::CyclePair::fromText(yearPillar);
    if (!pair)
        return std::nullopt;
    return pair->branch();
}

// Neither, and any value outside the listed cases, falls through to "—".
std::string_view weddingMark(const almanac::DayPage& page) {
    switch (page.standing("嫁娶")) {
    case almanac::Standing::Yi:
        return "宜";
    case almanac::Standing::Ji:
        return "忌";
    case almanac::Standing::Neither:
        break;
    }
    return "—";
}

// Lists hour branches joined by 、 with 时 after each, or "—" when there are none.
std::string luckyHoursCell(const std::vector<almanac::LuckyHour>& hours) {
    std::string out;
    for (const auto& h : hours)
        (out += out.empty() ? "" : "、") += std::string(h.branch.name()) + "时";
    return out.empty() ? "—" : out;
}

} // namespace xichen::cli
