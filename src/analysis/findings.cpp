/*
 * Holds the texts of the 39 wedding-day rules and the catalogue that runs them. Each RuleEntry
 * pairs a test, which gives a DayVerdict for the scan, with a builder that turns the test's hit
 * flag into a RuleFinding: the row's stars, result, verdict, remedy and explanation, and the
 * report sentences. runCatalogue walks kCatalogue in order, skipping rules left out of the quick
 * form and giving a 不详 row to any rule whose parent animal is unknown. Most builders go through
 * standard, which picks the hit or miss half of a StandardTexts; the rest assemble their rows by
 * hand. A static_assert keeps the catalogue in RuleId order, which ruleRow relies on.
 */
#include "analysis/findings.h"

#include "calendar/vocabulary.h"

#include <string>

namespace xichen::analysis {
namespace {

// Every sentence ends with two CRLF pairs, leaving a blank line before the next.
constexpr std::string_view kLineEnd = "\r\n\r\n";
constexpr Verdict kGood = Verdict::Good;
constexpr Verdict kBad = Verdict::Bad;
constexpr Verdict kEven = Verdict::Even;
// The remedy column of a standard rule that misses, and of the hand-built rows when their day is
// good.
constexpr std::string_view kNoRemedyNeeded = "大吉无需解";

/// The texts of a rule of the standard pattern: a hit is "凶" with the remedy note, a miss "吉" with
/// "大吉无需解". Report texts that are empty write no sentence.
struct StandardTexts {
    // The stars column, the same on hit and miss.
    std::string_view stars;
    std::string_view hitReport;
    std::string_view missReport;
    // Besides the row's result, the hit result of each month rule is the text cellText gives its
    // scan cell.
    std::string_view hitResult;
    // Shown only on a hit; a miss always shows kNoRemedyNeeded.
    std::string_view remedy;
    std::string_view hitExplanation;
    std::string_view missResult;
    std::string_view missExplanation;
};

// An empty sentence adds nothing, not even the blank line, which lets a rule stay silent on one
// side.
void appendSentence(RuleFinding& f, std::string_view sentence) {
    if (sentence.empty())
        return;
    f.reportLines += sentence;
    f.reportLines += kLineEnd;
}

// A hit is always Bad and a miss always Good. With kHarmsBride, for example, a hit writes its
// sentence and shows 妨新娘月, while a miss writes no sentence (its miss report is empty) yet still
// returns the row 不妨新娘月 with 大吉无需解.
RuleFinding standard(const StandardTexts& t, bool hit) {
    RuleFinding f;
    appendSentence(f, hit ? t.hitReport : t.missReport);
    f.stars = t.stars;
    f.result = hit ? t.hitResult : t.missResult;
    f.verdict = hit ? kBad : kGood;
    f.remedy = hit ? t.remedy : kNoRemedyNeeded;
    f.explanation = hit ? t.hitExplanation : t.missExplanation;
    return f;
}

// The row of a standard rule without its sentences (which the caller writes itself).
RuleFinding rowOnly(const StandardTexts& t, bool hit) {
    // Blanking both report texts on a copy leaves standard to fill the row while appendSentence
    // skips the empty sentences.
    StandardTexts quiet = t;
    quiet.hitReport = quiet.missReport = {};
    return standard(quiet, hit);
}

// clang-format off

// ---- Year and month rules ----

constexpr StandardTexts kGroomForbiddenYear{
    "★★★★",
    "是否新郎禁婚年：△是新郎禁婚年，不建议在这个年份结婚。", "是否新郎禁婚年：★不是新郎禁婚年，可以结婚。",
    "本年是新郎禁婚年", "新郎禁婚年无破解方法",
    "新郎禁婚年不宜娶亲，新郎禁婚年结婚，影响新郎身体健康，财运受阻，最好避之。",
    "本年非新郎禁婚年", "结婚年是婚姻大树的根，根旺则枝繁叶茂。"};
constexpr StandardTexts kBrideForbiddenYear{
    "★★★★",
    "是否新娘禁婚年：△是新娘禁婚年，不建议在这个年份结婚。", "是否新娘禁婚年：★不是新娘禁婚年，可以结婚。",
    "本年是新娘禁婚年", "新娘禁婚年无破解方法",
    "新娘禁婚年不宜出闺，新娘禁婚年结婚，影响新娘身体健康，生产不利，婚姻不稳，最好避之。",
    "本年非新娘禁婚年", "结婚年是婚姻大树的根，根旺则枝繁叶茂。"};
constexpr StandardTexts kHarmsParentsInLaw{
    "★★★",
    "是否妨翁姑月：△该月为妨翁姑月，不建议在这个月份结婚。", "是否妨翁姑月：★不妨翁姑，可以选本月结婚。",
    "妨翁姑月", "妨翁姑月可以破解，双击获取解煞方法",
    "妨（fang），就是伤害、妨害，不利，克制的意思，妨翁姑月结婚不利男方父母。",
    "不妨翁姑月", "妨翁姑就是不利新郎父母的意思。本月大吉不妨翁姑，结婚大吉。"};
constexpr StandardTexts kHarmsParents{
    "★★★",
    "是否妨父母月：△该月为妨父母月，不建议在这个月份结婚。", "是否妨父母月：★不妨父母，可以选本月结婚。",
    "妨父母月", "可以破解，双击获取解煞方法",
    "妨（fang），就是‘克’的意思，妨父母月结婚不利女方父母。",
    "不妨父母月", "妨父母就是不利新娘父母的意思。本月大吉不妨新娘父母，结婚大吉。"};
constexpr StandardTexts kHarmsGroom{
    "★★★★★",
    "是否妨新郎月：△该月为妨新郎月，禁止在这个月份结婚。", "是否妨新郎月：★该月不妨新郎，可以选本月结婚。",
    "妨新郎月", "妨新郎月可以破解，双击获取解煞方法",
    "妨夫主月结婚会影响新郎的健康、事业、家庭。结婚时要避开妨夫主月。",
    "不妨新郎月", "名词解释‘妨夫主月’就是不利新郎的月份，本月大吉不妨夫主，本月结婚大吉。"};
constexpr StandardTexts kHarmsBride{
    "★★★★★",
    "是否妨新娘月：△本月为妨新娘月，禁止在这个月份结婚。", "",
    "妨新娘月", "妨新娘月可以破解，双击获取解煞方法",
    "妨女身月是结婚选吉日中的重要一项，妨女身月结婚会对新娘不利，所以结婚一定要避开妨新娘月。",
    "不妨新娘月", "名词解释‘妨女身月’就是对新娘不利的月份，本月大吉不妨女身，本月结婚大吉。"};
// Besides its own row, these texts lend their stars to the 不详 row of the father's rule; kHeKui
// does the same for the mother's.
constexpr StandardTexts kTianGang{
    "★★★",
    "是否犯天罡日：△你选择的年份和新郎父亲的属相犯天罡，不建议在这个年份结婚。", "是否犯天罡日：★不犯天罡，可以结婚。",
    "天罡日", "天罡日可以破解，双击获取解煞方法", "结婚时最好避开天罡煞，天罡妨男方父亲。",
    "非天罡日", "结婚时最好避开天罡煞，天罡妨男方父亲。"};
constexpr StandardTexts kHeKui{
    "★★★",
    "是否犯河魁日：△你选择的年份和新郎母亲的属相犯河魁，不建议在这个年份结婚。", "是否犯河魁日：★不犯河魁，可以结婚。",
    "河魁日", "河魁日可以破解，双击获取解煞方法", "结婚时最好避开河魁，河魁妨男方母亲。",
    "非河魁日", "结婚时最好避开河魁，河魁妨男方母亲。"};

// ---- Day rules of the month and the lunar day ----

constexpr std::string_view kBuJiangExplanation =
    "阴阳将日也是结婚择吉的一项重要标准。书曰：阴将女死，阳将男亡；阴阳俱将，男女俱伤；阴阳不将，乃得其昌。";
constexpr StandardTexts kYinYangJiang{
    "★★★★★",
    "是否阴阳不将日：△该日为阴阳将日。结婚不可用。", "是否阴阳不将日：★该日为阴阳不将日。对结婚大利。",
    "本日是阴阳将日", "阴阳将日可以破解，双击获取解煞方法", kBuJiangExplanation,
    kBuJiangExplanation, kBuJiangExplanation};
constexpr std::string_view kMonthlyAversionExplanation =
    "月厌日亦称月厌大祸日，是忌嫁娶、出行、赴任、搬家等移动迁徙活动的凶日。尤其嫁娶择日首重月厌。";
// Both report texts are empty because monthlyAversionFinding writes its own two sentences.
constexpr StandardTexts kMonthlyAversion{
    "★★★", "", "",
    "本日是月厌日", "月厌日可以破解，双击获取解煞方法", kMonthlyAversionExplanation,
    "本日不是月厌日", kMonthlyAversionExplanation};
constexpr std::string_view kYangGongExplanation =
    "杨公十三忌自古以来即受到风水师的重视，杨公日忌不能被选来做为开张、动工、嫁娶、签订合同等等。";
// With both report texts empty, the rule adds a row but never a sentence to the report.
constexpr StandardTexts kYangGong{
    "★★★★★", "", "",
    "本日是杨公忌日", "杨公忌日可以破解，双击获取解煞方法", kYangGongExplanation,
    "本日非杨公忌日", kYangGongExplanation};
constexpr StandardTexts kSanNiangSha{
    "★★★★", "", "",
    "本日是三娘煞", "三娘煞可以破解，双击获取解煞方法", "三娘煞，忌婚姻嫁娶，用则婚姻不稳。",
    "本日非三娘煞", "三娘煞，忌婚姻嫁娶，用则婚姻不稳。"};
constexpr std::string_view kZhouTangExplanation =
    "周堂图全名为《嫁娶周堂图》，它是古代阴阳家在初婚男女办婚事前选择嫁娶吉日的主要理论依据。";
constexpr StandardTexts kZhouTang{
    "★★★★★",
    "是否符合周堂：△该日不符合周堂。对结婚不利。", "是否符合周堂：★该日符合周堂。对结婚大利。",
    "本日不符合周堂", "不符合周堂可以破解，双击获取解煞方法", kZhouTangExplanation,
    "本日符合周堂", kZhouTangExplanation};
constexpr StandardTexts kHongSha{
    "★★★★",
    "是否为红沙日：△本日为红沙日，忌嫁娶。", "是否为红沙日：★本日不是红沙日，可以结婚。",
    "本日为红沙日", "犯红沙可以破解，双击获取解煞方法", "红沙日忌嫁娶，诀曰:嫁娶犯红沙，一女嫁三家。",
    "本日不犯红沙", "红沙日忌嫁娶，诀曰:嫁娶犯红沙，一女嫁三家。"};
constexpr std::string_view kShouSiExplanation =
    "受死日就是不吉祥的日子,不宜诸吉事.不吉祥的日子,不适宜做吉祥喜庆的事情。";
constexpr StandardTexts kShouSi{
    "★★",
    "是否为受死日：△本日是受死日，结婚禁用。", "是否为受死日：★本日非受死日，结婚大吉。",
    "本日受死日", "受死日可以破解，双击获取解煞方法", kShouSiExplanation,
    "本日不是受死日", kShouSiExplanation};
constexpr std::string_view kSiJueExplanation =
    "立春木旺水绝，立夏火旺木绝，立秋金旺土绝，立冬水旺金绝。故先一日为绝也。";
// Only a hit writes a sentence; a miss shows the row alone. kSiLi below works the same way.
constexpr StandardTexts kSiJue{
    "★★★", "本日为四绝日：忌嫁娶", "",
    "本日是四绝日", "四绝日可以破解，双击获取解煞方法", kSiJueExplanation,
    "本日不是四绝日", kSiJueExplanation};
constexpr std::string_view kSiLiExplanation =
    "四离者，冬至前一日水离，夏至前一日火离，春分前一日阳体分而木亦离也，秋分前一日阴体分而金亦离也。故名曰四离。《玉门经》中说：离者，阴阳分至前一辰也。";
constexpr StandardTexts kSiLi{
    "★★★", "本日为四离日：忌嫁娶", "",
    "本日是四离日", "四离日可以破解，双击获取解煞方法", kSiLiExplanation,
    "本日不是四离日", kSiLiExplanation};
constexpr StandardTexts kTianGou{
    "★★",
    "是否为天狗日：△天狗日。忌嫁娶----天狗绝嗣，结婚勿用。", "是否为天狗日：★不是天狗日。可以结婚。",
    "本日是天狗日", "天狗日可以破解，双击获取解煞方法", "天狗日。忌嫁娶----天狗绝嗣，结婚勿用。",
    "本日不是天狗日", "天狗日。忌嫁娶----天狗绝嗣，结婚勿用。"};
constexpr StandardTexts kZhengSha{
    "★★",
    "是否为正煞日：△该日为正煞，结婚不可用，切戒。", "是否为正煞日：★不是正煞日，结婚可用。",
    "本日是正煞日", "正煞日可以破解，双击获取解煞方法", "正煞，凶星，正煞日诸事不宜。",
    "本日不是正煞日", "正煞，凶星，正煞日诸事不宜。"};

// ---- Day rules keyed by the couple ----

/// A clash star: the hit sentence names the day pillar between its two halves.
struct ClashStarTexts {
    // Its hitReport is empty; on a hit clashStarFinding writes hitBefore, the day pillar and
    // hitAfter instead.
    StandardTexts row;
    std::string_view hitBefore;
    std::string_view hitAfter;
};
// With a day pillar of 甲子 a hit writes 是否冲妻星：△新郎甲子日冲妻星，不利。
constexpr ClashStarTexts kWifeStar{
    {"★★★", "", "是否冲妻星：★新郎本日不冲妻星，结婚可用。",
     "本日冲妻星", "冲妻星可以破解，双击获取解煞方法", "冲妻星，不宜嫁娶。", "本日不冲妻星", "冲妻星，不宜嫁娶。"},
    "是否冲妻星：△新郎", "日冲妻星，不利。"};
constexpr ClashStarTexts kOfficialStar{
    {"★★★", "", "是否冲天官：★新郎本日不冲天官，结婚可用。",
     "本日冲天官", "冲天官可以破解，双击获取解煞方法", "冲天官，不宜嫁娶。", "本日不冲天官", "冲天官，不宜嫁娶。"},
    "是否冲天官：△新郎", "日冲天官，不利。"};
constexpr ClashStarTexts kHusbandStar{
    {"★★★", "", "是否冲夫星：★新娘本日不冲夫星，结婚可用。",
     "本日冲夫星", "冲夫星可以破解，双击获取解煞方法", "冲夫星，不宜嫁娶。", "本日不冲夫星", "冲夫星，不宜嫁娶。"},
    "是否冲夫星：△新娘", "日冲夫星，不利。"};
constexpr ClashStarTexts kHeirStar{
    {"★★★", "", "是否冲天嗣：★新娘本日不冲天嗣，结婚可用。",
     "本日冲天嗣", "冲天嗣可以破解，双击获取解煞方法", "冲天嗣，不宜嫁娶。", "本日不冲天嗣", "冲天嗣，不宜嫁娶。"},
    "是否冲天嗣：△新娘", "日冲天嗣，不利。"};

// The four relation rows below judge the day branch against the bride's year branch, in either
// order.
constexpr StandardTexts kClash{
    "★★★",
    "是否相冲：△本日与新娘八字相冲，不宜结婚。", "是否相冲：★本日与新娘八字不相冲，可以结婚。",
    "本日与新娘八字相冲", "相冲可以破解，咨询获取解煞方法", "结婚日不能与新娘八字相冲。",
    "本日与新娘八字不相冲", "结婚日不能与新娘八字相冲。"};
constexpr StandardTexts kPunishment{
    "★★★",
    "是否相刑：△本日与新娘八字相刑，不宜结婚。", "是否相刑：★本日与新娘八字不相刑，可以结婚。",
    "本日与新娘八字相刑", "相刑可以破解，咨询获取解煞方法", "结婚日不能与新娘八字相刑。",
    "本日与新娘八字不相刑", "结婚日不能与新娘八字相刑。"};
constexpr StandardTexts kHarm{
    "★★★",
    "是否相害：△本日与新娘八字相害，不宜结婚。", "是否相害：★本日与新娘八字不相害，可以结婚。",
    "本日与新娘八字相害", "可以破解，双击获取解煞方法", "结婚日不能与新娘八字相害。",
    "本日与新娘八字不相害", "结婚日不能与新娘八字相害。"};
constexpr StandardTexts kBreak{
    "★★★",
    "是否相破：△本日与新娘八字相破，不宜结婚。", "是否相破：★本日与新娘八字不相破，可以结婚。",
    "本日与新娘八字相破", "可以破解，双击获取解煞方法", "结婚日不能与新娘八字相破。",
    "本日与新娘八字不相破", "结婚日不能与新娘八字相破。"};
constexpr std::string_view kDangLiangExplanation =
    "犯当梁就是逢当梁星当值的日期，当梁星亦称当梁勾星，犯当梁勾绞，主自杀，不宜结婚。";
constexpr StandardTexts kDangLiang{
    "★★★", "△本日犯当梁，结婚不吉。", "",
    "本日犯当梁", "犯当梁可以破解，双击获取解煞方法", kDangLiangExplanation,
    "本日不犯当梁", kDangLiangExplanation};
constexpr StandardTexts kGouJiao{
    "★★★", "△本日犯勾绞，结婚不吉。", "",
    "本日犯勾绞", "犯勾绞可以破解，双击获取解煞方法", "当梁勾绞都是凶星，犯当梁勾绞，主自杀，不宜结婚。",
    "本日不犯勾绞", "当梁勾绞都是凶星，犯当梁勾绞，主自杀，不宜结婚。"};

// ---- Day rules of the day and the season ----

constexpr StandardTexts kSiBie{
    "★★★", "△本日为死别日，结婚不吉。", "",
    "本日是死别日", "死别日可以破解，双击获取解煞方法", "死别日，忌嫁娶。", "本日不是死别日", "死别日，忌嫁娶。"};
constexpr StandardTexts kSiJi{
    "★★★★", "△本日为四忌日，结婚不吉。", "",
    "本日是四忌日", "四忌日可以破解，双击获取解煞方法", "四忌日, 不宜嫁娶。", "本日不是四忌日", "四忌日, 不宜嫁娶。"};
constexpr StandardTexts kSiQiong{
    "★★★", "△本日为四穷日，结婚不吉。", "",
    "本日是四穷日", "四穷日可以破解，双击获取解煞方法", "四穷日,  不宜嫁娶。", "本日不是四穷日", "四穷日,  不宜嫁娶。"};
constexpr StandardTexts kYinChaYangCuo{
    "★★★★★", "△本日为阴差阳错日, 最好不要选本日举行婚礼。", "",
    "本日是阴差阳错日", "阴差阳错日可以破解，双击获取解煞方法",
    "本日为阴差阳错日, 最好不要选本日举行婚礼。阴差阳错日婚姻最不顺的一种星煞，切记避之。",
    "本日不是阴差阳错日",
    "阴差阳错的意思是有背男刚女柔的自然规律，气场不畅，造成夫妻矛盾不断，人遇之轻者吵闹，重者离婚。"};

// Shared by the 黄道 and day-officer rows when their day is black.
constexpr std::string_view kBlackDayRemedy = "黑道日可以破解，双击获取解煞方法";
constexpr std::string_view kOfficerVerse = "。建满平收黑，除危定执黄；成开皆可用，闭破不吉祥。黑中平不爱，黄中危不强。";

// clang-format on

// ---- Findings of the rules that do not follow the standard pattern alone ----

std::optional<RuleFinding> weddingMonth(std::optional<MonthCategory> category) {
    // 大利月 is tested before 小利月; a month in neither writes nothing.
    if (category != MonthCategory::GreatFavour && category != MonthCategory::MinorFavour)
        return std::nullopt;
    // Reached only for 大利月 or 小利月; an empty category was turned away above as a month in neither.
    const bool great = category == MonthCategory::GreatFavour;
    RuleFinding f;
    appendSentence(f, great ? "★你选择的月份是新娘结婚的大利月，结婚大吉。"
                            : "★你选择的月份是新娘结婚的小利月，结婚大吉。");
    f.stars = "★★★★";
    f.result = great ? "大利月" : "小利月";
    f.verdict = kGood;
    f.remedy = kNoRemedyNeeded;
    f.explanation = great ? "本月结婚大吉，家庭和睦，幸福美满。" : "本月结婚大吉，家庭和睦，婚姻美满。";
    return f;
}

RuleFinding monthlyAversionFinding(MonthlyAversion answer) {
    // The row follows the combined hit, and both sentences are always written, one on 月厌 and one
    // on 厌对, each saying yes or no on its own.
    RuleFinding f = rowOnly(kMonthlyAversion, answer.hit());
    appendSentence(f, answer.aversion ? "是否为月厌日：△本日是月厌日，结婚禁用。"
                                      : "是否为月厌日：★本日非月厌日，结婚可用。");
    appendSentence(f, answer.opposite ? "是否为厌对日：△本日是厌对日，结婚禁用。"
                                      : "是否为厌对日：★本日非厌对日，结婚可用。");
    return f;
}

RuleFinding tianGouFinding(SometimesRule answer) {
    // Outside 七 and 冬 the rule writes no sentence and is not hit, but keeps its row.
    return answer.applies ? standard(kTianGou, answer.hit) : rowOnly(kTianGou, false);
}

RuleFinding zhengShaFinding(const ZhengSha& answer) {
    // One sentence per check, up to count, each the hit or miss report of kZhengSha by its own
    // result, while the row follows the combined hit.
    RuleFinding f = rowOnly(kZhengSha, answer.hit());
    for (int i = 0; i < answer.count; ++i)
        appendSentence(f, answer.checks[i] ? kZhengSha.hitReport : kZhengSha.missReport);
    return f;
}

RuleFinding clashStarFinding(const ClashStarTexts& t, bool hit, std::string_view dayPillar) {
    // The standard part writes the miss sentence; the hit sentence is built here, since it names
    // the day pillar.
    RuleFinding f = standard(t.row, hit);
    if (hit) {
        std::string sentence(t.hitBefore);
        (sentence += dayPillar) += t.hitAfter;
        appendSentence(f, sentence);
    }
    return f;
}

/// A bonus day (天帝日, 天后日): "吉" when the day is one, "平" (never bad) when it is not.
struct BonusTexts {
    std::string_view report;
    std::string_view yesResult;
    std::string_view noResult;
    std::string_view good; // remedy column when it is one, and the explanation
};
// The good text fills both the remedy column of a yes and the explanation on either outcome.
constexpr BonusTexts kTianDi{"★本日为天帝日，结婚大吉。", "本日是天帝日", "本日非天帝日", "天帝日结婚大吉"};
constexpr BonusTexts kTianHou{"★本日为天后日，结婚大吉。", "本日是天后日", "本日非天后日", "天后日结婚大吉"};

// A day that is not one writes no sentence and shows verdict 平, with 平 again in the remedy column,
// so it never counts as bad.
RuleFinding bonusFinding(const BonusTexts& t, bool yes) {
    RuleFinding f;
    if (yes)
        appendSentence(f, t.report);
    f.stars = "★";
    f.result = yes ? t.yesResult : t.noResult;
    f.verdict = yes ? kGood : kEven;
    f.remedy = yes ? t.good : verdictText(kEven);
    f.explanation = t.good;
    return f;
}

RuleFinding fiveSeparationFinding(std::string_view kind) {
    RuleFinding f;
    // An empty kind means the day is no 五离日; otherwise the kind is named in the sentence and the
    // result, e.g. kind K writes △本日为K，结婚不吉。 and shows 本日是K.
    const bool hit = !kind.empty();
    if (hit)
        appendSentence(f, "△本日为" + std::string(kind) + "，结婚不吉。");
    f.stars = "★★★";
    f.result = hit ? "本日是" + std::string(kind) : "本日不是五离日";
    f.verdict = hit ? kBad : kGood;
    f.remedy = hit ? "五离日可以破解，双击获取解煞方法" : kNoRemedyNeeded;
    f.explanation = "五离日，忌嫁娶。";
    return f;
}

// Yellow with star N gives 本日是黄道吉日，结婚大吉，当值星宿：N; otherwise the 黑道日 opening is used with the same
// tail.
std::string pathSentence(bool yellow, std::string_view name) {
    std::string s(yellow ? "本日是黄道吉日，结婚大吉" : "本日是黑道日，结婚不吉");
    (s += "，当值星宿：") += name;
    return s;
}

// A sentence is written on either outcome, and the row's verdict and remedy follow the yellow
// flag.
RuleFinding pathStarFinding(const PathStar& answer) {
    RuleFinding f;
    appendSentence(f, pathSentence(answer.yellow, answer.star));
    f.stars = "★★★★";
    f.result = answer.yellow ? "本日是黄道吉日" : "本日是黑道日";
    f.verdict = answer.yellow ? kGood : kBad;
    f.remedy = answer.yellow ? kNoRemedyNeeded : kBlackDayRemedy;
    f.explanation = "黄道吉日，是中国传统历法‘黄历’（万年历）中的特有词汇，指的是诸事皆宜的日子。";
    return f;
}

RuleFinding officerFinding(std::string_view officer) {
    // The sentence names the officer itself, under the kind the officer gives.
    const bool yellow = isSmallYellowOfficer(officer);
    RuleFinding f;
    appendSentence(f, pathSentence(yellow, officer));
    f.stars = "★★★★";
    f.result = (yellow ? "本日是小黄道吉日，当值星宿：" : "小黑道日，当值星宿：") + std::string(officer);
    f.verdict = yellow ? kGood : kBad;
    f.remedy = yellow ? kNoRemedyNeeded : kBlackDayRemedy;
    // kOfficerVerse opens with 。, closing the result sentence before the verse is appended.
    f.explanation = f.result + std::string(kOfficerVerse);
    return f;
}

// ---- The catalogue ----

constexpr DayVerdict verdict(bool hit) {
    // A rule's test result carries no month category; a hit is Bad and a miss Good.
    return {hit, hit ? kBad : kGood, std::nullopt};
}
// Neither a hit nor a verdict of either side, for the parent rules whose animal is 不详.
constexpr DayVerdict notJudged{false, Verdict::NotJudged, std::nullopt};

// The row of a rule the couple's entries do not let judge: which entry is 不详, and no verdict either way.
RuleFinding notJudgedFinding(const RuleEntry& rule, const StandardTexts& texts) {
    // Only called for rules that judgedFor turned down; any needs other than FatherAnimal is taken
    // to be the mother's. The row takes only its stars from texts and leaves remedy empty.
    const std::string_view who = rule.needs == Needs::FatherAnimal ? "新郎父亲" : "新郎母亲";
    RuleFinding f;
    appendSentence(f, std::string(rule.row) + "：" + std::string(who) + "的属相不详，未判。");
    f.stars = texts.stars;
    f.result = std::string(who) + "属相不详";
    f.verdict = Verdict::NotJudged;
    f.explanation = std::string(who) + "的属相不详，本项未评判，不计吉凶，也不扣分。";
    return f;
}

// One instance per text table gives each standard rule a builder that ignores both contexts and
// passes the hit flag straight to standard.
template <const StandardTexts& texts>
std::optional<RuleFinding> standardFinding(const CoupleContext&, const DayContext&, bool hit) {
    return standard(texts, hit);
}

// Like standardFinding, but the day pillar is passed on for the hit sentence.
template <const ClashStarTexts& texts>
std::optional<RuleFinding> clashStar(const CoupleContext&, const DayContext& d, bool hit) {
    return clashStarFinding(texts, hit, d.pillars.day);
}

template <ClashStar star> DayVerdict clashStarTest(const CoupleContext& c, const DayContext& d) {
    return verdict(hitsClashStar(star, c, d));
}

template <BranchRelation relation> DayVerdict relationTest(const CoupleContext& c, const DayContext& d) {
    return verdict(hitsBranchRelation(relation, c, d));
}

/// A month the bride's category harms: its cell in the month column is the row's hit result (a later
/// rule's text replaces an earlier one's).
template <MonthCategory category> DayVerdict monthTest(const CoupleContext& c, const DayContext& d) {
    // Outside the category the verdict is the default one; inside, it is a Bad hit that carries
    // the category, which cellText turns into the cell's text.
    const bool in = inMonthCategory(c.brideAnimal, category, d.monthName);
    if (!in)
        return {};
    return {true, kBad, category};
}

// Scan columns default to 60 pixels wide.
constexpr ScanColumn column(int index, std::string_view title, int width = 60) {
    return {index, title, width};
}
constexpr ScanColumn kMonthColumn = column(4, "结婚月分析", 90);
// An empty column for the day officer, which the scan does not show.
constexpr ScanColumn kNoColumn{};

using C = const CoupleContext&;
using D = const DayContext&;

// clang-format off
// The 39 rules in the order the findings table lists them (the order of RuleId).
constexpr RuleEntry kCatalogue[] = {
    {RuleId::GroomForbiddenYear, "新郎禁婚年", column(2, "男禁婚年", 70), 5, true,
     [](C c, D d) { return verdict(hitsForbiddenYear(Person::Groom, c, d)); },
     standardFinding<kGroomForbiddenYear>, true, Reads::YearAnimal},
    {RuleId::BrideForbiddenYear, "新娘禁婚年", column(3, "女禁婚年", 70), 5, true,
     [](C c, D d) { return verdict(hitsForbiddenYear(Person::Bride, c, d)); },
     standardFinding<kBrideForbiddenYear>, true, Reads::YearAnimal},
    // 大利月 and 小利月 are no hit; the row is written when the month's last category is one of them.
    {RuleId::WeddingMonth, "结婚月吉凶分析", kMonthColumn, 0, true,
     [](C c, D d) {
         // The test loops over 小利月 before 大利月 and stops at the first one the month is in, so a
         // month in both shows 小利月 in the scan; it is never a hit.
         const auto in = [&](MonthCategory m) { return inMonthCategory(c.brideAnimal, m, d.monthName); };
         for (const MonthCategory m : {MonthCategory::MinorFavour, MonthCategory::GreatFavour})
             if (in(m))
                 return DayVerdict{false, kGood, m};
         return DayVerdict{};
     },
     [](C c, D d, bool) { return weddingMonth(monthCategoryOf(c, d)); }, false,
     Reads::MonthName},
    {RuleId::HarmsParentsInLaw, "妨翁姑月分析", kMonthColumn, 4, true, monthTest<MonthCategory::HarmsParentsInLaw>,
     standardFinding<kHarmsParentsInLaw>, true, Reads::MonthName},
    {RuleId::HarmsParents, "妨父母月分析", kMonthColumn, 4, true, monthTest<MonthCategory::HarmsParents>,
     standardFinding<kHarmsParents>, true, Reads::MonthName},
    {RuleId::HarmsGroom, "妨新郎月分析", kMonthColumn, 5, true, monthTest<MonthCategory::HarmsGroom>,
     standardFinding<kHarmsGroom>, true, Reads::MonthName},
    {RuleId::HarmsBride, "妨新娘月分析", kMonthColumn, 5, true, monthTest<MonthCategory::HarmsBride>,
     standardFinding<kHarmsBride>, true, Reads::MonthName},
    {RuleId::YinYangJiang, "阴阳不将日分析", column(6, "不将日", 70), 4, true,
     [](C, D d) { return verdict(!isBuJiangDay(d)); },
     standardFinding<kYinYangJiang>, true, Reads::TermMonthAndDayPillar},
    {RuleId::MonthlyAversion, "月厌日分析", column(7, "月厌日"), 3, false,
     [](C, D d) { return verdict(monthlyAversion(d).hit()); },
     [](C, D d, bool) -> std::optional<RuleFinding> { return monthlyAversionFinding(monthlyAversion(d)); }},
    {RuleId::YangGong, "杨公忌日分析", column(8, "杨公忌日", 80), 4, false,
     [](C, D d) { return verdict(hitsYangGong(d)); }, standardFinding<kYangGong>},
    // Written only on the six lunar days the rule looks at.
    {RuleId::SanNiangSha, "三娘煞分析", column(35, "三娘煞"), 4, false,
     [](C, D d) { const SometimesRule r = sanNiangSha(d); return verdict(r.applies && r.hit); },
     [](C, D d, bool hit) -> std::optional<RuleFinding> {
         // Outside the days the rule looks at there is no row at all, so the findings list is one
         // shorter.
         if (!sanNiangSha(d).applies)
             return std::nullopt;
         return standard(kSanNiangSha, hit);
     }},
    {RuleId::ZhouTang, "周堂分析", column(9, "周堂日"), 4, true, [](C, D d) { return verdict(!fitsZhouTang(d)); }, standardFinding<kZhouTang>},
    {RuleId::HongSha, "红沙分析", column(10, "红沙日"), 4, false, [](C, D d) { return verdict(hitsHongSha(d)); }, standardFinding<kHongSha>},
    {RuleId::TianGang, "是否天罡日", column(11, "天罡日"), 3, false,
     [](C c, D d) { return c.fatherAnimal == kUnknownAnimal ? notJudged : verdict(hitsTianGang(c, d)); },
     standardFinding<kTianGang>, true, Reads::YearAnimal, Needs::FatherAnimal},
    {RuleId::HeKui, "是否河魁日", column(12, "河魁日"), 3, false,
     [](C c, D d) { return c.motherAnimal == kUnknownAnimal ? notJudged : verdict(hitsHeKui(c, d)); },
     standardFinding<kHeKui>, true, Reads::YearAnimal, Needs::MotherAnimal},
    {RuleId::ShouSi, "受死日分析", column(13, "受死日"), 3, false, [](C, D d) { return verdict(hitsShouSi(d)); }, standardFinding<kShouSi>},
    {RuleId::SiJue, "四绝日分析", column(14, "四绝日"), 3, false, [](C, D d) { return verdict(hitsSiJue(d)); }, standardFinding<kSiJue>},
    {RuleId::SiLi, "四离日分析", column(15, "四离日"), 3, false, [](C, D d) { return verdict(hitsSiLi(d)); }, standardFinding<kSiLi>},
    {RuleId::TianGou, "天狗日分析", column(16, "天狗日"), 3, false,
     [](C, D d) { const SometimesRule r = tianGou(d); return verdict(r.applies && r.hit); },
     [](C, D d, bool) -> std::optional<RuleFinding> { return tianGouFinding(tianGou(d)); }},
    {RuleId::ZhengSha, "正煞日分析", column(17, "正煞日"), 3, false,
     [](C, D d) { return verdict(zhengSha(d).hit()); },
     [](C, D d, bool) -> std::optional<RuleFinding> { return zhengShaFinding(zhengSha(d)); }},
    {RuleId::WifeStar, "冲妻星分析", column(18, "冲妻星"), 3, false,
     clashStarTest<ClashStar::Wife>, clashStar<kWifeStar>, true, Reads::DayPillar},
    {RuleId::OfficialStar, "冲天官分析", column(19, "冲天官"), 3, false,
     clashStarTest<ClashStar::Official>, clashStar<kOfficialStar>, true, Reads::DayPillar},
    {RuleId::HusbandStar, "冲夫星分析", column(20, "冲夫星"), 3, false,
     clashStarTest<ClashStar::Husband>, clashStar<kHusbandStar>, true, Reads::DayPillar},
    {RuleId::HeirStar, "冲天嗣分析", column(21, "冲天嗣"), 3, false,
     clashStarTest<ClashStar::Heir>, clashStar<kHeirStar>, true, Reads::DayPillar},
    {RuleId::Clash, "是否相冲", column(22, "相冲"), 3, true,
     relationTest<BranchRelation::Clash>, standardFinding<kClash>, true, Reads::DayBranch},
    {RuleId::Punishment, "是否相刑", column(23, "相刑"), 3, true,
     relationTest<BranchRelation::Punishment>, standardFinding<kPunishment>, true, Reads::DayBranch},
    {RuleId::Harm, "是否相害", column(24, "相害"), 3, true,
     relationTest<BranchRelation::Harm>, standardFinding<kHarm>, true, Reads::DayBranch},
    {RuleId::Break, "是否相破", column(25, "相破"), 3, true,
     relationTest<BranchRelation::Break>, standardFinding<kBreak>, true, Reads::DayBranch},
    // Bonus days: "吉" when the day is one, "平" when not; never a hit.
    {RuleId::TianDi, "天帝日分析", column(26, "天帝日"), 0, false,
     [](C, D d) { return DayVerdict{false, isTianDiDay(d) ? kGood : kEven, std::nullopt}; },
     [](C, D d, bool) -> std::optional<RuleFinding> { return bonusFinding(kTianDi, isTianDiDay(d)); }, false},
    {RuleId::TianHou, "天后日分析", column(27, "天后日"), 0, false,
     [](C, D d) { return DayVerdict{false, isTianHouDay(d) ? kGood : kEven, std::nullopt}; },
     [](C, D d, bool) -> std::optional<RuleFinding> { return bonusFinding(kTianHou, isTianHouDay(d)); }, false},
    {RuleId::DangLiang, "犯当梁分析", column(28, "当梁"), 3, false,
     [](C c, D d) { return verdict(hitsDangLiang(c, d)); }, standardFinding<kDangLiang>, true, Reads::DayBranch},
    {RuleId::GouJiao, "犯勾绞分析", column(29, "勾绞"), 3, false,
     [](C c, D d) { return verdict(hitsGouJiao(c, d)); }, standardFinding<kGouJiao>, true, Reads::DayBranch},
    {RuleId::FiveSeparation, "五离日分析", column(30, "五离日"), 3, false,
     [](C, D d) { return verdict(!fiveSeparationKind(d).empty()); },
     [](C, D d, bool) -> std::optional<RuleFinding> { return fiveSeparationFinding(fiveSeparationKind(d)); }},
    {RuleId::SiBie, "死别日分析", column(31, "死别日"), 3, false, [](C, D d) { return verdict(hitsSiBie(d)); }, standardFinding<kSiBie>},
    {RuleId::SiJi, "四忌日分析", column(32, "四忌日"), 3, false, [](C, D d) { return verdict(hitsSiJi(d)); }, standardFinding<kSiJi>},
    {RuleId::SiQiong, "四穷日分析", column(33, "四穷日"), 3, false, [](C, D d) { return verdict(hitsSiQiong(d)); }, standardFinding<kSiQiong>},
    {RuleId::YinChaYangCuo, "阴差阳错日分析", column(34, "阴差阳错", 70), 4, false,
     [](C, D d) { return verdict(hitsYinChaYangCuo(d)); }, standardFinding<kYinChaYangCuo>},
    {RuleId::PathStar, "黄道吉日分析", column(5, "黄道吉日", 80), 3, true,
     [](C, D d) { const bool yellow = pathStar(d).yellow; return DayVerdict{!yellow, yellow ? kGood : kBad, std::nullopt}; },
     [](C, D d, bool) -> std::optional<RuleFinding> { return pathStarFinding(pathStar(d)); }, true, Reads::Branches},
    // The day officer is judged in the findings only; the scan has no column for it and takes no points.
    {RuleId::DayOfficer, "十二建星黄黑日分析", kNoColumn, 0, true,
     [](C, D d) { return DayVerdict{!isSmallYellowOfficer(dayOfficer(d)), std::nullopt, std::nullopt}; },
     [](C, D d, bool) -> std::optional<RuleFinding> { return officerFinding(dayOfficer(d)); }, true, Reads::Branches},
};
// clang-format on

} // namespace

// The text of each verdict in the result column; NotJudged uses kNotJudgedText.
std::string_view verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Good:
        return "吉";
    case Verdict::Bad:
        return "凶";
    case Verdict::Even:
        return "平";
    case Verdict::NotJudged:
        return kNotJudgedText;
    }
    // A value outside the four enumerators gives an empty view.
    return {};
}

std::string_view ruleKey(RuleId rule) {
    // The keys are listed in RuleId order, one per rule, so the id's value indexes them.
    static constexpr std::string_view kKeys[kRuleCount] = {
        "groom-forbidden-year",
        "bride-forbidden-year",
        "wedding-month",
        "harms-parents-in-law",
        "harms-parents",
        "harms-groom",
        "harms-bride",
        "yin-yang-jiang",
        "monthly-aversion",
        "yang-gong",
        "san-niang-sha",
        "zhou-tang",
        "hong-sha",
        "tian-gang",
        "he-kui",
        "shou-si",
        "si-jue",
        "si-li",
        "tian-gou",
        "zheng-sha",
        "clash-wife-star",
        "clash-official-star",
        "clash-husband-star",
        "clash-heir-star",
        "clash",
        "punishment",
        "harm",
        "break",
        "tian-di",
        "tian-hou",
        "dang-liang",
        "gou-jiao",
        "wu-li",
        "si-bie",
        "si-ji",
        "si-qiong",
        "yin-cha-yang-cuo",
        "huang-dao",
        "day-officer",
    };
    const auto i = static_cast<std::size_t>(rule);
    // An id outside the table gives an empty key.
    return i < std::size(kKeys) ? kKeys[i] : std::string_view();
}

std::string_view cellText(const ScanCell& cell) {
    // A month category decides the text first; for example a 妨新郎月 cell shows 妨新郎月 from
    // kHarmsGroom. Without one, the 黄道吉日 column shows 黄道日 or 黑道日, and any other column the
    // verdict's text.
    if (cell.month)
        switch (*cell.month) {
        case MonthCategory::GreatFavour:
            return "大利月";
        case MonthCategory::MinorFavour:
            return "小利月";
        case MonthCategory::HarmsParentsInLaw:
            return kHarmsParentsInLaw.hitResult;
        case MonthCategory::HarmsParents:
            return kHarmsParents.hitResult;
        case MonthCategory::HarmsGroom:
            return kHarmsGroom.hitResult;
        case MonthCategory::HarmsBride:
            return kHarmsBride.hitResult;
        }
    if (cell.rule == RuleId::PathStar)
        return cell.verdict == Verdict::Good ? "黄道日" : "黑道日";
    return verdictText(cell.verdict);
}

// Rules that need only the births are always judged; the two parent rules only when that parent's
// animal is known.
bool judgedFor(const RuleEntry& rule, const CoupleContext& c) {
    switch (rule.needs) {
    case Needs::Births:
        return true;
    case Needs::FatherAnimal:
        return c.fatherAnimal != kUnknownAnimal;
    case Needs::MotherAnimal:
        return c.motherAnimal != kUnknownAnimal;
    }
    return true;
}

// A view of the static table, valid for the whole run.
std::span<const RuleEntry> ruleCatalogue() {
    return kCatalogue;
}

// Indexes kCatalogue by the id's value, which equals the rule's position because of the
// static_assert at the end.
std::string_view ruleRow(RuleId rule) {
    return kCatalogue[static_cast<std::size_t>(rule)].row;
}

std::vector<RuleFinding> runCatalogue(Catalogue catalogue, const CoupleContext& c, const DayContext& d) {
    std::vector<RuleFinding> out;
    // Room for every rule; the quick form and rules with no row leave fewer findings.
    out.reserve(std::size(kCatalogue));
    for (const RuleEntry& rule : kCatalogue) {
        if (catalogue == Catalogue::Quick && !rule.quick)
            continue;
        if (!judgedFor(rule, c)) {
            // A rule that cannot be judged gets its 不详 row from notJudgedFinding, and neither its
            // test nor its builder runs; the stars come from the texts of the father's or the
            // mother's rule.
            RuleFinding f = notJudgedFinding(rule, rule.needs == Needs::FatherAnimal ? kTianGang : kHeKui);
            f.rule = rule.id;
            f.item = rule.row;
            out.push_back(std::move(f));
            continue;
        }
        // Only the hit flag of the test is passed on; the builders compute their own verdicts from
        // the contexts.
        const bool hit = rule.test(c, d).hit;
        if (std::optional<RuleFinding> f = rule.finding(c, d, hit)) {
            // The id and row name are set here, so builders leave them alone.
            f->rule = rule.id;
            f->item = rule.row;
            out.push_back(std::move(*f));
        }
    }
    return out;
}

} // namespace xichen::analysis

namespace xichen::analysis {
namespace {
// True only when each entry's id equals its index and there are kRuleCount entries; the
// static_assert below makes any other catalogue fail to compile.
constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].id) != i)
            return false;
    return std::size(kCatalogue) == kRuleCount;
}
static_assert(inIdOrder(), "the catalogue lists the rules in the order of their ids");
} // namespace
} // namespace xichen::analysis
