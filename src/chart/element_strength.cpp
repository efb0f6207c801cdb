/*
 * Scores the five elements of a chart and derives the balance and useful elements from those
 * scores. weighElements adds 100 for each stem's element and each branch's table weights, then
 * scales every sum by the birth month's coefficient. It turns each sum into a percentage of the
 * truncated total and adds up the percentages of the day element's two groups. It then calls
 * rankElements and, only when the difference lies within ±10, chooseUsefulElements, which reads
 * the ranks just set. Element names are handled as 3-byte characters throughout, so every offset
 * and length below steps in threes.
 */
#include "chart/element_strength.h"

#include "chart/chart_numbers.h"

#include <cmath>

namespace xichen::chart {
namespace {

// Comparisons need a margin above this, so float rounding of the percentages is not mistaken for a
// real difference.
constexpr double kEpsilon = 1e-7;

std::size_t slot(Element e) {
    return static_cast<std::size_t>(e);
}

Element elementAt(std::string_view elements, std::size_t index) {
    // Groups hold element characters back to back, 3 bytes each, so index n starts at byte 3n.
    return *elementOfText(elements.substr(index * 3, 3));
}

bool holds(const std::string& elements, Element e) {
    return elements.find(calendar::name(e)) != std::string::npos;
}

} // namespace

std::string chooseUsefulElements(const ElementScores& s) {
    const auto pct = [&](Element e) { return static_cast<double>(s.of(e).percentage); };
    const auto whole = [&](Element e) { return static_cast<int>(std::trunc(pct(e))); };
    const Element same1 = elementAt(s.groups.sameKind, 0);
    const Element same2 = elementAt(s.groups.sameKind, 1); // the day-stem element itself
    // When the whole parts are equal, the second same-kind element is taken.
    const Element smallerSame = whole(same1) < whole(same2) ? same1 : same2;

    // 1. The weakest element with the second weakest, or with the weaker same-kind element.
    std::string useful(calendar::name(s.weakest));
    // When the weakest element already supports the day stem, its partner is the second weakest.
    // Otherwise a supporting element is added next to it.
    if (s.weakest == same1 || s.weakest == same2) {
        if (s.secondWeakest)
            useful += calendar::name(*s.secondWeakest);
    } else {
        useful += calendar::name(smallerSame);
    }

    // 2. Controllers of the over-strong elements.
    std::string controllers;
    for (Element e : kElementOrder) {
        const Element c = controllerOf(e);
        // Example: fire at 35% with its controller at 12% passes both tests (35 > 31, and 35 − 12
        // = 23 > 15), so the controller is appended.
        if (pct(e) - 31.0 > kEpsilon && pct(e) - pct(c) - 15.0 > kEpsilon)
            controllers += calendar::name(c);
    }
    const std::size_t count = calendar::charCount(controllers);
    // The controllers override step 1 only when none of them is the strongest element. With
    // exactly two, they stand alone; otherwise the first controller joins the first element from
    // step 1.
    if (count != 0 && !holds(controllers, s.strongest)) {
        if (count == 2)
            useful = controllers;
        else
            useful = useful.substr(0, 3) + controllers.substr(0, 3);
    }

    // 4. Exactly two elements.
    if (calendar::charCount(useful) < 2)
        useful += calendar::name(s.weakest);
    // With only one character so far, the append above doubles the weakest element. Longer results
    // keep only their first two characters (six bytes).
    useful = useful.substr(0, 6);

    // 5. Never the strongest element itself: its controller instead.
    const std::string_view strongest = calendar::name(s.strongest);
    // Each match is replaced in place, and the search resumes three bytes on, past the substituted
    // character.
    for (std::size_t at = useful.find(strongest); at != std::string::npos; at = useful.find(strongest, at + 3))
        useful.replace(at, 3, calendar::name(controllerOf(s.strongest)));

    // 6. At least one supporting element.
    if (!holds(useful, same1) && !holds(useful, same2))
        useful = std::string(calendar::name(smallerSame)) + useful.substr(useful.size() - 3);
    return useful;
}

void rankElements(ElementScores& s) {
    const auto pct = [&](Element e) { return static_cast<double>(s.of(e).percentage); };
    // The running bounds are whole numbers with the fraction dropped.
    int bound = static_cast<int>(std::trunc(pct(Element::Metal)));
    s.strongest = Element::Metal;
    for (Element e : kElementOrder) {
        // Example: metal at 22.5 sets the bound to 22, so wood at 22.3 still passes (0.3 > 1e-7)
        // and becomes strongest. Ties on the whole part therefore go to the later element that has
        // a fraction.
        if (e != Element::Metal && pct(e) - bound > kEpsilon) {
            s.strongest = e;
            bound = static_cast<int>(std::trunc(pct(e)));
        }
    }
    bound = static_cast<int>(std::trunc(pct(Element::Metal)));
    s.weakest = Element::Metal;
    for (Element e : kElementOrder) {
        // The weakest test runs the other way. Against metal at 18.7 (bound 18), an element at
        // 18.2 does not pass; only one below 18 does.
        if (e != Element::Metal && bound - pct(e) > kEpsilon) {
            s.weakest = e;
            bound = static_cast<int>(std::trunc(pct(e)));
        }
    }
    // Starting from 100 lets the first non-weakest element below 100 take the place, and later
    // elements can then undercut it.
    bound = 100;
    s.secondWeakest.reset();
    for (Element e : kElementOrder) {
        if (e != s.weakest && bound - pct(e) > kEpsilon) {
            s.secondWeakest = e;
            bound = static_cast<int>(std::trunc(pct(e)));
        }
    }
}

ElementScores weighElements(const BirthChart& chart) {
    ElementScores s;
    for (calendar::CyclePair pillar : chart.pillars)
        s.scores[slot(pillar.stem().element())].raw += 100.0f;
    for (calendar::CyclePair pillar : chart.pillars)
        for (Element e : kElementOrder)
            s.scores[slot(e)].raw += static_cast<float>(StemBranchTable::elementWeight(pillar.branch(), e));

    const Branch month = chart.month().branch();
    double sum = 0.0;
    for (Element e : kElementOrder) {
        ElementScore& score = s.scores[slot(e)];
        score.coefficient = StemBranchTable::monthCoefficient(month, e);
        score.weighted = static_cast<float>(static_cast<double>(score.raw) * static_cast<double>(score.coefficient));
        sum += static_cast<double>(score.weighted);
    }
    // The total drops its fraction before the division, so the five percentages can add up to
    // slightly more than 100.
    s.total = static_cast<int>(std::trunc(sum));
    for (ElementScore& score : s.scores)
        score.percentage = static_cast<float>(
            roundHalfAway(static_cast<double>(score.weighted) / static_cast<double>(s.total) * 100.0, 2));

    s.dayElement = chart.dayStem().element();
    s.groups = StemBranchTable::elementGroups(s.dayElement);
    const auto pct = [&](Element e) { return static_cast<double>(s.of(e).percentage); };
    // Each group sum is rounded to a whole number from the two-decimal percentages, and the
    // difference is taken between those rounded sums.
    s.sameKind =
        static_cast<int>(roundHalfAway(pct(elementAt(s.groups.sameKind, 0)) + pct(elementAt(s.groups.sameKind, 1)), 0));
    s.otherKind =
        static_cast<int>(roundHalfAway(pct(elementAt(s.groups.otherKind, 0)) + pct(elementAt(s.groups.otherKind, 1)) +
                                           pct(elementAt(s.groups.otherKind, 2)),
                                       0));
    s.difference = s.sameKind - s.otherKind;

    rankElements(s);
    // The ranks are set even for an unbalanced chart; only the useful elements depend on the
    // balance test.
    if (s.difference >= -10 && s.difference <= 10)
        s.usefulElements = chooseUsefulElements(s);
    return s;
}

std::string elementStrengthText(const ElementScores& s) {
    std::string text = "-------------------------★-★-★---五行份量分析---★-★-★-------------------------\r\n\r\n";
    text += "五行力量：";
    for (Element e : kElementOrder) {
        text += calendar::name(e);
        text += "=";
        text += scoreText(s.of(e).raw);
        text += e == Element::Earth ? "   \r\n\r\n" : "  ";
    }
    text += "五行比例：";
    for (Element e : kElementOrder) {
        text += calendar::name(e);
        text += "=";
        text += scoreText(s.of(e).percentage);
        text += "  ";
    }
    text += "\r\n\r\n日干五行属";
    text += calendar::name(s.dayElement);
    text += "\r\n\r\n同类";
    // The group strings are appended as they are, so their element characters print run together.
    text += s.groups.sameKind;
    text += "得分：" + std::to_string(s.sameKind) + "  异类";
    text += s.groups.otherKind;
    text += "得分：" + std::to_string(s.otherKind) + "  相差：" + std::to_string(s.difference);
    return text;
}

} // namespace xichen::chart
