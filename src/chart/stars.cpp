/*
 * Builds the 神煞 report: it holds the star tables and test lists, matches them against a chart and
 * writes the hits as text. Each StarRule pairs a space-separated table with tests whose StarKey
 * joins the texts of chart positions. starHits first checks the rule's StarCondition against the
 * year pillar and sex. It then adds one StarHit for each test whose key is a table entry, settling
 * which paragraph number goes with it. starsText runs starHits over the auspicious list and then
 * the harmful list, and writes every hit as a heading, an optional paragraph with its tail, and a
 * blank line.
 */
#include "chart/stars.h"

#include "calendar/text_lookup.h"
#include "chart/chart_texts.h"

namespace xichen::chart {
namespace {

using enum Position;
// Short aliases keep the test tables compact: S marks a stem position, B a branch position and P a
// whole pillar, each prefixed by Y, M, D or H for year, month, day or hour.
constexpr Position YS = YearStem, MS = MonthStem, DS = DayStem, HS = HourStem;
constexpr Position YB = YearBranch, MB = MonthBranch, DB = DayBranch, HB = HourBranch;
constexpr Position YP = YearPillar, MP = MonthPillar, DP = DayPillar, HP = HourPillar;

// clang-format off
// 桃花 (咸池): 申子辰 in 酉, 寅午戌 in 卯, 巳酉丑 in 午, 亥卯未 in 子.
constexpr std::string_view kPeachBlossom = "申酉 子酉 辰酉 巳午 酉午 丑午 寅卯 午卯 戌卯 亥子 卯子 未子";
// Both rule lists use this table: under 红颜煞 in kAuspicious and under 红艳煞 in kHarmful, each with
// its own tests.
constexpr std::string_view kRedFace = "甲午 乙申 丙寅 丁未 戊辰 己辰 庚戌 辛酉 壬子 癸申";
// 正丁二申宫, 三壬四辛同, 五亥六甲上, 七癸八寅逢, 九丙十居乙, 子己丑庚中.
constexpr std::string_view kHeavenlyVirtue = "寅丁 卯申 辰壬 巳辛 午亥 未申 申癸 酉寅 戌丙 亥乙 子己 丑庚";
// 寅午戌月在丙, 申子辰月在壬, 亥卯未月在甲, 巳酉丑月在庚.
constexpr std::string_view kMonthlyVirtue = "寅丙 卯甲 辰壬 巳庚 午丙 未甲 申壬 酉庚 戌丙 亥甲 子壬 丑庚";
// 甲乙巳午报君知, 丙戊申宫丁己鸡, 庚猪辛鼠壬逢虎, 癸人见卯入云梯.
constexpr std::string_view kLiterary = "甲巳 乙午 丙申 丁酉 戊申 己酉 庚亥 辛子 壬寅 癸卯";
// 甲戊庚牛羊, 乙己鼠猴乡, 丙丁猪鸡位, 壬癸兔蛇藏, 六辛逢马虎.
constexpr std::string_view kNobleman =
    "甲丑 甲未 乙子 乙申 丙亥 丙酉 丁亥 丁酉 戊丑 戊未 己子 己申 庚丑 庚未 辛午 辛寅 壬卯 壬巳 癸卯 癸巳";
constexpr std::string_view kHeavenlyKitchen = "甲巳 乙午 丙巳 丁午 戊申 庚亥 辛子 壬寅 癸卯";
constexpr std::string_view kGreatUltimate =
    "甲子 甲午 乙子 乙午 丙酉 丙卯 丁酉 丁卯 戊辰 戊戌 戊丑 戊未 庚寅 庚卯 辛寅 辛卯 壬巳 壬申 癸巳 癸申";
// Several stems have two entries here, so a key hits if it matches either one.
constexpr std::string_view kLuckyStar = "甲寅 甲子 乙丑 乙亥 丙子 丙寅 丁亥 丁酉 戊申 己未 庚午 辛巳 壬辰 癸丑";
constexpr std::string_view kGoldenCarriage = "甲辰 乙巳 丙未 丁申 戊未 己申 庚戌 辛亥 壬丑 癸寅";
// 甲禄在寅, 乙禄在卯, 丙戊禄在巳, 丁己禄在午, 庚禄在申, 辛禄在酉, 壬禄在亥, 癸禄在子.
constexpr std::string_view kStemSalary = "甲寅 乙卯 丙巳 戊巳 丁午 己午 庚申 辛酉 壬亥 癸子";
// 春戊寅, 夏甲午, 秋戊申, 冬甲子.
constexpr std::string_view kHeavenlyPardon =
    "寅戊寅 卯戊寅 辰戊寅 巳甲午 午甲午 未甲午 申戊申 酉戊申 戌戊申 亥甲子 子甲子 丑甲子";
// 将星: the middle branch of each three-branch frame.
constexpr std::string_view kGeneralStar = "寅午 午午 戌午 申子 子子 辰子 巳酉 酉酉 丑酉 亥卯 卯卯 未卯";
// 华盖: the tomb branch of each frame.
constexpr std::string_view kCanopy = "寅戌 午戌 戌戌 申辰 子辰 辰辰 巳丑 酉丑 丑丑 亥未 卯未 未未";
// 驿马: 申子辰马在寅, 寅午戌马在申, 巳酉丑马在亥, 亥卯未马在巳.
constexpr std::string_view kPostHorse = "寅申 午申 戌申 申寅 子寅 辰寅 巳亥 酉亥 丑亥 亥巳 卯巳 未巳";
// Tested with the day stem followed by the day branch, so it hits only for these four day pillars.
constexpr std::string_view kKuiGang = "戊戌 壬辰 庚戌 庚辰";
// 天医: the branch before the month branch.
constexpr std::string_view kHeavenlyDoctor = "寅丑 卯寅 辰卯 巳辰 午巳 未午 申未 酉申 戌酉 亥戌 子亥 丑子";
// Also keyed by the day pillar itself; 庚 appears twice, so 庚戌 and 庚寅 both hit.
constexpr std::string_view kTenSpirits = "甲辰 乙亥 丙辰 丁酉 戊午 庚戌 庚寅 辛亥 壬寅 癸未";
// Entries are three characters, a stem followed by a pillar, because the keys join the day stem
// with the text of a whole pillar position.
constexpr std::string_view kStudyHall = "甲己亥 乙己亥 丙丙寅 丁丙寅 戊戊申 己戊申 庚辛巳 辛辛巳 壬甲申 癸甲申";
constexpr std::string_view kRedPhoenix = "子卯 丑寅 寅丑 卯子 辰亥 巳戌 午酉 未申 申未 酉午 戌巳 亥辰";
constexpr std::string_view kHeavenlyJoy = "子酉 丑申 寅未 卯午 辰巳 巳辰 午卯 未寅 申丑 酉子 戌亥 亥戌";
// 羊刃: the branch after the stem's 禄 (the yin stems' before it).
constexpr std::string_view kGoatBlade = "甲卯 乙寅 丙午 丁巳 戊午 己巳 庚酉 辛申 壬子 癸亥";
// 劫煞: 申子辰见巳, 亥卯未见申, 寅午戌见亥, 巳酉丑见寅.
constexpr std::string_view kRobbery = "寅亥 午亥 戌亥 亥申 卯申 未申 申巳 子巳 辰巳 巳寅 酉寅 丑寅";
constexpr std::string_view kDisaster = "子午 丑卯 寅子 卯酉 辰午 巳卯 午子 未酉 申午 酉卯 戌子 亥酉";
// 亡神: 申子辰见亥, 亥卯未见寅, 寅午戌见巳, 巳酉丑见申.
constexpr std::string_view kLostSpirit = "巳申 酉申 丑申 寅巳 午巳 戌巳 申亥 子亥 辰亥 亥寅 卯寅 未寅";
// 亥子丑人见寅为孤见戌为寡, 寅卯辰人见巳为孤见丑为寡, 巳午未人见申为孤见辰为寡, 申酉戌人见亥为孤见未为寡.
constexpr std::string_view kLonelyStar = "亥寅 子寅 丑寅 寅巳 卯巳 辰巳 巳申 午申 未申 申亥 酉亥 戌亥";
constexpr std::string_view kWidowStar = "亥戌 子戌 丑戌 寅丑 卯丑 辰丑 巳辰 午辰 未辰 申未 酉未 戌未";
constexpr std::string_view kYuanChenA = "子未 丑申 寅酉 卯戌 辰亥 巳子 午丑 未寅 申卯 酉辰 戌巳 亥午";
constexpr std::string_view kYuanChenB = "子巳 丑午 寅未 卯申 辰酉 巳戌 午亥 未子 申丑 酉寅 戌卯 亥辰";
// Keyed by the month stem followed by a branch, as kFlowingHazeTests shows.
constexpr std::string_view kFlowingHaze = "甲酉 乙戌 丙未 丁申 戊巳 己午 庚辰 辛卯 壬亥 癸寅";
// Entries are single branches, matched by one-position keys; whether they run at all depends on
// the TianLuo condition in kHarmful.
constexpr std::string_view kHeavenNet = "戌 亥";
constexpr std::string_view kEarthNet = "辰 巳";
constexpr std::string_view kMourningCloth = "子酉 丑戌 寅亥 卯子 辰丑 巳寅 午卯 未辰 申巳 酉午 戌未 亥申";
constexpr std::string_view kMourningHead = "子辰 丑卯 寅寅 卯丑 辰子 巳亥 午戌 未酉 申申 酉未 戌午 亥巳";
constexpr std::string_view kFuneralGate = "子寅 丑卯 寅辰 卯巳 辰午 巳未 午申 未酉 申戌 酉亥 戌子 亥丑";
constexpr std::string_view kCondolence = "子戌 丑亥 寅子 卯丑 辰寅 巳卯 午辰 未巳 申午 酉未 戌申 亥酉";
// Entries are four characters, the year pillar followed by the day pillar, matching the two-pillar
// key of kTenEvilsTests.
constexpr std::string_view kTenEvils = "庚戌甲辰 辛亥乙巳 壬寅丙申 癸巳丁亥 甲戌庚辰 甲辰戊戌 乙亥辛巳 乙未己丑 丙寅壬申 丁巳癸亥";
constexpr std::string_view kCornerSeparation = "子寅 丑卯 寅辰 卯巳 辰午 巳未 午申 未酉 申戌 酉亥 戌子 亥丑";

// 红颜煞 and 红艳煞 pair a stem with a branch: the day stem is tested with the hour branch.
constexpr StarTest kPeachInsideBare[] = {{{DB, YB}, "命犯墙里桃花。"}, {{DB, MB}, "命犯墙里桃花。"}};
constexpr StarTest kPeachOutsideBare[] = {
    {{YB, DB}, "命犯墙外桃花。"}, {{YB, HB}, "命犯墙外桃花。"}, {{DB, HB}, "命犯墙外桃花。"}};
constexpr StarTest kRedFaceTests[] = {{{DS, HB}, "命犯红颜煞。"}};
// Tests run and report in this order; the key puts the month branch first, so 寅 month with day
// stem 丁 reads 寅丁 and hits with the first, distinct heading.
constexpr StarTest kHeavenlyVirtueTests[] = {
    {{MB, DS}, "天德贵人。(日干天德更吉)"}, {{MB, DB}, "天德贵人。"}, {{MB, HS}, "天德贵人。"},
    {{MB, HB}, "天德贵人。"}, {{MB, MS}, "天德贵人。"}, {{MB, YB}, "天德贵人。"}, {{MB, YS}, "天德贵人。"}};
constexpr StarTest kMonthlyVirtueTests[] = {{{MB, DS}, "月德贵人。"}, {{MB, HS}, "月德贵人。"}};
constexpr StarTest kLiteraryTests[] = {
    {{YS, DB}, "文昌贵人。最佳"}, {{YS, MB}, "文昌贵人。"}, {{YS, HB}, "文昌贵人。"},
    {{DS, DB}, "文昌贵人。（日柱文昌最佳）"}, {{DS, MB}, "文昌贵人。月柱文昌"}, {{DS, HB}, "文昌贵人。时柱文昌"}};
constexpr StarTest kNoblemanTests[] = {
    {{DS, HB}, "天乙贵人。"}, {{DS, DB}, "天乙贵人。"}, {{DS, MB}, "天乙贵人。"}, {{DS, YB}, "天乙贵人。"}};
// The table "甲戊庚" holds no spaces and so is one entry: the year, month and day stems must read
// exactly 甲, 戊, 庚 in that order.
constexpr StarTest kHeavenlyMarvelTests[] = {{{YS, MS, DS}, "天上三奇贵人。"}};
constexpr StarTest kEarthlyMarvelTests[] = {{{YS, MS, DS}, "地下三奇贵人。"}};
constexpr StarTest kHumanMarvelTests[] = {{{YS, MS, DS}, "人中三奇贵人。"}};
constexpr StarTest kHeavenlyKitchenTests[] = {{{DS, DB}, "天厨贵人。"}};
constexpr StarTest kGreatUltimateTests[] = {{{DS, HB}, "太极贵人。"}};
constexpr StarTest kLuckyStarTests[] = {
    {{DS, YB}, "福星贵人。"}, {{DS, MB}, "福星贵人。"}, {{DS, DB}, "福星贵人。"}, {{DS, HB}, "福星贵人。"}};
constexpr StarTest kGoldenCarriageTests[] = {
    {{DS, YB}, "金舆。"}, {{DS, MB}, "金舆。"}, {{DS, DB}, "金舆。"}, {{DS, HB}, "金舆。"},
    {{YS, YB}, "金舆。"}, {{YS, MB}, "金舆。"}, {{YS, DB}, "金舆。"}, {{YS, HB}, "金舆。"}};
constexpr StarTest kStemSalaryTests[] = {
    {{DS, YB}, "十干禄。"}, {{DS, MB}, "十干禄。"}, {{DS, DB}, "十干禄。"}, {{DS, HB}, "十干禄。"}};
// Three positions give keys such as 寅戊寅: a 寅 month on a 戊寅 day hits.
constexpr StarTest kHeavenlyPardonTests[] = {{{MB, DS, DB}, "天赦星。"}};
constexpr StarTest kGeneralStarTests[] = {
    {{YB, MB}, "将星。"}, {{YB, DB}, "将星。"}, {{YB, HB}, "将星。"},
    {{DB, YB}, "将星。"}, {{DB, MB}, "将星。"}, {{DB, HB}, "将星。"}};
constexpr StarTest kCanopyTests[] = {
    {{YB, MB}, "华盖星。"}, {{YB, DB}, "华盖星。(日柱华盖)"}, {{YB, HB}, "华盖星。"}};
constexpr StarTest kPostHorseTests[] = {
    {{YB, MB}, "驿马星。"}, {{YB, DB}, "驿马星。"}, {{YB, HB}, "驿马星。"},
    {{DB, MB}, "驿马星。"}, {{DB, YB}, "驿马星。"}, {{DB, HB}, "驿马星。"}};
constexpr StarTest kKuiGangTests[] = {{{DS, DB}, "魁罡贵人。"}};
constexpr StarTest kHeavenlyDoctorTests[] = {{{MB, YB}, "天医星。"}, {{MB, DB}, "天医星。"}, {{MB, HB}, "天医星。"}};
constexpr StarTest kTenSpiritsTests[] = {{{DS, DB}, "十灵日出生。"}};
constexpr StarTest kStudyHallTests[] = {
    {{DS, YP}, "学堂词馆。"}, {{DS, MP}, "学堂词馆。"}, {{DS, DP}, "学堂词馆。"}, {{DS, HP}, "学堂词馆。"}};
constexpr StarTest kRedPhoenixTests[] = {{{YB, MB}, "红鸾。"}, {{YB, DB}, "红鸾。"}, {{YB, HB}, "红鸾。"}};
constexpr StarTest kHeavenlyJoyTests[] = {{{YB, MB}, "天喜。"}, {{YB, DB}, "天喜。"}, {{YB, HB}, "天喜。"}};

// Only the day-branch test carries a tail; it keeps -1, so it takes the rule's paragraph 21 and
// then adds its sentence, while the other tests default to -1 and print paragraph 21 alone.
constexpr StarTest kGoatBladeTests[] = {
    {{DS, YB}, "年上羊刃。(祖业必破)"}, {{DS, MB}, "月上羊刃。"},
    {{DS, DB}, "日上羊刃。", -1, "如羊刃在日支，离婚率最高，需解。"}, {{DS, HB}, "时上羊刃。"}};
constexpr StarTest kRobberyTests[] = {
    {{DB, YB}, "命犯劫煞。"}, {{DB, MB}, "命犯劫煞。"}, {{DB, HB}, "命犯劫煞。"},
    {{YB, MB}, "命犯劫煞。"}, {{YB, DB}, "命犯劫煞。"}, {{YB, HB}, "命犯劫煞。"}};
constexpr StarTest kDisasterTests[] = {{{YB, MB}, "命犯灾煞。"}, {{YB, DB}, "命犯灾煞。"}, {{YB, HB}, "命犯灾煞。"}};
constexpr StarTest kRedBeautyTests[] = {{{DS, HB}, "命犯红艳煞。"}};
constexpr StarTest kLostSpiritTests[] = {{{DB, YB}, "命犯亡神。"}, {{DB, MB}, "命犯亡神。"}, {{DB, HB}, "命犯亡神。"}};
constexpr StarTest kLonelyStarTests[] = {{{YB, MB}, "命犯孤神。"}, {{YB, DB}, "命犯孤神。"}, {{YB, HB}, "命犯孤神。"}};
constexpr StarTest kWidowStarTests[] = {{{DB, YB}, "命犯寡宿。"}, {{DB, MB}, "命犯寡宿。"}, {{DB, HB}, "命犯寡宿。"}};
constexpr StarTest kYuanChenTests[] = {{{YB, MB}, "命犯元辰。"}, {{YB, DB}, "命犯元辰。"}, {{YB, HB}, "命犯元辰。"}};
// The first test overrides the paragraph with 30; the other three fall back to the rule's 31.
constexpr StarTest kFlowingHazeTests[] = {
    {{MS, YB}, "命犯流霞。", 30}, {{MS, MB}, "命犯流霞。"}, {{MS, DB}, "命犯流霞。"}, {{MS, HB}, "命犯流霞。"}};
constexpr StarTest kHeavenNetTests[] = {{{YB}, "命犯天罗。"}, {{MB}, "命犯天罗。"}, {{DB}, "命犯天罗。"}, {{HB}, "命犯天罗。"}};
constexpr StarTest kEarthNetTests[] = {{{YB}, "命犯地网。"}, {{MB}, "命犯地网。"}, {{DB}, "命犯地网。"}, {{HB}, "命犯地网。"}};
constexpr StarTest kMourningClothTests[] = {
    {{YB, MB}, "命犯批麻星。"}, {{YB, DB}, "命犯批麻星。"}, {{YB, HB}, "命犯批麻星。"}};
constexpr StarTest kMourningHeadTests[] = {
    {{YB, MB}, "命犯批头星。"}, {{YB, DB}, "命犯批头星。"}, {{YB, HB}, "命犯批头星。"}};
constexpr StarTest kFuneralGateTests[] = {
    {{YB, MB}, "命犯丧门星。"}, {{YB, DB}, "命犯丧门星。"}, {{YB, HB}, "命犯丧门星。"}};
constexpr StarTest kCondolenceTests[] = {
    {{YB, MB}, "命犯吊客星。"}, {{YB, DB}, "命犯吊客星。"}, {{YB, HB}, "命犯吊客星。"}};
constexpr StarTest kTenEvilsTests[] = {{{YP, DP}, "命犯十恶大败。"}};
constexpr StarTest kCornerSeparationTests[] = {{{DB, HB}, "命犯隔角煞。"}};

// This order is the report order. Paragraph numbers go to starParagraph, and 0 writes the heading
// alone. The two peach blossoms appear here with 0 and again in kHarmful with 24 and 25, so a hit
// prints its heading in both sections but its paragraph only in the harmful one. The three marvels
// share paragraph 5.
constexpr StarRule kAuspicious[] = {
    {"墙里桃花", kPeachBlossom, kPeachInsideBare, 0},
    {"墙外桃花", kPeachBlossom, kPeachOutsideBare, 0},
    {"红颜煞", kRedFace, kRedFaceTests, 0},
    {"天德贵人", kHeavenlyVirtue, kHeavenlyVirtueTests, 1},
    {"月德贵人", kMonthlyVirtue, kMonthlyVirtueTests, 2},
    {"文昌贵人", kLiterary, kLiteraryTests, 3},
    {"天乙贵人", kNobleman, kNoblemanTests, 4},
    {"天上三奇", "甲戊庚", kHeavenlyMarvelTests, 5},
    {"地下三奇", "乙丙丁", kEarthlyMarvelTests, 5},
    {"人中三奇", "壬癸辛", kHumanMarvelTests, 5},
    {"天厨贵人", kHeavenlyKitchen, kHeavenlyKitchenTests, 6},
    {"太极贵人", kGreatUltimate, kGreatUltimateTests, 7},
    {"福星贵人", kLuckyStar, kLuckyStarTests, 8},
    {"金舆贵人", kGoldenCarriage, kGoldenCarriageTests, 9},
    {"十干禄", kStemSalary, kStemSalaryTests, 10},
    {"天赦星", kHeavenlyPardon, kHeavenlyPardonTests, 11},
    {"将星", kGeneralStar, kGeneralStarTests, 12},
    {"华盖星", kCanopy, kCanopyTests, 13},
    {"驿马星", kPostHorse, kPostHorseTests, 14},
    {"魁罡贵人", kKuiGang, kKuiGangTests, 15},
    {"天医星", kHeavenlyDoctor, kHeavenlyDoctorTests, 16},
    {"十灵日", kTenSpirits, kTenSpiritsTests, 17},
    {"学堂词馆", kStudyHall, kStudyHallTests, 18},
    {"红鸾", kRedPhoenix, kRedPhoenixTests, 19},
    {"天喜", kHeavenlyJoy, kHeavenlyJoyTests, 20},
};

// The two 元辰 rules have opposite conditions, so for any chart exactly one of them runs, and both
// use kYuanChenTests. 天罗 (火) and 地网 (水 or 土) never run together and share paragraph 32, as do 孤神
// and 寡宿 with 28.
constexpr StarRule kHarmful[] = {
    {"羊刃", kGoatBlade, kGoatBladeTests, 21},
    {"劫煞", kRobbery, kRobberyTests, 22},
    {"灾煞", kDisaster, kDisasterTests, 23},
    {"墙里桃花", kPeachBlossom, kPeachInsideBare, 24},
    {"墙外桃花", kPeachBlossom, kPeachOutsideBare, 25},
    {"红艳煞", kRedFace, kRedBeautyTests, 26},
    {"亡神", kLostSpirit, kLostSpiritTests, 27},
    {"孤神", kLonelyStar, kLonelyStarTests, 28},
    {"寡宿", kWidowStar, kWidowStarTests, 28},
    {"元辰", kYuanChenA, kYuanChenTests, 29, StarCondition::YuanChenA},
    {"元辰", kYuanChenB, kYuanChenTests, 29, StarCondition::YuanChenB},
    {"流霞", kFlowingHaze, kFlowingHazeTests, 31},
    {"天罗", kHeavenNet, kHeavenNetTests, 32, StarCondition::TianLuo},
    {"地网", kEarthNet, kEarthNetTests, 32, StarCondition::DiWang},
    {"批麻星", kMourningCloth, kMourningClothTests, 33},
    {"批头星", kMourningHead, kMourningHeadTests, 33},
    {"丧门星", kFuneralGate, kFuneralGateTests, 34},
    {"吊客星", kCondolence, kCondolenceTests, 34},
    {"十恶大败", kTenEvils, kTenEvilsTests, 35},
    {"隔角煞", kCornerSeparation, kCornerSeparationTests, 36},
};
// clang-format on

bool applies(StarCondition condition, const BirthChart& chart, Sex sex) {
    // All three values are worked out for every condition, Always included.
    const bool yangYear = chart.year().stem().yang();
    const std::string_view sound = chart.year().soundElement();
    // Takes the last three bytes, which is the final character in UTF-8 text, and compares it with
    // a single element character below.
    const std::string_view last = sound.substr(sound.size() - 3);
    switch (condition) {
    case StarCondition::Always:
        return true;
    case StarCondition::YuanChenA:
        // A yang-year man gives true == true, and a yin-year woman gives false == false; both pick
        // the A table. The opposite pairings pick B.
        return yangYear == (sex == Sex::Male);
    case StarCondition::YuanChenB:
        return yangYear != (sex == Sex::Male);
    case StarCondition::TianLuo:
        return last == "火";
    case StarCondition::DiWang:
        return last == "水" || last == "土";
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

} // namespace

// Joins the position texts in key order; length stops the loop, so a one-position key reads only
// its first slot even though all three hold the same position.
std::string StarKey::text(const BirthChart& chart) const {
    std::string key;
    for (int i = 0; i < length; ++i)
        key += chart.text(positions[static_cast<std::size_t>(i)]);
    return key;
}

std::span<const StarRule> auspiciousStars() {
    return kAuspicious;
}

std::span<const StarRule> harmfulStars() {
    return kHarmful;
}

// A rule whose condition fails adds nothing. Otherwise each of its tests is checked on its own, so
// one star can add several hits.
std::vector<StarHit> starHits(std::span<const StarRule> stars, const BirthChart& chart, Sex sex) {
    std::vector<StarHit> hits;
    for (const StarRule& star : stars) {
        if (!applies(star.condition, chart, sex))
            continue;
        for (const StarTest& test : star.tests)
            if (calendar::contains(star.table, test.key.text(chart)))
                hits.push_back({test.heading, test.paragraph < 0 ? star.paragraph : test.paragraph, test.tail});
    }
    return hits;
}

std::string starsText(const BirthChart& chart, Sex sex) {
    // Writes heading and CRLF; only a nonzero paragraph adds the paragraph text, the tail and a
    // CRLF; every hit ends with a blank line.
    const auto write = [](std::string& text, const std::vector<StarHit>& hits) {
        for (const StarHit& hit : hits) {
            text += hit.heading;
            text += "\r\n";
            if (hit.paragraph != 0) {
                text += starParagraph(hit.paragraph);
                text += hit.tail;
                text += "\r\n";
            }
            text += "\r\n";
        }
    };
    // An empty hit list still leaves the banner and the 凶煞分析 heading in place.
    std::string text = "\r\n---------------------------★-★-★---吉神分析---★-★-★---------------------------\r\n\r\n";
    write(text, starHits(auspiciousStars(), chart, sex));
    text += "凶煞分析 -------------------------------------------------\r\n\r\n";
    write(text, starHits(harmfulStars(), chart, sex));
    return text;
}

} // namespace xichen::chart
