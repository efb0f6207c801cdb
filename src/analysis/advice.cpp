/*
 * Builds wedding-day advice from five fixed tables keyed by branch groups. The year branch picks
 * the 上下车 direction and the escorts' 三相, the bride's branch picks the bed direction and the
 * attendants' signs, and the day branch picks the 吉时. weddingDayAdvice looks up all five rows
 * first and writes nothing unless each is found. It then lays out report sentences and one or two
 * summary strings, whose order and padding depend on the form. closingLines adds the bride's great
 * and minor favourable months.
 */
#include "analysis/advice.h"

#include "analysis/lookup.h"
#include "analysis/rules.h"
#include "calendar/vocabulary.h"

namespace xichen::analysis {
namespace {

// Each report sentence ends with a blank line in CRLF form.
constexpr std::string_view kLineEnd = "\r\n\r\n";

// clang-format off

// 上下车(轿)方向 by the year branch's season: report sentence, and the direction of the summary piece.
struct CarRow { std::string_view branches, report, direction; };
constexpr CarRow kCar[] = {
    {"寅卯辰", "上下车(轿)方向：向西", "向西"},
    {"巳午未", "上下车轿方向：向北", "向北"},
    {"申酉戌", "上下车轿方向：向东", "向东"},
    {"亥子丑", "上下车(轿)方向：向南", "向南"},
};

// 安床坐帐方向 by the bride's year branch: report sentence and summary piece.
struct BedRow { std::string_view branches, report, summary; };
constexpr BedRow kBed[] = {
    {"寅卯辰", "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北。", "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐南向北；"},
    {"巳午未", "东房北间，西房南间，新娘坐床方向坐西向东。", "安床坐帐方向：东房北间，西房南间，新娘坐床方向坐西向东；"},
    {"申酉戌", "北房西间，南房东间，新娘坐床方向坐北向南。", "安床坐帐方向：北房西间，南房东间，新娘坐床方向坐北向南；"},
    {"亥子丑", "东房北间，西房南间，新娘坐床方向坐东向西。", "安床坐帐方向：东房北间，西房南间，新娘坐床方向坐东向西；"},
};

// 娶送女客忌三相 by the year branch's triad.
struct EscortRow { std::string_view branches, report; };
constexpr EscortRow kEscorts[] = {
    {"申子辰", "娶送女客忌三相：蛇，鸡，牛"},
    {"巳酉丑", "娶送女客忌三相：虎，马，狗"},
    {"寅午戌", "娶送女客忌三相：猪，兔，羊"},
    {"亥卯未", "娶送女客忌三相：龙，鼠，猴"},
};

// 吉时 by the day branch.
struct LuckyRow { std::string_view branches, report; };
constexpr LuckyRow kLucky[] = {
    {"子午", "本日吉时是：子时，丑时，卯时，午时，申时，酉时"},
    {"丑未", "本日吉时是：寅时，卯时，巳时，申时，戌时，亥时"},
    {"寅申", "本日吉时是：子时，丑时，辰时，巳时，未时，戌时"},
    {"卯酉", "本日吉时是：子时，寅时，卯时，午时，未时，酉时"},
    {"辰戌", "本日吉时是：寅时，辰时，巳时，申时，酉时，亥时"},
    {"巳亥", "本日吉时是：丑时，辰时，午时，未时，戌时，亥时"},
};

// 伴郎伴娘 by the bride's year branch's triad: report heading, summary pieces of each form.
struct AttendantRow { std::string_view branches, heading, detailed, quick; };
constexpr AttendantRow kAttendants[] = {
    {"寅午戌", "伴郎伴娘属相忌亥卯未", "伴郎伴娘忌属相：属猪、属兔、属羊。", "伴郎伴娘忌属相：猪、兔、羊。"},
    {"亥卯未", "伴娘属相忌申子辰", "伴郎伴娘忌属相：属龙、属鼠、属猴。", "伴郎伴娘忌属相：龙、鼠、猴。"},
    {"申子辰", "伴娘属相忌巳酉丑", "伴郎伴娘忌属相：属蛇、属鸡、属牛。", "伴郎伴娘忌属相：蛇、鸡、牛。"},
    {"巳酉丑", "伴娘属相忌寅午戌", "伴郎伴娘忌属相：属虎、属马、属狗。", "伴郎伴娘忌属相：虎、马、狗。"},
};

// clang-format on

// The row whose branch group holds the branch; every table covers the twelve branches once.
template <typename Row, std::size_t N> const Row* rowOf(const Row (&rows)[N], std::string_view branch) {
    // An empty branch gives no row instead of being looked up among the groups.
    if (branch.empty())
        return nullptr;
    // The first row whose branch text contains the branch is returned; 辰 finds 寅卯辰.
    for (const Row& row : rows)
        if (contains(row.branches, branch))
            return &row;
    return nullptr;
}

// The branch opposite (六冲) the given one: 子 for 午, 申 for 寅.
std::string_view oppositeBranch(std::string_view branch) {
    // Branch numbers run 1 子 to 12 亥, and adding 5, taking the remainder by 12 and adding 1 moves
    // six places. 午 is 7 and gives 1, 子; 寅 is 3 and gives 9, 申. Text that is not a branch gives
    // empty.
    const auto b = calendar::Branch::fromText(branch);
    return b ? calendar::Branch((b->number() + 5) % 12 + 1).name() : std::string_view{};
}

void sentence(std::string& report, std::string_view text) {
    report += text;
    report += kLineEnd;
}

} // namespace

WeddingDayAdvice weddingDayAdvice(AdviceForm form, std::string_view yearBranch, std::string_view brideBranch,
                                  std::string_view dayBranch) {
    const CarRow* car = rowOf(kCar, yearBranch);
    const BedRow* bed = rowOf(kBed, brideBranch);
    const EscortRow* escort = rowOf(kEscorts, yearBranch);
    const LuckyRow* lucky = rowOf(kLucky, dayBranch);
    const AttendantRow* attendants = rowOf(kAttendants, brideBranch);
    WeddingDayAdvice out;
    // A branch that is empty or found in no group leaves the whole advice empty.
    if (!car || !bed || !escort || !lucky || !attendants)
        return out;

    const bool quick = form == AdviceForm::Quick;
    // The trailing spaces pad the summary pieces: 19 and 13 in the detailed form, one in the quick
    // form.
    const std::string carPiece =
        "上下车(轿)方向：" + std::string(car->direction) + "；" + std::string(quick ? 1 : 19, ' ');
    const std::string escortPiece = std::string(escort->report) + "；" + std::string(quick ? 1 : 13, ' ');
    const std::string luckyPiece = std::string(lucky->report) + "；";
    std::string attendantLine(attendants->heading);
    // The heading is followed by the branch opposite the bride's, so a bride of 寅 gets 申.
    attendantLine += oppositeBranch(brideBranch);

    sentence(out.report, car->report);
    sentence(out.report, bed->report);
    sentence(out.report, escort->report);
    // The quick form puts the attendants before 吉时 and splits the summary, with car and bed in
    // summary2 and escorts, attendants and 吉时 in summary. The detailed form puts everything in
    // summary and ends with the attendants' line, which has no line end.
    if (quick) {
        sentence(out.report, attendantLine);
        sentence(out.report, lucky->report);
        out.summary2 = carPiece + std::string(bed->summary) + "\r\n";
        out.summary = escortPiece + std::string(attendants->quick) + " " + luckyPiece + "\r\n";
    } else {
        sentence(out.report, lucky->report);
        sentence(out.report, attendantLine);
        out.summary = carPiece + std::string(bed->summary) + "\r\n" + escortPiece + luckyPiece + "\r\n" +
                      std::string(attendants->detailed);
    }
    return out;
}

// Each line ends with the same blank-line ending that the report sentences use.
std::string closingLines(std::string_view brideAnimal) {
    std::string out = "新娘结婚的大利月为";
    out += monthCategoryValue(brideAnimal, MonthCategory::GreatFavour);
    out += kLineEnd;
    out += "新娘结婚的小利月为";
    out += monthCategoryValue(brideAnimal, MonthCategory::MinorFavour);
    out += kLineEnd;
    return out;
}

} // namespace xichen::analysis
