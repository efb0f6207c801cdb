// The 案例簿 window: a couple goes from a case into the pages' entries and back unchanged; cases made,
// found, opened and given a history from the window; a book that cannot be written is said so.
#include "app/analysis_page.h"
#include "app/case_book_window.h"
#include "app/lunar_date_edit.h"
#include "app/picking_page.h"
#include "calendar/birth.h"
#include "casebook/case_book.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

using xichen::app::CaseBookWindow;
using xichen::app::testing::WindowFixture;
using xichen::calendar::Birth;
using xichen::calendar::Birthplace;
using xichen::calendar::CalendarKind;
using xichen::calendar::Couple;

// Qt Test runs these slots in declaration order, and they share one data folder. As a result,
// aReadOnlyBookIsSaidSo starts from the book file and the single case that casesFromTheWindow left
// there. Run alone, its first check fails.
class CaseBookWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The book of every window made here lies in a folder of the test's own.
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    }

    // Three couples each make a round trip: written into the pages by fillPages, then read back by
    // coupleOnPage. The first is a plain Gregorian pair. The second has a lunar leap-month groom,
    // birthplaces and an absent father's animal. The third is read by clock time and has no groom
    // name.
    void couplesGoIntoThePagesAndBack() {
        Couple plain;
        plain.groom = Birth{CalendarKind::Gregorian, 1988, 3, 12, false, 8, 30, 0, std::nullopt, false};
        plain.bride = Birth{CalendarKind::Gregorian, 1990, 7, 21, false, 14, 5, 0, std::nullopt, false};
        plain.groomName = "张明";
        plain.brideName = "王丽";
        plain.parents.father = xichen::calendar::Branch(5);
        Couple lunar = plain;
        // The true after the day selects the leap month: 闰二月 初四 of 2023. The 生辰八字 page's box shows
        // that day as 2023-03-25, the same day dateBoxPicksALeapMonth reaches.
        lunar.groom = Birth{CalendarKind::Lunar, 2023, 2, 4, true, 23, 59, 0, std::nullopt, false};
        lunar.groom.place = xichen::calendar::birthplaceOf("上海");
        lunar.bride.place = Birthplace{"", 87.6};
        // The father is left without an animal and only the mother's is set, so an absent entry
        // must also survive the trip.
        lunar.parents = {std::nullopt, xichen::calendar::Branch(12)};
        Couple clock = plain;
        // Both births are read by clock time and the groom moves to July 1988. Clearing his name
        // makes an empty name round-trip as well.
        clock.groom.clockTime = clock.bride.clockTime = true;
        clock.groom.year = 1988;
        clock.groom.month = 7;
        clock.groomName.clear();

        WindowFixture f;
        f.open();
        const struct {
            const Couple* couple;
            // For the lunar case this is the converted day, not the entered one.
            xichen::calendar::Date groomBirthday; // Gregorian, as the 生辰八字 page's date box holds it
        } cases[] = {{&plain, {1988, 3, 12}}, {&lunar, {2023, 3, 25}}, {&clock, {1988, 7, 12}}};
        // Each case overwrites the entries of the one before in the same window. A field that
        // fillPages left untouched would come back with the previous couple's value and fail the
        // comparison.
        for (const auto& [c, groomBirthday] : cases) {
            xichen::app::fillPages(&f.window(), *c);
            const Couple read = xichen::app::coupleOnPage(&f.window());
            QCOMPARE(read.groom, c->groom);
            QCOMPARE(read.bride, c->bride);
            QCOMPARE(read.groomName, c->groomName);
            QCOMPARE(read.brideName, c->brideName);
            QVERIFY(read.parents == c->parents);
            // The 合婚 page has the same two people.
            QCOMPARE(f.text("男方姓名"), QString::fromStdString(c->groomName));
            QCOMPARE(f.text("合婚男年"), QString::number(c->groom.year));
            QCOMPARE(f.text("合婚女日"), QString::number(c->bride.day));
            // … in the calendars of their births, as the 合婚 page's own lists write them.
            const auto kind = [](const Birth& b) {
                return b.kind == CalendarKind::Lunar ? QStringLiteral("农历（阴历）") : QStringLiteral("公历（阳历）");
            };
            QCOMPARE(f.text("合婚男公农历"), kind(c->groom));
            QCOMPARE(f.text("合婚女公农历"), kind(c->bride));
            // The 生辰八字 page has the groom.
            QCOMPARE(f.text("时2"), QString::number(c->groom.hour));
            QVERIFY(f.control<xichen::app::LunarDateEdit>("农历日期框2")->date().date() == groomBirthday);
        }
    }

    // The id 1 check holds only while no earlier slot has added a case to the shared book.
    void casesFromTheWindow() {
        WindowFixture f;
        f.open();
        CaseBookWindow& book = f.window().caseBook();
        auto* list = book.findChild<QTreeWidget*>(QStringLiteral("案例列表"));
        const auto click = [&book](const char* name) {
            book.findChild<QAbstractButton*>(QString::fromUtf8(name))->click();
        };
        f.control<QLineEdit>("编辑框7")->setText(QStringLiteral("王丽"));
        click("新建案例按钮");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(*book.openCase(), std::int64_t{1});

        // The page slots are called directly rather than clicked. Each adds one entry to the open
        // case's history, and 定日按钮 then records the chosen day.
        f.window().analysisPage().DetailedAnalysis();
        f.window().pickingPage().DayScan();
        click("定日按钮");
        // A second book opened on the same file, without writing, reads what the window saved to
        // disk rather than what it holds in memory.
        xichen::casebook::CaseBook stored(QFile::encodeName(xichen::app::defaultCaseBookFile()).toStdString(),
                                          {.write = false});
        const auto c = stored.find(1);
        QVERIFY(c.has_value());
        QCOMPARE(c->couple.brideName, std::string("王丽"));
        QCOMPARE(static_cast<int>(c->history.size()), 3); // the analysis, the scan, the day chosen
        QCOMPARE(c->history[1].kind, xichen::casebook::HistoryKind::Scan);
        QCOMPARE(c->status, xichen::casebook::CaseStatus::DateChosen);
        // The chosen day is the one the analysis examined, and the first history entry keeps it as
        // its subject.
        QCOMPARE(c->chosenDay, c->history[0].subject);

        // The search box filters by substring: 丽 matches 王丽, while 赵 matches no case.
        book.findChild<QLineEdit*>(QStringLiteral("案例查找框"))->setText(QStringLiteral("丽"));
        QCOMPARE(list->topLevelItemCount(), 1);
        book.findChild<QLineEdit*>(QStringLiteral("案例查找框"))->setText(QStringLiteral("赵"));
        QCOMPARE(list->topLevelItemCount(), 0);
    }

    // The book is made readable only by its owner. A new case is then refused with a status naming
    // 只读, and the list still shows the one case written earlier.
    void aReadOnlyBookIsSaidSo() {
        const QString path = xichen::app::defaultCaseBookFile();
        QVERIFY(QFile::exists(path)); // made by the test before
        QFile::setPermissions(path, QFile::ReadOwner);
        WindowFixture f;
        f.open();
        CaseBookWindow& book = f.window().caseBook();
        book.findChild<QAbstractButton*>(QStringLiteral("新建案例按钮"))->click();
        QVERIFY2(book.status().contains(QStringLiteral("只读")), qPrintable(book.status()));
        QCOMPARE(book.findChild<QTreeWidget*>(QStringLiteral("案例列表"))->topLevelItemCount(), 1);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    // QTemporaryDir deletes the folder and the book in it when the test object is destroyed.
    QTemporaryDir m_data;
};

QTEST_MAIN(CaseBookWindowTest)
#include "case_book_window_test.moc"
