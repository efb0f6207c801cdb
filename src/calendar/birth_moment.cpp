#include "calendar/birth_moment.h"

#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/vocabulary.h"

#include <cstdio>
#include <cstdlib>

namespace xichen::calendar {
namespace {

struct Edge {
    LocalSeconds at;       // the first second of the new pillars
    std::string name;      // "小暑 14:56:12", " 11:00"
    std::string_view note; // said after the distance
};

std::string clockText(const Moment& m, bool seconds) {
    char buffer[16];
    if (seconds)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", m.hour, m.minute, m.second);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", m.hour, m.minute);
    return buffer;
}

// The sentence for one edge: which pillars change there, and what they would be on its other side.
std::string warningAt(const Edge& edge, LocalSeconds birth, std::string_view who) {
    const FourPillars before = CalendarComponent::FourPillarsOf(momentOf(edge.at - 1));
    const FourPillars after = CalendarComponent::FourPillarsOf(momentOf(edge.at));
    const FourPillars& other = birth < edge.at ? after : before;
    const FourPillars mine = CalendarComponent::FourPillarsOf(momentOf(birth));
    const std::pair<std::string_view, std::string_view FourPillars::*> pillars[] = {
        {"年柱", &FourPillars::year}, {"月柱", &FourPillars::month}, {"日柱", &FourPillars::day},
        {"时柱", &FourPillars::hour}};
    std::string changed, was;
    for (const auto& [name, field] : pillars) {
        if (before.*field == after.*field || mine.*field == other.*field)
            continue;
        if (!changed.empty()) {
            changed += "、";
            was += "、";
        }
        (changed += name) += "为";
        changed += other.*field;
        was += mine.*field;
    }
    if (changed.empty())
        return {};
    const LocalSeconds distance = std::llabs(edge.at - birth);
    std::string s(who);
    if (distance == 0)
        s += "出生时刻恰在" + edge.name;
    else if (distance < 60)
        s += "出生时刻距" + edge.name + " 不足 1 分钟";
    else
        s += "出生时刻距" + edge.name + " 仅 " + std::to_string(distance / 60) + " 分钟";
    s += edge.note;
    s += birth < edge.at ? "：若实际出生晚于该时刻，" : "：若实际出生早于该时刻，";
    return s + changed + "而非" + was + "。";
}

} // namespace

std::vector<std::string> BoundaryWarnings(const Moment& birth, std::string_view who) {
    std::vector<std::string> out;
    if (!isValid(birth) || !inRange(birth.date()))
        return out;
    const LocalSeconds s = secondsOf(birth);
    std::vector<Edge> edges;
    for (int year = birth.year - 1; year <= birth.year + 1; ++year) {
        const YearTerms* terms = calendar_data::terms(year);
        if (!terms)
            continue;
        for (int index = 0; index < 24; index += 2) {
            const LocalSeconds at = (*terms)[static_cast<std::size_t>(index)];
            if (std::llabs(at - s) <= kTermMargin)
                edges.push_back(
                    {at, std::string(SolarTerm(index + 1).name()) + " " + clockText(momentOf(at), true), {}});
        }
    }
    const LocalSeconds hourStart = s - s % 3600 + (s % 3600 < 0 ? -3600 : 0);
    for (const LocalSeconds at : {hourStart, hourStart + 3600}) {
        const Moment m = momentOf(at);
        if (m.hour % 2 == 1 && std::llabs(at - s) <= kHourMargin)
            edges.push_back({at, " " + clockText(m, false), m.hour == 23 ? "（本程序的日柱在 23:00 换日）" : ""});
    }
    for (const Edge& edge : edges)
        if (std::string sentence = warningAt(edge, s, who); !sentence.empty())
            out.push_back(std::move(sentence));
    return out;
}

} // namespace xichen::calendar
