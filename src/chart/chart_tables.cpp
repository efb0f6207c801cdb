/*
 * Looks up the constant chart tables. The branch-indexed rows are reached by branch number, while
 * the month, element-group and label rows are found by a linear search on a key. A text lookup
 * returns empty, or nullopt for an element, when its text is not in the table.
 */
#include "chart/chart_tables.h"

#include <cassert>

namespace xichen::chart {

Element controllerOf(Element e) {
    // 火克金, 金克木, 土克水, 水克火, 木克土.
    switch (e) {
    case Element::Metal:
        return Element::Fire;
    case Element::Wood:
        return Element::Metal;
    case Element::Water:
        return Element::Earth;
    case Element::Fire:
        return Element::Water;
    case Element::Earth:
        return Element::Wood;
    }
    // Returned only for a value outside the five enumerators.
    return Element::Metal;
}

std::optional<Element> elementOfText(std::string_view oneChar) {
    for (Element e : kElementOrder)
        if (calendar::name(e) == oneChar)
            return e;
    return std::nullopt;
}

const BranchRow& StemBranchTable::branchRow(Branch b) {
    assert(b.ok());
    // The row index is number() - 1, so kBranches must keep the branch order that starts at 子.
    return kBranches[b.number() - 1];
}

Stem StemBranchTable::mainHiddenStem(Branch b) {
    // The first hidden stem is one three-byte UTF-8 character; for example, "己 癸 辛" gives "己".
    return *Stem::fromText(hiddenStems(b).substr(0, 3));
}

int StemBranchTable::elementWeight(Branch b, Element e) {
    for (const ElementShare& share : branchRow(b).weights)
        if (share.percent != 0 && share.element == e)
            return share.percent;
    return 0;
}

float StemBranchTable::monthCoefficient(Branch month, Element e) {
    for (const MonthCoefficientRow& row : kMonthCoefficients) {
        // The month rows start at 寅, so they are matched by branch name and not by index.
        if (row.branch != month.name())
            continue;
        switch (e) {
        case Element::Wood:
            return row.wood;
        case Element::Fire:
            return row.fire;
        case Element::Earth:
            return row.earth;
        case Element::Metal:
            return row.metal;
        case Element::Water:
            return row.water;
        }
    }
    // Reached only when no row names the month branch.
    assert(false && "every branch has a row");
    return 1.0f;
}

const ElementGroupRow& StemBranchTable::elementGroups(Element dayElement) {
    for (const ElementGroupRow& row : kElementGroups)
        if (row.dayElement == dayElement)
            return row;
    assert(false && "every element has a row");
    return kElementGroups[0];
}

std::string_view TenGodTable::of(std::string_view dayStem, std::string_view otherStem) {
    const auto day = Stem::fromText(dayStem);
    const auto other = Stem::fromText(otherStem);
    if (!day || !other)
        return {};
    return of(*day, *other);
}

std::string_view StemBranchLabelTable::of(std::string_view stemOrBranch) {
    // Only an exact match of the whole text counts, so a two-character text gives an empty label.
    for (const Row& row : kRows)
        if (row.character == stemOrBranch)
            return row.label;
    return {};
}

} // namespace xichen::chart
