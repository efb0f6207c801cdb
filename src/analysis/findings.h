// The rule catalogue: every rule once, with its findings row, its column in the picked-day list, the
// points a hit costs in the day scan, its test and its sentences. The detailed and quick analyses, the
// findings table, the scan's columns and its score are all read from it.
#pragma once

#include "analysis/records.h"
#include "analysis/rules.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace xichen::analysis {

/// What a rule's test says of one day: whether the day hits the rule (a 凶 row in the findings, points
/// off in the day scan) and the verdict of the rule's cell in the picked-day list (nullopt: none written);
/// in the 结婚月 column the cell names the bride's category of the month.
struct DayVerdict {
    bool hit = false;
    std::optional<Verdict> cell;
    std::optional<MonthCategory> month;
};

/// A cell of the picked-day list: the rule that wrote it, its verdict, and in the 结婚月 column the bride's
/// category of the month.
struct ScanCell {
    RuleId rule = RuleId::GroomForbiddenYear;
    Verdict verdict = Verdict::Good;
    std::optional<MonthCategory> month;
    friend bool operator==(const ScanCell&, const ScanCell&) = default;
};

/// The cell as the list writes it: the month's category in the 结婚月 column (大利月, 小利月, 妨翁姑月,
/// 妨父母月, 妨新郎月, 妨新娘月), 黄道日 or 黑道日 in the 黄道吉日 column, else the verdict's text.
std::string_view cellText(const ScanCell& cell);

/// A column of the picked-day list: its index (-1 for a rule without one), title and width in pixels.
/// Several rules may share a column; the last one with a text fills it.
struct ScanColumn {
    int index = -1;
    std::string_view title;
    int width = 0;
};

/// What a rule's test reads of the day besides the couple, so that a scan may reuse its verdict for
/// every day that agrees on it.
enum class Reads {
    Day,                   // anything
    YearAnimal,            // the animal of the year number
    MonthName,             // the month name
    Branches,              // the branches of the month and the day pillars
    DayPillar,             // the day pillar
    DayBranch,             // the day pillar's branch
    TermMonthAndDayPillar, // the month name of the term walk and the day pillar
};

/// What a rule needs of the couple besides their births.
enum class Needs { Births, FatherAnimal, MotherAnimal };

/// One rule of the catalogue.
struct RuleEntry {
    RuleId id;
    std::string_view row; // the findings row's 分析项目, and the rule's name in a scan's list of rules hit
    ScanColumn column;
    int points = 0;     // what a hit costs in the day scan
    bool quick = false; // part of the quick analysis
    DayVerdict (*test)(const CoupleContext& c, const DayContext& d);
    /// The finding of the day (its item and `bad` are set from the entry and the test); nullopt when the
    /// rule writes no row that day.
    std::optional<RuleFinding> (*finding)(const CoupleContext& c, const DayContext& d, bool hit);
    /// Whether the rule judges a day 吉 or 凶; false for the rules that never hit (the 大利月 and 小利月
    /// note, the bonus days 天帝日 and 天后日).
    bool judges = true;
    Reads reads = Reads::Day;
    /// The entry of the couple the rule needs beyond their births; without it (不详) the rule is not judged.
    Needs needs = Needs::Births;
};

/// Whether the couple's entries let the rule judge at all: false when it reads a parent's animal that is
/// 不详. A rule not judged writes 未判 in its row and cell, is no hit and costs no points.
bool judgedFor(const RuleEntry& rule, const CoupleContext& c);

/// The 39 rules in the order of the findings table.
std::span<const RuleEntry> ruleCatalogue();

/// The rule's findings row (分析项目), as a scan's list of rules hit names it.
std::string_view ruleRow(RuleId rule);

/// Which rules an analysis runs: all 39, or the 15 of the quick form.
enum class Catalogue { Detailed, Quick };

/// Runs the catalogue over the couple and the day, in catalogue order; 37 to 39 findings for the
/// detailed form, 14 or 15 for the quick one.
std::vector<RuleFinding> runCatalogue(Catalogue catalogue, const CoupleContext& c, const DayContext& d);

} // namespace xichen::analysis
