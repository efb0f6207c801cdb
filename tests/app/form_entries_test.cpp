// The window's form reader: the entries' texts into the typed couple, wedding date and score limit, with the
// form's own habits (any calendar kind but 公历(阳历) is lunar, "闰4", an empty animal is 不详, a limit that is
// no number is 0) and the messages of the entries it refuses, field by field.
#include "app/form_entries.h"
#include "calendar/input_error.h"

#include <QTest>

#include <functional>

using xichen::app::BirthEntries;
using xichen::app::CoupleEntries;
using xichen::app::DateEntries;
using xichen::calendar::CalendarKind;

namespace {

// The couple the form holds on a first start, as texts: a groom of 1990-04-05 10:16 (parents 龙 and 蛇), a
// bride of 1980-06-14 03:19.
CoupleEntries firstStart() {
    // Every field holds a readable value, so readCouple accepts this couple as it is, and each
    // data row below changes only one or two fields of a fresh copy.
    CoupleEntries e;
    e.groomName = "张三";
    e.brideName = "李四";
    // The seven texts are calendar kind, year, month, day, hour, minute and birthplace, in that
    // order, as the checks in theFirstStartCoupleReadsAsTyped show; the empty last text leaves the
    // birthplace unset.
    e.groom = {"公历(阳历)", "1990", "4", "5", "10", "16", ""};
    e.bride = {"公历(阳历)", "1980", "6", "14", "3", "19", ""};
    e.fatherAnimal = "龙";
    e.motherAnimal = "蛇";
    return e;
}

// Returns the UTF-8 message of an InputError thrown by the read. It returns an empty string when
// the read throws nothing, so a row that expects a message then fails on the comparison. Any other
// exception is not caught here and goes on to QtTest.
QString messageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const xichen::calendar::InputError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// Registers the two callable types with Qt's meta-type system so they can be data columns and be
// read back with QFETCH.
Q_DECLARE_METATYPE(std::function<void(CoupleEntries&)>)
Q_DECLARE_METATYPE(std::function<bool(const xichen::calendar::Couple&)>)

class FormEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstStartCoupleReadsAsTyped() {
        const xichen::calendar::Couple c = xichen::app::readCouple(firstStart());
        QVERIFY(c.groom.kind == CalendarKind::Gregorian);
        QCOMPARE(c.groom.year, 1990);
        QCOMPARE(c.groom.month, 4);
        QCOMPARE(c.groom.day, 5);
        QCOMPARE(c.groom.hour, 10);
        QCOMPARE(c.groom.minute, 16);
        QCOMPARE(c.bride.minute, 19);
        QVERIFY(!c.groom.place && !c.bride.place);
        // firstStart never sets clockTime, so the groom's birth reads it as false.
        QVERIFY(!c.groom.clockTime);
        QCOMPARE(c.groomName, std::string("张三"));
        QCOMPARE(c.brideName, std::string("李四"));
        // A parent whose animal is not known is a null pointer, so each pointer is checked before
        // animal() is called.
        QVERIFY(c.parents.father && c.parents.father->animal() == "龙");
        QVERIFY(c.parents.mother && c.parents.mother->animal() == "蛇");
    }

    // The form's habits, each on one field of the first-start couple.
    void habitsOfTheForm_data() {
        // Each row pairs an edit of the entries with a predicate over the read couple, so any
        // field can be checked without a column of its own.
        QTest::addColumn<std::function<void(CoupleEntries&)>>("change");
        QTest::addColumn<std::function<bool(const xichen::calendar::Couple&)>>("holds");
        using Couple = xichen::calendar::Couple;
        const auto row = [](const char* name, std::function<void(CoupleEntries&)> change,
                            std::function<bool(const Couple&)> holds) { QTest::newRow(name) << change << holds; };
        row(
            "农历(阴历) is lunar", [](CoupleEntries& e) { e.bride.calendarKind = "农历(阴历)"; },
            [](const Couple& c) {
                return c.bride.kind == CalendarKind::Lunar && c.groom.kind == CalendarKind::Gregorian;
            });
        // Only the exact text 公历(阳历) gives Gregorian: even an empty kind is read as lunar and is
        // not refused.
        row(
            "any other kind text is lunar", [](CoupleEntries& e) { e.groom.calendarKind = ""; },
            [](const Couple& c) { return c.groom.kind == CalendarKind::Lunar; });
        // The leap prefix is split off the month text: 闰4 gives month 4 with leapMonth set.
        row(
            "a lunar 闰4 is the leap 四月",
            [](CoupleEntries& e) {
                e.bride.calendarKind = "农历(阴历)";
                e.bride.year = "2020";
                e.bride.month = "闰4";
            },
            [](const Couple& c) { return c.bride.month == 4 && c.bride.leapMonth; });
        // The Traditional 閏 is taken just as 闰 is.
        row(
            "閏 in Traditional characters",
            [](CoupleEntries& e) {
                e.bride.calendarKind = "农历(阴历)";
                e.bride.month = "閏2";
            },
            [](const Couple& c) { return c.bride.month == 2 && c.bride.leapMonth; });
        // An empty text and 不详 both leave that parent null while the other parent stays set, so
        // each parent is read on its own.
        row(
            "an empty animal is 不详", [](CoupleEntries& e) { e.fatherAnimal = ""; },
            [](const Couple& c) { return !c.parents.father && c.parents.mother; });
        row(
            "不详 is 不详", [](CoupleEntries& e) { e.motherAnimal = "不详"; },
            [](const Couple& c) { return c.parents.father && !c.parents.mother; });
        // The Traditional 龍 is turned into the simplified 龙 that animal() gives back.
        row(
            "龍 is 龙", [](CoupleEntries& e) { e.fatherAnimal = "龍"; },
            [](const Couple& c) { return c.parents.father && c.parents.father->animal() == "龙"; });
        // clockTime is one flag for the whole form and reaches both births, while only the groom,
        // who has a place text, gets a place.
        row(
            "a birthplace of the list",
            [](CoupleEntries& e) {
                e.groom.place = "乌鲁木齐";
                e.clockTime = true;
            },
            [](const Couple& c) {
                return c.groom.place && c.groom.place->name == "乌鲁木齐" && !c.bride.place && c.groom.clockTime &&
                       c.bride.clockTime;
            });
        // A number instead of a name gives a place with an empty name and that longitude, read
        // after the spaces are trimmed. The exact == holds because " 87.6 " parses to the same
        // double as the literal.
        row(
            "a longitude", [](CoupleEntries& e) { e.bride.place = " 87.6 "; },
            [](const Couple& c) {
                return c.bride.place && c.bride.place->name.empty() && c.bride.place->longitude == 87.6;
            });
    }
    // Every row starts from a fresh first-start couple, so no change carries over into the next
    // row.
    void habitsOfTheForm() {
        QFETCH(std::function<void(CoupleEntries&)>, change);
        QFETCH(std::function<bool(const xichen::calendar::Couple&)>, holds);
        CoupleEntries e = firstStart();
        change(e);
        QVERIFY(holds(xichen::app::readCouple(e)));
    }

    // Each field that cannot be read, named in the message; the groom's parents come first, then the groom's
    // birth, then the bride's.
    void refusedEntriesNameTheirField_data() {
        // The expected message is compared whole, so any change to the wording or to the “” quotes
        // of a message must be made here too.
        QTest::addColumn<std::function<void(CoupleEntries&)>>("change");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, std::function<void(CoupleEntries&)> change, const char* message) {
            QTest::newRow(name) << change << QString::fromUtf8(message);
        };
        row(
            "minute not a number", [](CoupleEntries& e) { e.bride.minute = "ab"; }, "新娘出生时间的分钟“ab”不是数字");
        // An empty minute is refused with the same words as a text that is not a number, and the
        // message shows empty quotes.
        row(
            "empty minute", [](CoupleEntries& e) { e.groom.minute = ""; }, "新郎出生时间的分钟“”不是数字");
        // (an empty hour was once read as hour 0, the 子 hour, and a couple nobody entered was scanned)
        row(
            "empty hour", [](CoupleEntries& e) { e.groom.hour = ""; }, "新郎出生时间的小时“”不是数字");
        // The last character is the letter O, so the whole year is refused and is not read up to
        // its first non-digit.
        row(
            "Gregorian year", [](CoupleEntries& e) { e.groom.year = "199O"; }, "新郎出生日期的年份“199O”不是数字");
        // For a lunar birth the message says 农历年份 where the Gregorian one says 年份: the wording
        // follows the chosen calendar.
        row(
            "lunar year",
            [](CoupleEntries& e) {
                e.bride.calendarKind = "农历(阴历)";
                e.bride.year = "x";
            },
            "新娘出生日期的农历年份“x”不是数字");
        row(
            "lunar 闰x",
            [](CoupleEntries& e) {
                e.bride.calendarKind = "农历(阴历)";
                e.bride.month = "闰x";
            },
            "新娘出生日期的农历月份“闰x”不是数字");
        // The leap prefix is taken only for a lunar birth. In a Gregorian birth 闰2 is simply a
        // month that is not a number.
        row(
            "a leap month in a Gregorian birth", [](CoupleEntries& e) { e.groom.month = "闰2"; },
            "新郎出生日期的月份“闰2”不是数字");
        // Day names such as 初五 are not read, so a lunar day must be typed as a number.
        row(
            "lunar day",
            [](CoupleEntries& e) {
                e.groom.calendarKind = "农历(阴历)";
                e.groom.day = "初五";
            },
            "新郎出生日期的农历日“初五”不是数字");
        // The message for an animal lists the twelve animals that are accepted.
        row(
            "father's animal", [](CoupleEntries& e) { e.fatherAnimal = "猫"; },
            "新郎父亲的属相“猫”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一");
        // With two bad fields only the first one read is named: the parents' animals are read
        // before either birth, so the bad minute is never reported.
        row(
            "the parents before the births",
            [](CoupleEntries& e) {
                e.groom.minute = "ab";
                e.motherAnimal = "龙龙";
            },
            "新郎母亲的属相“龙龙”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一");
        // The groom's birth is read before the bride's, so the bride's bad day does not show in
        // the message.
        row(
            "the groom before the bride",
            [](CoupleEntries& e) {
                e.bride.day = "x";
                e.groom.hour = "y";
            },
            "新郎出生时间的小时“y”不是数字");
        // A text that is neither a place in the list nor a number is refused, and the message
        // lists what may be entered.
        row(
            "a place not in the list", [](CoupleEntries& e) { e.groom.place = "火星"; },
            "新郎出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）");
        // A number outside -180 to 180 gets a message of its own and is not reported as an unknown
        // place.
        row(
            "a longitude out of range", [](CoupleEntries& e) { e.bride.place = "200"; },
            "新娘出生地经度“200”无效，应为 -180 至 180 的度数（东经为正），如 87.6");
    }
    // A read that returns normally gives an empty message, which fails this comparison.
    void refusedEntriesNameTheirField() {
        QFETCH(std::function<void(CoupleEntries&)>, change);
        QFETCH(QString, message);
        CoupleEntries e = firstStart();
        change(e);
        QCOMPARE(messageOf([&] { xichen::app::readCouple(e); }), message);
    }

    void theWeddingDate() {
        // The four texts are calendar kind, year, month and day. The last member of WeddingDay is
        // the leap flag, set only for the 闰 month below.
        const xichen::analysis::WeddingDay gregorian = xichen::app::readWeddingDay({"公历(阳历)", "2024", "5", "1"});
        QVERIFY(gregorian == (xichen::analysis::WeddingDay{CalendarKind::Gregorian, 2024, 5, 1, false}));
        const xichen::analysis::WeddingDay lunar = xichen::app::readWeddingDay({"农历(阴历)", "2023", "闰2", "4"});
        QVERIFY(lunar == (xichen::analysis::WeddingDay{CalendarKind::Lunar, 2023, 2, 4, true}));
        // The leap prefix is refused for a Gregorian wedding date just as it is for a Gregorian
        // birth.
        QCOMPARE(messageOf([] {
                     xichen::app::readWeddingDay({"公历(阳历)", "2023", "闰2", "4"});
                 }),
                 QStringLiteral("结婚日期的月份“闰2”不是数字"));
        QCOMPARE(messageOf([] {
                     xichen::app::readWeddingDay({"农历(阴历)", "2023", "2", "廿"});
                 }),
                 QStringLiteral("结婚日期的农历日“廿”不是数字"));
        // A date that does not exist is read as typed: the analysis says what is wrong with it.
        QCOMPARE(xichen::app::readWeddingDay({"公历(阳历)", "2023", "2", "30"}).day, 30);
    }

    // The 合婚 page's partners: its own calendar words (full-width brackets), its own messages.
    void partnersOfTheMatchPage() {
        // This page writes its calendar kinds with full-width brackets. The minute text 05, with
        // its leading zero, reads as 5.
        const BirthEntries man{"公历（阳历）", "1980", "4", "5", "10", "05", ""};
        // The first argument names the partner in messages, the second is kept as the name with
        // its inner space, and the last sets clockTime on the birth.
        const xichen::matching::Partner read = xichen::app::readPartner("男方", "张 三", man, false);
        QCOMPARE(read.name, std::string("张 三"));
        QVERIFY(read.birth.kind == CalendarKind::Gregorian);
        QCOMPARE(read.birth.minute, 5);
        BirthEntries lunar = man;
        lunar.calendarKind = "农历（阴历）";
        lunar.year = "2023";
        lunar.month = "閏2";
        lunar.place = "上海";
        const xichen::matching::Partner leap = xichen::app::readPartner("女方", "", lunar, true);
        QVERIFY(leap.birth.kind == CalendarKind::Lunar && leap.birth.leapMonth && leap.birth.month == 2);
        QVERIFY(leap.birth.place && leap.birth.place->name == "上海" && leap.birth.clockTime);
        // The analysis page's words are not this page's: read as lunar.
        BirthEntries narrow = man;
        narrow.calendarKind = "公历(阳历)";
        QVERIFY(xichen::app::readPartner("男方", "", narrow, false).birth.kind == CalendarKind::Lunar);

        // Each refusal names the partner passed as the first argument. The messages are worded
        // 出生分钟 and 出生月份, unlike the analysis page's 出生时间的分钟.
        const struct {
            const char* who;
            BirthEntries entries;
            const char* message;
        } refused[] = {
            {"男方", {"公历（阳历）", "1980", "4", "5", "10", "2x", ""}, "男方的出生分钟“2x”不是数字"},
            {"女方", {"公历（阳历）", "1980", "6", "14", "4", "", ""}, "女方的出生分钟“”不是数字"},
            {"女方", {"农历（阴历）", "2023", "闰x", "14", "4", "26", ""}, "女方的出生月份“闰x”不是数字"},
            {"男方",
             {"公历（阳历）", "1980", "4", "5", "10", "26", "火星"},
             "男方出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）"},
        };
        for (const auto& c : refused)
            QCOMPARE(messageOf([&] { xichen::app::readPartner(c.who, "", c.entries, false); }),
                     QString::fromUtf8(c.message));
    }

    // Any text that is not a number, the empty text included, reads as 0, and spaces around a
    // number are trimmed. No range is applied here, so 101 comes back as 101.
    void aLimitThatIsNoNumberCountsAsZero() {
        QCOMPARE(xichen::app::readScoreLimit("95"), 95);
        QCOMPARE(xichen::app::readScoreLimit(" 60 "), 60);
        QCOMPARE(xichen::app::readScoreLimit("abc"), 0);
        QCOMPARE(xichen::app::readScoreLimit(""), 0);
        QCOMPARE(xichen::app::readScoreLimit("101"), 101); // out of range: the scan's message says so
    }
};

// QTEST_GUILESS_MAIN runs the tests under a core application with no widgets, which is enough for
// reading texts.
QTEST_GUILESS_MAIN(FormEntriesTest)
#include "form_entries_test.moc"
