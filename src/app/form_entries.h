// The window's form read into the typed records the core takes: each field's text as its control holds
// it, read once by the calendar module's value readers (which word the messages), the field named here.
// The form's own habits stay in this reader: any calendar-kind text other than the page's Gregorian one
// (公历(阳历); 公历（阳历） on the 合婚 page) is a lunar date, a lunar month may be "闰4", an empty animal is
// 不详, and a score limit that is no number counts as 0.
#pragma once

#include "analysis/records.h"
#include "calendar/birth.h"
#include "matching/compatibility_report.h"

#include <string>
#include <string_view>

namespace xichen::app {

/// One person's birth as a page's controls hold it.
struct BirthEntries {
    std::string calendarKind; // 合婚男公农历1 …
    std::string year;
    std::string month; // a lunar month may be "闰4"
    std::string day;
    std::string hour;
    std::string minute;
    std::string place; // 出生地: a place of the list or a longitude; empty: none
};

/// The couple's entries on the analysis page.
struct CoupleEntries {
    std::string groomName;
    std::string brideName;
    BirthEntries groom;
    BirthEntries bride;
    std::string fatherAnimal; // 男父属相
    std::string motherAnimal; // 男母属相
    bool clockTime = false;   // 夏令时选择框1: both births are clock times
};

/// A date with the text of its calendar-kind list (结婚年, 结婚月, 结婚日, 合婚男公农历3).
struct DateEntries {
    std::string calendarKind;
    std::string year;
    std::string month;
    std::string day;
};

/// One birth: every number a whole number ("新郎出生时间的分钟“x”不是数字"), the birthplace a place of the
/// list or a longitude. `who` names the person ("新郎"). Throws calendar::InputError.
calendar::Birth readBirth(const BirthEntries& entries, bool clockTime, std::string_view who);

/// The couple: the groom's parents' animals first, then the groom's and the bride's births; names as typed.
/// Throws calendar::InputError with the first field that cannot be read.
calendar::Couple readCouple(const CoupleEntries& entries);

/// The wedding date as entered ("结婚日期的月份“x”不是数字"). Throws calendar::InputError.
analysis::WeddingDay readWeddingDay(const DateEntries& entries);

/// The score limit of 显示分数界线; a text that is no number counts as 0.
int readScoreLimit(std::string_view text);

/// One partner of the 合婚 page in that page's words ("男方的出生分钟“x”不是数字"): its calendar-kind list
/// writes 公历（阳历） with full-width brackets (any other text is lunar), a lunar month may be "闰4" (or "閏4").
/// `who` is "男方" or "女方"; the name is kept as typed. Throws calendar::InputError; whether the numbers name
/// a moment is the report's to judge.
matching::Partner readPartner(std::string_view who, const std::string& name, const BirthEntries& entries,
                              bool clockTime);

} // namespace xichen::app
