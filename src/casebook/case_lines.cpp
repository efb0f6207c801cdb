/*
 * Turns a case into one line of JSON and a line back into a case. caseLine writes every field, the
 * history included, in a fixed key order. caseOfLine checks only types and shapes; it fills text
 * fields that older lines lack with defaults and stops at the first bad field with a CaseBookError
 * that names it. Value ranges and UTF-8 are left to checkCase, so a line is fully vetted only when
 * both have run.
 */
#include "casebook/case_lines.h"

#include "calendar/input_error.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace xichen::casebook {
namespace {

using Json = nlohmann::ordered_json;

Json birthJson(const calendar::Birth& b) {
    Json j;
    // Only these two words are written, and they are the only two that birthOf accepts.
    j["calendar"] = b.kind == calendar::CalendarKind::Lunar ? "lunar" : "gregorian";
    j["year"] = b.year;
    j["month"] = b.month;
    j["day"] = b.day;
    j["leapMonth"] = b.leapMonth;
    j["hour"] = b.hour;
    j["minute"] = b.minute;
    j["second"] = b.second;
    // A missing place is written as null, not left out, because birthOf requires the key to be
    // present.
    if (b.place)
        j["place"] = Json{{"name", b.place->name}, {"longitude", b.place->longitude}};
    else
        j["place"] = nullptr;
    j["clockTime"] = b.clockTime;
    return j;
}

Json animalJson(const std::optional<calendar::Branch>& b) {
    // The animal is written as its text, which animalOf matches back against kAnimalText.
    return b ? Json(std::string(b->animal())) : Json(nullptr);
}

// The message quotes the whole field path, such as "groom.place.longitude", so a user can find the
// value in the line.
[[noreturn]] void bad(std::string_view field, std::string_view problem) {
    throw CaseBookError("字段 \"" + std::string(field) + "\" " + std::string(problem));
}

const Json& member(const Json& object, std::string_view key, std::string_view field) {
    const auto it = object.find(key);
    if (it == object.end())
        bad(field, "缺少");
    return *it;
}

int integerOf(const Json& object, std::string_view key, std::string_view field) {
    const Json& v = member(object, key, field);
    // Only JSON integers within ±1,000,000 are accepted, so get<int> cannot overflow; 2.0 parses
    // as a float and is refused, as is 10000000.
    if (!v.is_number_integer() || v.get<std::int64_t>() < -1000000 || v.get<std::int64_t>() > 1000000)
        bad(field, "应为整数");
    return v.get<int>();
}

bool boolOf(const Json& object, std::string_view key, std::string_view field) {
    const Json& v = member(object, key, field);
    if (!v.is_boolean())
        bad(field, "应为 true 或 false");
    return v.get<bool>();
}

// A text field; `fallback` when the field is absent (a line of an older program), none: required.
std::string textOf(const Json& object, std::string_view key, std::string_view field,
                   std::optional<std::string_view> fallback = std::nullopt) {
    // The fallback covers only a missing key: a key that is present with a non-string value, null
    // included, is still refused.
    const auto it = object.find(key);
    if (it == object.end()) {
        if (fallback)
            return std::string(*fallback);
        bad(field, "缺少");
    }
    if (!it->is_string())
        bad(field, "应为文字");
    return it->get<std::string>();
}

calendar::Birth birthOf(const Json& object, std::string_view key) {
    const std::string who(key);
    const Json& j = member(object, key, who);
    if (!j.is_object())
        bad(who, "应为对象");
    calendar::Birth b;
    const std::string kind = textOf(j, "calendar", who + ".calendar");
    if (kind != "gregorian" && kind != "lunar")
        bad(who + ".calendar", "应为 \"gregorian\" 或 \"lunar\"");
    b.kind = kind == "lunar" ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian;
    b.year = integerOf(j, "year", who + ".year");
    b.month = integerOf(j, "month", who + ".month");
    b.day = integerOf(j, "day", who + ".day");
    b.leapMonth = boolOf(j, "leapMonth", who + ".leapMonth");
    b.hour = integerOf(j, "hour", who + ".hour");
    b.minute = integerOf(j, "minute", who + ".minute");
    b.second = j.contains("second") ? integerOf(j, "second", who + ".second") : 0; // older lines: to the minute
    // The place key is required, but its value may be null.
    const Json& place = member(j, "place", who + ".place");
    if (!place.is_null()) {
        if (!place.is_object())
            bad(who + ".place", "应为对象或 null");
        // Any JSON number is taken here, float or integer; the range is checked later in
        // checkBirth.
        const Json& longitude = member(place, "longitude", who + ".place.longitude");
        if (!longitude.is_number())
            bad(who + ".place.longitude", "应为数");
        b.place = calendar::Birthplace{textOf(place, "name", who + ".place.name"), longitude.get<double>()};
    }
    b.clockTime = boolOf(j, "clockTime", who + ".clockTime");
    return b;
}

std::optional<calendar::Branch> animalOf(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        bad(key, "应为属相或 null");
    const std::string text = it->get<std::string>();
    const std::size_t at = calendar::kAnimalText.find(text);
    // Each animal is one 3-byte UTF-8 character in kAnimalText, so a match must be exactly 3 bytes
    // at an offset divisible by 3. For example, a match at offset 6 gives Branch(3).
    if (text.size() != 3 || at == std::string_view::npos || at % 3 != 0)
        bad(key, "应为 " + std::string(calendar::kAnimalText) + " 之一或 null");
    return calendar::Branch(static_cast<int>(at / 3) + 1);
}

// The bounds are per field, not per month: a Gregorian day up to 31 passes for any month, and a
// lunar day up to 30 passes.
void checkBirth(const calendar::Birth& b, std::string_view who) {
    const std::string w(who);
    const bool lunar = b.kind == calendar::CalendarKind::Lunar;
    if (b.year < 1 || b.year > 9999)
        bad(w + ".year", "超出范围");
    if (b.month < 1 || b.month > 12)
        bad(w + ".month", "应在 1 至 12 之间");
    if (b.day < 1 || b.day > (lunar ? 30 : 31))
        bad(w + ".day", lunar ? "应在 1 至 30 之间" : "应在 1 至 31 之间");
    if (b.leapMonth && !lunar)
        bad(w + ".leapMonth", "只用于农历日期");
    if (b.hour < 0 || b.hour > 23)
        bad(w + ".hour", "应在 0 至 23 之间");
    if (b.minute < 0 || b.minute > 59)
        bad(w + ".minute", "应在 0 至 59 之间");
    if (b.second < 0 || b.second > 59)
        bad(w + ".second", "应在 0 至 59 之间");
    // isfinite comes first because NaN compares false with > and would otherwise pass the range
    // check.
    if (b.place && (!std::isfinite(b.place->longitude) || std::abs(b.place->longitude) > 180))
        bad(w + ".place.longitude", "应在 -180 至 180 之间");
    if (b.place && !calendar::isValidUtf8(b.place->name))
        bad(w + ".place.name", "不是 UTF-8 文字");
}

} // namespace

// Missing values (deleted, score, place, animals) are written as null; caseOfLine reads null and
// an absent key the same way.
std::string caseLine(const Case& c) {
    Json j;
    j["id"] = c.id;
    j["status"] = statusText(c.status);
    j["groomName"] = c.couple.groomName;
    j["brideName"] = c.couple.brideName;
    j["groom"] = birthJson(c.couple.groom);
    j["bride"] = birthJson(c.couple.bride);
    j["father"] = animalJson(c.couple.parents.father);
    j["mother"] = animalJson(c.couple.parents.mother);
    j["contact"] = c.contact;
    j["notes"] = c.notes;
    j["chosenDay"] = c.chosenDay;
    j["created"] = c.created;
    j["updated"] = c.updated;
    j["deleted"] = c.deleted ? Json(*c.deleted) : Json(nullptr);
    Json history = Json::array();
    for (const HistoryEntry& e : c.history) {
        Json h;
        h["kind"] = kindKey(e.kind);
        h["made"] = e.made;
        h["subject"] = e.subject;
        h["verdict"] = e.verdict;
        h["score"] = e.score ? Json(*e.score) : Json(nullptr);
        history.push_back(std::move(h));
    }
    j["history"] = std::move(history);
    // Texts that are not UTF-8 are written with U+FFFD rather than refused: an export never fails halfway.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Case caseOfLine(std::string_view line) {
    Json j;
    try {
        j = Json::parse(line.begin(), line.end());
    } catch (const Json::parse_error& e) {
        // e.byte is the offset in the line where parsing failed, so the message points near the
        // fault.
        throw CaseBookError("不是有效的 JSON（第 " + std::to_string(e.byte) + " 个字节附近）");
    }
    if (!j.is_object())
        throw CaseBookError("应为一个 JSON 对象");
    Case c;
    // Without an id the case keeps 0; a negative or non-integer id is refused.
    if (j.contains("id")) {
        const Json& id = j["id"];
        if (!id.is_number_integer() || id.get<std::int64_t>() < 0)
            bad("id", "应为非负整数");
        c.id = id.get<std::int64_t>();
    }
    // A line without a status becomes Consulting. Its text still goes through statusOfText, like
    // any other status.
    const std::string status = textOf(j, "status", "status", statusText(CaseStatus::Consulting));
    const std::optional<CaseStatus> known = statusOfText(status);
    if (!known)
        bad("status", "应为 " + std::string(statusChoices()) + " 之一");
    c.status = *known;
    c.couple.groomName = textOf(j, "groomName", "groomName", "");
    c.couple.brideName = textOf(j, "brideName", "brideName", "");
    c.couple.groom = birthOf(j, "groom");
    c.couple.bride = birthOf(j, "bride");
    c.couple.parents.father = animalOf(j, "father");
    c.couple.parents.mother = animalOf(j, "mother");
    c.contact = textOf(j, "contact", "contact", "");
    c.notes = textOf(j, "notes", "notes", "");
    c.chosenDay = textOf(j, "chosenDay", "chosenDay", "");
    c.created = textOf(j, "created", "created", "");
    // When updated is missing it takes the value of created, so a line with only a created time
    // gets two equal times.
    c.updated = textOf(j, "updated", "updated", c.created);
    // A deleted value that is absent or null leaves the case kept; a string places it in the 回收站
    // with that time.
    if (j.contains("deleted") && !j["deleted"].is_null())
        c.deleted = textOf(j, "deleted", "deleted");
    if (j.contains("history")) {
        const Json& history = j["history"];
        if (!history.is_array())
            bad("history", "应为数组");
        for (std::size_t i = 0; i < history.size(); ++i) {
            const std::string field = "history[" + std::to_string(i) + "]";
            const Json& h = history[i];
            if (!h.is_object())
                bad(field, "应为对象");
            HistoryEntry e;
            const std::string kind = textOf(h, "kind", field + ".kind");
            const std::optional<HistoryKind> k = kindOfKey(kind);
            if (!k)
                bad(field + ".kind", "应为 analysis、scan、comparison 或 chosen");
            e.kind = *k;
            e.made = textOf(h, "made", field + ".made");
            e.subject = textOf(h, "subject", field + ".subject", "");
            e.verdict = textOf(h, "verdict", field + ".verdict", "");
            // A score that is null or absent means no score; a present score is held to
            // integerOf's integer range.
            if (h.contains("score") && !h["score"].is_null()) {
                e.score = integerOf(h, "score", field + ".score");
            }
            c.history.push_back(std::move(e));
        }
    }
    return c;
}

// It throws on the first problem, checking both births first and then these five texts; the
// status, history and times are not examined here.
void checkCase(const Case& c) {
    checkBirth(c.couple.groom, "groom");
    checkBirth(c.couple.bride, "bride");
    // The entries hold references into c, so the array is valid only during this call.
    const struct {
        std::string_view field;
        const std::string& text;
    } texts[] = {{"groomName", c.couple.groomName},
                 {"brideName", c.couple.brideName},
                 {"contact", c.contact},
                 {"notes", c.notes},
                 {"chosenDay", c.chosenDay}};
    for (const auto& t : texts)
        if (!calendar::isValidUtf8(t.text))
            bad(t.field, "不是 UTF-8 文字");
}

} // namespace xichen::casebook
