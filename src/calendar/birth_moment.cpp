/*
 * Works out the moment a birth's pillars are computed on and the sentences said about it. Two
 * lists are read once from embedded tab-separated tables and kept for the process: China's
 * summer-time periods and the birthplaces with their longitudes. A clock reading is placed against
 * the summers (standard, skipped hour, inside, repeated hour) to convert it or warn about it. True
 * solar time adds the longitude's offset from 120° east and the equation of time, and
 * BoundaryWarnings compares pillars on both sides of nearby solar terms and odd hours. MomentUsed
 * runs these steps in the order resolveBirth does, but hands failures back in its error field
 * instead of throwing.
 */
#include "calendar/birth_moment.h"

#include "calendar/astronomy.h"
#include "calendar/birth.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/input_error.h"
#include "calendar/table_rows.h"
#include "calendar/vocabulary.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace xichen::calendar::data {
std::optional<std::string_view> birthDataFile(std::string_view path);
}

namespace xichen::calendar {
namespace {

// An instant near a birth at which pillars may change; `name` follows 距 or 恰在 in the sentence,
// which is why hour edges begin with a space.
struct Edge {
    LocalSeconds at;       // the first second of the new pillars
    std::string name;      // "小暑 14:56:12", " 11:00"
    std::string_view note; // said after the distance
};

// Two digits per field; 16 bytes holds "HH:MM:SS" and its terminator.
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
    // The edge's two sides are one second apart. `other` is the side the birth is not on, what a
    // slightly different birth time would give.
    const FourPillars before = CalendarComponent::FourPillarsOf(momentOf(edge.at - 1));
    const FourPillars after = CalendarComponent::FourPillarsOf(momentOf(edge.at));
    const FourPillars& other = birth < edge.at ? after : before;
    const FourPillars mine = CalendarComponent::FourPillarsOf(momentOf(birth));
    // Pointers to the four members let one loop handle each pillar together with its label.
    const std::pair<std::string_view, std::string_view FourPillars::*> pillars[] = {{"年柱", &FourPillars::year},
                                                                                    {"月柱", &FourPillars::month},
                                                                                    {"日柱", &FourPillars::day},
                                                                                    {"时柱", &FourPillars::hour}};
    std::string changed, was;
    for (const auto& [name, field] : pillars) {
        // A pillar is reported only if it changes at this edge and the birth's own value differs
        // from the other side's; the second test drops pillars the birth already shares with the
        // other side.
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
    // Distance in whole seconds; minutes are truncated, so 150 s reads 仅 2 分钟 and 59 s reads 不足 1
    // 分钟.
    const LocalSeconds distance = std::llabs(edge.at - birth);
    std::string s(who);
    if (distance == 0)
        s += "出生时刻恰在" + edge.name;
    else if (distance < 60)
        s += "出生时刻距" + edge.name + " 不足 1 分钟";
    else
        s += "出生时刻距" + edge.name + " 仅 " + std::to_string(distance / 60) + " 分钟";
    s += edge.note;
    // Before the edge, a later birth would cross it; after it, an earlier one would.
    s += birth < edge.at ? "：若实际出生晚于该时刻，" : "：若实际出生早于该时刻，";
    return s + changed + "而非" + was + "。";
}

} // namespace

std::vector<std::string> BoundaryWarnings(const Moment& birth, std::string_view who) {
    std::vector<std::string> out;
    // Invalid or out-of-range moments get no warnings rather than an error.
    if (!isValid(birth) || !inRange(birth.date()))
        return out;
    const LocalSeconds s = secondsOf(birth);
    std::vector<Edge> edges;
    // The neighbouring years are searched too, since near New Year a term within kTermMargin can
    // sit in the adjacent year's table; a year with no table is skipped.
    for (int year = birth.year - 1; year <= birth.year + 1; ++year) {
        const YearTerms* terms = calendar_data::terms(year);
        if (!terms)
            continue;
        // Only the entries at even indices, twelve of the 24, are edges here, each named as
        // SolarTerm(index + 1).
        for (int index = 0; index < 24; index += 2) {
            const LocalSeconds at = (*terms)[static_cast<std::size_t>(index)];
            if (std::llabs(at - s) <= kTermMargin)
                edges.push_back(
                    {at, std::string(SolarTerm(index + 1).name()) + " " + clockText(momentOf(at), true), {}});
        }
    }
    // Floor to the hour. C++ % truncates toward zero, so negative seconds need one more hour back:
    // s = 7265 gives 7200, and s = −1 gives −3600, not 0.
    const LocalSeconds hourStart = s - s % 3600 + (s % 3600 < 0 ? -3600 : 0);
    // The hour begun at or before the birth and the next one. Only those whose local hour is odd
    // and that lie within kHourMargin become edges, and 23:00 carries the note about the day
    // pillar.
    for (const LocalSeconds at : {hourStart, hourStart + 3600}) {
        const Moment m = momentOf(at);
        if (m.hour % 2 == 1 && std::llabs(at - s) <= kHourMargin)
            edges.push_back({at, " " + clockText(m, false), m.hour == 23 ? "（本程序的日柱在 23:00 换日）" : ""});
    }
    // An empty sentence means no pillar both changes at the edge and differs for this birth, so
    // the edge is dropped.
    for (const Edge& edge : edges)
        if (std::string sentence = warningAt(edge, s, who); !sentence.empty())
            out.push_back(std::move(sentence));
    return out;
}

namespace {

// The rows of one of the embedded birth-moment tables.
std::vector<std::vector<std::string_view>> birthTableRows(std::string_view file) {
    // With no embedded table for the name, the text is empty and the list comes out empty.
    return calendar::tableRows(data::birthDataFile(file).value_or(""));
}

// Accepts surrounding spaces, a leading '-', digits and at most one point. A '+', a second point,
// any other character or a sixteenth digit gives nullopt.
std::optional<double> parseDegrees(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // A plain decimal, "-"? digits with an optional point: read as a whole number of at most 15 digits over
    // a power of ten, both exact in a double, so that the one division rounds as a full decimal reader
    // would (and no standard library's missing floating-point from_chars matters).
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && count < 15) {
            digits = digits * 10 + (c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // Text with no digit, such as "-" or ".", is no number.
    if (count == 0)
        return std::nullopt;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10; // exact: at most 10^15
    // "87.6" gives digits 876 and decimals 1, so 876 / 10 = 87.6; "-0.5" gives −(5 / 10).
    const double value = static_cast<double>(digits) / scale;
    return negative ? -value : value;
}

// "4月17日2时": a day and hour of a summer's edge.
std::string edgeText(LocalSeconds at) {
    const Moment m = momentOf(at);
    return std::to_string(m.month) + "月" + std::to_string(m.day) + "日" + std::to_string(m.hour) + "时";
}

// Standard means no summer applies; Skipped is the hour the clocks jumped over at the start;
// Summer has the clocks one hour ahead; Twice is the hour after the end that the clock showed
// twice.
enum class ClockHour { Standard, Skipped, Summer, Twice };

// Where a clock reading lies against the summers: the summer it falls in, if any.
ClockHour classify(LocalSeconds clock, const SummerTime*& summer) {
    // The first summer whose ranges hold the reading decides. `summer` points to it and is null
    // only when Standard is returned.
    for (const SummerTime& s : ChinaSummerTimes()) {
        summer = &s;
        if (clock >= s.start && clock < s.start + 3600)
            return ClockHour::Skipped;
        if (clock >= s.start + 3600 && clock < s.end)
            return ClockHour::Summer;
        // Readings from end to end + 3600 happened twice: once in summer time, standing for an
        // hour earlier, and again after the clocks went back.
        if (clock >= s.end && clock < s.end + 3600)
            return ClockHour::Twice;
    }
    summer = nullptr;
    return ClockHour::Standard;
}

std::string yearOf(const SummerTime& s) {
    return std::to_string(momentOf(s.start).year) + "年";
}

} // namespace

const std::vector<SummerTime>& ChinaSummerTimes() {
    // Built on first call and kept; rows without exactly two readable moments are skipped.
    static const std::vector<SummerTime> summers = [] {
        std::vector<SummerTime> out;
        for (const auto& row : birthTableRows("summer_time_china.tsv")) {
            const auto start = row.size() == 2 ? parseMoment(row[0]) : std::nullopt;
            const auto end = row.size() == 2 ? parseMoment(row[1]) : std::nullopt;
            if (start && end)
                out.push_back({secondsOf(*start), secondsOf(*end)});
        }
        return out;
    }();
    return summers;
}

// For an entry read as standard time: says what it would be if it were a summer clock reading, and
// spells out the whole period.
std::optional<std::string> SummerTimeWarning(const Moment& entered, std::string_view who) {
    const LocalSeconds s = secondsOf(entered);
    const SummerTime* summer = nullptr;
    const ClockHour hour = classify(s, summer);
    if (hour == ClockHour::Standard)
        return std::nullopt;
    const std::string lead = std::string(who) + "出生时刻" + chineseText(entered);
    // The period is shown ending at end + 3600, the clock's time when it was set back.
    const std::string period = yearOf(*summer) + "夏令时（" + edgeText(summer->start) + "至" +
                               edgeText(summer->end + 3600) + "，钟表比北京标准时间快 1 小时）";
    switch (hour) {
    case ClockHour::Summer:
        return lead + "在" + period + "期间：若所记为当时的钟表时间，北京标准时间为" + chineseText(momentOf(s - 3600)) +
               "。";
    case ClockHour::Twice:
        return lead + "在" + period + "结束时钟表重复走过的一小时内：若所记为回拨前的钟表时间，北京标准时间为" +
               chineseText(momentOf(s - 3600)) + "；若在回拨之后，所记即为标准时间。";
    // Skipped: no clock showed this time, so only the standard reading is possible.
    default:
        return lead + "在" + period + "开始时钟表跳过的一小时内：所记只能是北京标准时间。";
    }
}

ClockReading ReadClockTime(const Moment& clock, std::string_view who) {
    const LocalSeconds s = secondsOf(clock);
    const SummerTime* summer = nullptr;
    const ClockHour hour = classify(s, summer);
    // Starts with the reading itself as standard time, with no error and no note; Standard leaves
    // it so.
    ClockReading r{clock, {}, {}};
    const std::string lead = std::string(who) + "出生时刻" + chineseText(clock);
    switch (hour) {
    case ClockHour::Standard:
        break;
    case ClockHour::Skipped:
        r.error = lead + "作为钟表时间不存在：" + yearOf(*summer) + "夏令时开始时，钟表在" + edgeText(summer->start) +
                  "直接拨到3时";
        break;
    case ClockHour::Summer:
        r.standard = momentOf(s - 3600);
        r.note = lead + "按夏令时的钟表时间读，换算为北京标准时间" + chineseText(r.standard) + "。";
        break;
    case ClockHour::Twice:
        // Of the two possible readings the summer one, an hour earlier, is taken, and the note
        // gives both.
        r.standard = momentOf(s - 3600);
        r.note = lead + "在" + yearOf(*summer) +
                 "夏令时结束时钟表重复走过的一小时内，有两种可能：按回拨前的夏令时换算为" + chineseText(r.standard) +
                 "（本次采用）；若在回拨之后，则为" + chineseText(clock) + "。";
        break;
    }
    return r;
}

const std::vector<Place>& BirthPlaces() {
    // Rows need at least a name and a readable longitude; others are dropped. Read once and kept.
    static const std::vector<Place> places = [] {
        std::vector<Place> out;
        for (const auto& row : birthTableRows("places_china.tsv"))
            if (const auto longitude = row.size() >= 2 ? parseDegrees(row[1]) : std::nullopt)
                out.push_back({row[0], *longitude});
        return out;
    }();
    return places;
}

SolarTime ApparentSolarTime(const Moment& standard, double longitude) {
    constexpr double kUnixEpochJd = 2440587.5;
    const LocalSeconds s = secondsOf(standard);
    // LocalSeconds count China Standard Time from 1970-01-01, so going back eight hours gives UT,
    // counted in days from the Unix epoch's Julian date.
    const double jdUt = kUnixEpochJd + static_cast<double>(s - 8 * 3600) / 86400.0;
    SolarTime t;
    t.equationOfTime = astro::equationOfTime(jdUt);
    // Four minutes (240 s) per degree from the 120° meridian: a longitude of 87.6° gives (87.6 −
    // 120) × 240 = −7776 s.
    const double shift = (longitude - 120.0) * 240.0;
    t.longitudeShift = std::llround(shift);
    // The total is rounded once, so the separately rounded longitude shift and the equation of
    // time may not add up to it to the second.
    t.solar = momentOf(s + std::llround(shift + t.equationOfTime));
    return t;
}

namespace {

// "−2时9分36秒", "+6分21秒": a signed span of seconds.
std::string spanText(double seconds) {
    // Hours appear only from 3600 s and minutes only from 60 s: −7776 gives "−2时9分36秒", 381 gives
    // "+6分21秒", and 3605 gives "+1时0分5秒".
    const long long whole = std::llround(std::fabs(seconds));
    std::string s = seconds < 0 ? "−" : "+";
    if (whole >= 3600)
        s += std::to_string(whole / 3600) + "时";
    if (whole >= 60)
        s += std::to_string(whole / 60 % 60) + "分";
    return s + std::to_string(whole % 60) + "秒";
}

std::string degreesText(double longitude) {
    char buffer[32];
    // Negative longitudes are shown as 西经 with the absolute value, to two decimals.
    std::snprintf(buffer, sizeof buffer, "%s%.2f°", longitude < 0 ? "西经" : "东经", std::fabs(longitude));
    return buffer;
}

} // namespace

BirthClock birthplaceEntry(std::string_view text, bool clockTime) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    BirthClock clock;
    clock.clockTime = clockTime;
    // Text starting with a digit, sign or point is taken as a longitude and anything else as a
    // place name; empty text fills neither.
    const bool number = !text.empty() && (text.front() == '-' || text.front() == '+' || text.front() == '.' ||
                                          (text.front() >= '0' && text.front() <= '9'));
    (number ? clock.longitude : clock.place) = std::string(text);
    return clock;
}

namespace {

// A place of the list by its name (Simplified or Traditional characters), or the message.
Birthplace placeNamed(std::string_view name, std::string_view who) {
    // The name is compared after simplifiedEntry, and the list's own spelling is returned, so a
    // Traditional entry comes back as the list writes it.
    const std::string simplified = simplifiedEntry(name);
    for (const Place& p : BirthPlaces())
        if (p.name == simplified)
            return Birthplace{std::string(p.name), p.longitude};
    throw InputError(std::string(who) + "出生地“" + shownInput(name) +
                     "”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）");
}

// A typed longitude in degrees east, or the message.
Birthplace longitudeTyped(std::string_view text, std::string_view who) {
    const std::optional<double> longitude = parseDegrees(text);
    // The range is inclusive: −180 and 180 are both accepted.
    if (!longitude || *longitude < -180 || *longitude > 180)
        throw InputError(std::string(who) + "出生地经度“" + shownInput(text) +
                         "”无效，应为 -180 至 180 的度数（东经为正），如 87.6");
    return Birthplace{{}, *longitude};
}

} // namespace

// birthplaceEntry fills at most one of the two fields, so at most one branch runs.
std::optional<Birthplace> birthplaceOf(std::string_view text, std::string_view who) {
    const BirthClock entry = birthplaceEntry(text);
    if (!entry.place.empty())
        return placeNamed(entry.place, who);
    if (!entry.longitude.empty())
        return longitudeTyped(entry.longitude, who);
    return std::nullopt;
}

std::optional<Birthplace> birthplaceOf(const BirthClock& how, std::string_view who) {
    // A form with both a place and a longitude filled in is refused rather than one being picked.
    if (!how.place.empty() && !how.longitude.empty())
        throw InputError(std::string(who) + "出生地与经度只能填一项");
    if (!how.place.empty())
        return placeNamed(how.place, who);
    if (!how.longitude.empty())
        return longitudeTyped(how.longitude, who);
    return std::nullopt;
}

SolarLine solarTimeAt(const Moment& standard, const Birthplace& place, std::string_view who) {
    // A listed place shows its name with the degrees in brackets; a typed longitude shows the
    // degrees alone.
    const std::string where =
        place.name.empty() ? degreesText(place.longitude) : place.name + "（" + degreesText(place.longitude) + "）";
    const SolarTime t = ApparentSolarTime(standard, place.longitude);
    return {t.solar, std::string(who) + "出生时刻按真太阳时计算：出生地" + where + "，北京时间" +
                         chineseText(standard) + "，经度时差" + spanText(static_cast<double>(t.longitudeShift)) +
                         "，均时差" + spanText(t.equationOfTime) + "，所用时刻为真太阳时" + chineseText(t.solar) +
                         "。"};
}

BirthMomentUsed MomentUsed(const Moment& entered, const BirthClock& how, std::string_view who) {
    // Starts from the entry. A failure is written to `error` and returned at once, with the moment
    // as far as it got.
    BirthMomentUsed used{entered, {}, {}, {}};
    if (how.clockTime) {
        ClockReading r = ReadClockTime(entered, who);
        if (!r.error.empty()) {
            used.error = std::move(r.error);
            return used;
        }
        used.moment = r.standard;
        if (!r.note.empty())
            used.warnings.push_back(std::move(r.note));
    } else if (auto warning = SummerTimeWarning(entered, who)) {
        used.warnings.push_back(std::move(*warning));
        used.summerTime = true;
    }
    if (how.solar()) {
        std::optional<Birthplace> place;
        try {
            place = birthplaceOf(how, who);
        } catch (const InputError& e) {
            used.error = e.what();
            return used;
        }
        // True solar time is applied after any clock conversion, so a summer reading is first
        // moved back an hour.
        SolarLine line = solarTimeAt(used.moment, *place, who);
        used.solarLine = std::move(line.text);
        used.moment = line.solar;
    }
    // As in resolveBirth, the warnings belong to the final moment, the one the pillars are
    // computed on.
    for (std::string& warning : BoundaryWarnings(used.moment, who))
        used.warnings.push_back(std::move(warning));
    return used;
}

} // namespace xichen::calendar
