#include "chart/relations.h"

#include <array>
#include <string_view>

namespace xichen::chart {
namespace {

struct Relation {
    std::string_view members; // the stems or branches that must all occur
    std::string_view finding;
};

// clang-format off
// 三刑, 相刑, 自刑: tested in order, the last match stands. A doubled member asks for two occurrences.
constexpr std::array<Relation, 7> kPunishments{{
    {"寅巳申", " 寅巳申 三刑。"}, {"丑戌未", " 丑戌未 三刑。"}, {"子卯", " 子卯 相刑。"},
    {"辰辰", " 辰辰 自刑。"}, {"午午", " 午午 自刑。"}, {"酉酉", " 酉酉 自刑。"}, {"亥亥", " 亥亥 自刑。"},
}};
// 六冲 of the branches, 四冲 of the stems.
constexpr std::array<Relation, 6> kBranchClashes{{
    {"子午", " 子午 相冲。"}, {"丑未", " 丑未 相冲。"}, {"寅申", " 寅申 相冲。"},
    {"卯酉", " 卯酉 相冲。"}, {"辰戌", " 辰戌 相冲。"}, {"巳亥", " 巳亥 相冲。"},
}};
constexpr std::array<Relation, 4> kStemClashes{{
    {"甲庚", " 甲庚 相冲。"}, {"乙辛", " 乙辛 相冲。"}, {"丙壬", " 丙壬 相冲。"}, {"丁癸", " 丁癸 相冲。"},
}};
// 六合 of the branches, 五合 of the stems.
constexpr std::array<Relation, 6> kBranchCombinations{{
    {"子丑", " 子丑合化土。"}, {"寅亥", " 寅亥合化木。"}, {"卯戌", " 卯戌合化火。"},
    {"辰酉", " 辰酉合化金。"}, {"巳申", " 巳申合化水。"}, {"午未", " 午未合化火。"},
}};
constexpr std::array<Relation, 5> kStemCombinations{{
    {"甲己", " 甲己合化土。"}, {"乙庚", " 乙庚合化金。"}, {"丙辛", " 丙辛合化水。"},
    {"丁壬", " 丁壬合化木。"}, {"癸戊", " 癸戊合化火。"},
}};
// clang-format on

enum class Part { Stem, Branch };

std::string_view characterOf(const BirthChart& chart, std::size_t pillar, Part part) {
    return part == Part::Stem ? chart.pillars[pillar].stem().name() : chart.pillars[pillar].branch().name();
}

int occurrences(const BirthChart& chart, Part part, std::string_view character) {
    int count = 0;
    for (std::size_t i = 0; i < 4; ++i)
        count += characterOf(chart, i, part) == character;
    return count;
}

// Every member occurs among the chart's stems or branches, a member named n times at least n times.
bool occurs(const BirthChart& chart, Part part, std::string_view members) {
    for (std::size_t i = 0; i < members.size(); i += 3) {
        const std::string_view member = members.substr(i, 3);
        int wanted = 0;
        for (std::size_t j = 0; j < members.size(); j += 3)
            wanted += members.substr(j, 3) == member;
        if (occurrences(chart, part, member) < wanted)
            return false;
    }
    return true;
}

template <std::size_t N>
std::string lastFinding(const BirthChart& chart, Part part, const std::array<Relation, N>& table) {
    std::string_view finding;
    for (const Relation& relation : table)
        if (occurs(chart, part, relation.members))
            finding = relation.finding;
    if (finding.empty())
        return {};
    // The labels of the pillars, year to hour, whose stem or branch the finding names.
    constexpr std::array<std::string_view, 4> kStemLabels = {"年干", "月干", "日干", "时干"};
    constexpr std::array<std::string_view, 4> kBranchLabels = {"年支", "月支", "日支", "时支"};
    std::string text;
    for (std::size_t i = 0; i < 4; ++i)
        if (finding.find(characterOf(chart, i, part)) != std::string_view::npos)
            text += part == Part::Stem ? kStemLabels[i] : kBranchLabels[i];
    text += finding;
    return text;
}

} // namespace

std::string punishmentFinding(const BirthChart& chart) {
    return lastFinding(chart, Part::Branch, kPunishments);
}

std::string clashFinding(const BirthChart& chart) {
    return lastFinding(chart, Part::Branch, kBranchClashes) + lastFinding(chart, Part::Stem, kStemClashes);
}

std::string combinationFinding(const BirthChart& chart) {
    return lastFinding(chart, Part::Branch, kBranchCombinations) + lastFinding(chart, Part::Stem, kStemCombinations);
}

} // namespace xichen::chart
