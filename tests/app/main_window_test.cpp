// The window at start, navigation between the pages, the name boxes and the lunar date box.
#include "app/help_view.h"
#include "app/lunar_date_edit.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <ctime>

#include "analysis/analysis.h"
#include "picking/day_scan.h"

using xichen::app::LunarDateEdit;
using xichen::app::testing::WindowFixture;

// Qt Test runs each private slot as a test; a slot named X_data fills the rows that X then reads
// with QFETCH, and X runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row, so each case opens
    // a fresh WindowFixture and nothing carries over from an earlier case.
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    // Destroying the fixture after each case frees whatever the case opened before the next init
    // makes a new one.
    void cleanup() { m_fixture.reset(); }

    void startsOnTheAnalysisPage() {
        auto& window = m_fixture->open();
        QCOMPARE(window.windowTitle(), QStringLiteral("喜辰通"));
        // The outline checks below depend on this size: (817, 602) is the last pixel inside an 818
        // by 603 window, and (409, 300) is near its centre.
        QCOMPARE(window.size(), QSize(818, 603));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        auto* tabs = m_fixture->control<QTabWidget>("高级选择夹1");
        QVERIFY(tabs);
        // The titles array and both loops below assume exactly these 8 tabs.
        QCOMPARE(tabs->count(), 8);
        QCOMPARE(tabs->geometry(), QRect(8, 124, 800, 444));
        QCOMPARE(tabs->currentIndex(), 0);
        const char* titles[8] = {"吉日分析", "择吉常识", "挑选吉日", "八字合婚",
                                 "生辰八字", "万年历",   "专家在线", "关于软件"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(tabs->tabText(i), QString::fromUtf8(titles[i]));
        for (int k = 1; k <= 8; ++k) {
            auto* button = m_fixture->control<QAbstractButton>(qPrintable(QStringLiteral("选项按钮%1").arg(k)));
            QVERIFY(button);
            // Buttons step 97 pixels apart but are 93 wide, leaving a 4-pixel gap: button 1 starts
            // at x = 5, button 3 at 5 + 97 * 2 = 199, and button 8 at 5 + 97 * 7 = 684.
            QCOMPARE(button->geometry(), QRect(5 + 97 * (k - 1), 31, 93, 83));
            // Page 0 is current at start, and the button of the current page is disabled, so only
            // 选项按钮1 is off.
            QCOMPARE(button->isEnabled(), k != 1);
        }
        for (const char* name : {"最小化按钮", "图形按钮1"})
            QVERIFY2(m_fixture->control<QAbstractButton>(name), name);
        QVERIFY(!m_fixture->control<QGroupBox>("分组框8")->isHidden());
        QVERIFY(m_fixture->control<QLabel>("透明标签19")->isHidden());
        QCOMPARE(m_fixture->control<QLabel>("透明标签14")->text(),
                 QStringLiteral("填好基本信息后，点击“详细分析”或“快速分析”，程序会对你选择的婚期进行综合分析。"
                                "快速分析 15 项结婚择吉规则，详细分析 39 项结婚择吉规则。"));
        // The outline follows the background: the notched corners lie outside the window.
        QVERIFY(!window.outline().contains(QPoint(0, 0)));
        QVERIFY(!window.outline().contains(QPoint(817, 602)));
        QVERIFY(window.outline().contains(QPoint(409, 300)));
    }

    // Each row pairs a control name with the text it must show right after the window opens; the
    // row is named after the control, so a failure names the box.
    void firstValues_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        const char* rows[][2] = {
            {"年", "1990"},
            {"年1", "1980"},
            {"结婚年", "2024"}, // a first start: today (the fixture's clock), and this year's months
            {"挑选结婚年", "2024"},
            {"合婚男年", "1980"},
            {"合婚女年", "1980"},
            {"月", "4"},
            {"月1", "6"},
            {"结婚月", "5"},
            {"挑选结婚月", "1"},
            {"挑选结婚月至", "12"},
            {"合婚男月", "4"},
            {"合婚女月", "6"},
            {"日", "5"},
            {"日1", "14"},
            {"结婚日", "1"},
            {"合婚男日", "5"},
            {"合婚女日", "14"},
            {"时", "10"},
            {"时1", "3"},
            {"时2", "9"},
            {"合婚男时", "10"},
            {"合婚女时", "4"},
            {"分2", "30"},
            {"秒1", "30"},
            {"合婚男公农历1", "公历(阳历)"},
            {"合婚男公农历2", "公历(阳历)"},
            {"合婚男公农历3", "公历(阳历)"},
            {"合婚男公农历", "公历（阳历）"},
            {"合婚女公农历", "公历（阳历）"},
            {"男父属相", "龙"},
            {"男母属相", "蛇"},
            {"女父属相", "狗"},
            {"女母属相", "猴"},
            {"性别", "男"},
            {"显示分数界线", "95"},
            {"分", "16"},
            {"分1", "19"},
            {"合婚男分", "26"},
            {"合婚女分", "26"},
            {"男方姓名", "帅哥"},
            {"女方姓名", "美女"},
            {"编辑框6", ""},
            {"编辑框7", ""},
        };
        // QTest::newRow takes a const char* as the row name, so the UTF-8 name is passed as it is,
        // while the columns get QStrings.
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void firstValues() {
        QFETCH(QString, control);
        QFETCH(QString, value);
        m_fixture->open();
        // The fixture reads the control's text; an empty expected value, as for 编辑框6 and 编辑框7,
        // means the box must open blank.
        QCOMPARE(m_fixture->text(qPrintable(control)), value);
    }

    void listItems_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("items");
        QStringList years, months, days, hours, minutes;
        // 1901 through 2048 gives 148 years, the same span the lunar date box accepts in
        // lunarDateBoxKeepsItsRange.
        for (int y = 1901; y <= 2048; ++y)
            years << QString::number(y);
        for (int n = 1; n <= 12; ++n)
            months << QString::number(n);
        for (int n = 1; n <= 31; ++n)
            days << QString::number(n);
        for (int n = 0; n <= 23; ++n)
            hours << QString::number(n);
        for (int n = 0; n <= 59; ++n)
            minutes << QString::number(n);
        for (const char* name : {"年", "年1", "结婚年", "挑选结婚年", "合婚男年", "合婚女年"})
            QTest::newRow(name) << QString::fromUtf8(name) << years;
        for (const char* name : {"月", "月1", "结婚月", "挑选结婚月", "挑选结婚月至", "合婚男月", "合婚女月"})
            QTest::newRow(name) << QString::fromUtf8(name) << months;
        for (const char* name : {"日", "日1", "结婚日", "合婚男日", "合婚女日"})
            QTest::newRow(name) << QString::fromUtf8(name) << days;
        for (const char* name : {"时", "时1", "时2", "合婚男时", "合婚女时"})
            QTest::newRow(name) << QString::fromUtf8(name) << hours;
        for (const char* name : {"分2", "秒1"})
            QTest::newRow(name) << QString::fromUtf8(name) << minutes;
        // The twelve animals in list order; the comparison in listItems is positional, so this
        // order is part of what is checked.
        const QStringList animals{"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
        // The groom's parents may be 不详; the bride's parents are read by no rule.
        QTest::newRow("男父属相") << QStringLiteral("男父属相") << animals + QStringList{"不详"};
        QTest::newRow("男母属相") << QStringLiteral("男母属相") << animals + QStringList{"不详"};
        QTest::newRow("女父属相") << QStringLiteral("女父属相") << animals;
        // The two calendar lists differ only in their brackets: 合婚男公农历1 uses ASCII parentheses and
        // 合婚女公农历 uses full-width ones, matching the first values checked in firstValues.
        QTest::newRow("合婚男公农历1") << QStringLiteral("合婚男公农历1") << QStringList{"公历(阳历)", "农历(阴历)"};
        QTest::newRow("合婚女公农历") << QStringLiteral("合婚女公农历") << QStringList{"公历（阳历）", "农历（阴历）"};
        QTest::newRow("性别") << QStringLiteral("性别") << QStringList{"男", "女"};
        QTest::newRow("显示分数界线") << QStringLiteral("显示分数界线")
                                      << QStringList{"100", "95", "92", "90", "85", "80", "75", "70", "65", "60"};
    }
    // Each item text is collected by index and the whole list is compared at once, so a missing,
    // extra or reordered item fails the row.
    void listItems() {
        QFETCH(QString, control);
        QFETCH(QStringList, items);
        m_fixture->open();
        auto* list = m_fixture->control<QComboBox>(qPrintable(control));
        QVERIFY(list);
        QStringList actual;
        for (int i = 0; i < list->count(); ++i)
            actual << list->itemText(i);
        QCOMPARE(actual, items);
    }

    // Titles and widths of the findings table must match both the literal values here and the
    // shared column table in the analysis code, so a change to either side shows up.
    void tableColumns() {
        m_fixture->open();
        auto* findings = m_fixture->control<QTreeWidget>("超级列表框1");
        const QStringList titles{"分析项目", "分析结果", "影响力系数", "结果吉凶", "是否有破解方法", "名词解释"};
        const int widths[] = {199, 169, 99, 70, 129, 380};
        QCOMPARE(findings->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(findings->headerItem()->text(c), titles[c]);
            QCOMPARE(findings->columnWidth(c), widths[c]);
        }
        // Comparing against kFindingsColumns ties the window's headers to the analysis column
        // table, not just to the literals above.
        for (int c = 0; c < 6; ++c)
            QCOMPARE(findings->headerItem()->text(c).toStdString(),
                     std::string(xichen::analysis::kFindingsColumns[c].title));
        auto* picked = m_fixture->control<QTreeWidget>("超级列表框2");
        // Only the first 36 columns come from kPickedDayColumns; the loop below stops at 36
        // because the last column is not in that table.
        QCOMPARE(picked->columnCount(), 37); // the scan's 36, then the almanac's 黄历嫁娶
        QCOMPARE(picked->headerItem()->text(0), QStringLiteral("日期"));
        QCOMPARE(picked->columnWidth(0), 100);
        QCOMPARE(picked->headerItem()->text(5), QStringLiteral("黄道吉日"));
        QCOMPARE(picked->columnWidth(8), 80);
        QCOMPARE(picked->headerItem()->text(35), QStringLiteral("三娘煞"));
        QCOMPARE(picked->headerItem()->text(36), QStringLiteral("黄历嫁娶"));
        QCOMPARE(picked->columnWidth(34), 70);
        // Each of the first 36 columns must take its title and its width from kPickedDayColumns;
        // the spot checks above pin a few of those values directly.
        for (int c = 0; c < 36; ++c) {
            const auto& column = xichen::picking::kPickedDayColumns[static_cast<std::size_t>(c)];
            QCOMPARE(picked->headerItem()->text(c).toStdString(), std::string(column.title));
            QCOMPARE(picked->columnWidth(c), column.width);
        }
    }

    void navigation_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("page");
        // Button k opens tab pages[k - 1]; only buttons 2 and 3 are crossed, so button 2 opens tab
        // 2 and button 3 opens tab 1, and the rest open tab k - 1.
        const int pages[8] = {0, 2, 1, 3, 4, 5, 6, 7};
        for (int k = 1; k <= 8; ++k)
            QTest::newRow(qPrintable(QStringLiteral("选项按钮%1").arg(k))) << k << pages[k - 1];
    }
    void navigation() {
        QFETCH(int, button);
        QFETCH(int, page);
        m_fixture->open();
        auto* tabs = m_fixture->control<QTabWidget>("高级选择夹1");
        auto* target = m_fixture->control<QAbstractButton>(qPrintable(QStringLiteral("选项按钮%1").arg(button)));
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), page);
        // After a click, exactly the clicked button is disabled and the other seven are enabled.
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(m_fixture->control<QAbstractButton>(qPrintable(QStringLiteral("选项按钮%1").arg(k)))->isEnabled(),
                     k != button);
        // A second click on the current page's button does nothing: it is disabled.
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), page);
    }

    void titleButtonsOpenTheAdviserAndAboutPages() {
        m_fixture->open();
        auto* tabs = m_fixture->control<QTabWidget>("高级选择夹1");
        // 专家按钮 leads to the same state as clicking 选项按钮7, which opens tab 6: tab 6 is current and
        // 选项按钮7 is disabled.
        QTest::mouseClick(m_fixture->control<QAbstractButton>("专家按钮"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 6);
        QVERIFY(!m_fixture->control<QAbstractButton>("选项按钮7")->isEnabled());
        QTest::mouseClick(m_fixture->control<QAbstractButton>("关于按钮"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 7);
        // The about text must contain the string that XICHEN_VERSION expands to.
        QVERIFY(m_fixture->control<QTextBrowser>("关于说明框")->toPlainText().contains(QStringLiteral(XICHEN_VERSION)));
    }

    void helpLoadsOnItsFirstVisitOnly() {
        m_fixture->open();
        auto* help = m_fixture->control<xichen::app::HelpView>("超文本浏览框1");
        // Until its page is first shown, the help view holds no document.
        QVERIFY(help->blank());
        // Showing the page of button 6 is what triggers the load, which comes from the program's
        // Qt resources (the qrc scheme).
        m_fixture->window().showPageOfButton(6);
        QCOMPARE(help->source().scheme(), QStringLiteral("qrc"));
        QVERIFY(help->toPlainText().contains(QStringLiteral("挑选吉日")));
        // The user follows a link; a later visit keeps what the view shows.
        const QUrl anchor(help->source().toString() + QStringLiteral("#chart"));
        // Navigating within the help view changes its source; the later visits check that showing
        // the page again does not reload the start document over it.
        help->setSource(anchor);
        m_fixture->window().showPageOfButton(1);
        m_fixture->window().showPageOfButton(6);
        QCOMPARE(help->source(), anchor);
        // Nothing outside the program is reached.
        QVERIFY(
            !help->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("https://example.com/"))).isValid());
    }

    void nowIsChinaStandardTime() {
        // A machine far from China (UTC-10, no summer time) still gives the window China's clock.
        const QByteArray zone = qgetenv("TZ");
        // HST10 is a fixed UTC-10 zone with no daylight saving, so the expected value stays 18
        // hours ahead of the machine's local clock all year.
        qputenv("TZ", "HST10");
        ::tzset();
        // The window is built directly on the fixture's settings path, outside the fixture, so it
        // is created and read while TZ is still overridden.
        const xichen::app::MainWindow window(m_fixture->settingsPath());
        // China's time is computed as UTC plus 8 hours and then split with gmtime_r, so the
        // expected value never depends on the machine's zone.
        const std::time_t inChina = std::time(nullptr) + 8 * 3600;
        const xichen::calendar::Moment now = window.now();
        // The zone is restored before any assertion, so a failed check cannot leave TZ changed for
        // later tests; a null result from qgetenv means TZ was unset and is unset again.
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        ::tzset();
        std::tm clock{};
        ::gmtime_r(&inChina, &clock);
        const xichen::calendar::Moment expected{clock.tm_year + 1900, clock.tm_mon + 1, clock.tm_mday,
                                                clock.tm_hour,        clock.tm_min,     clock.tm_sec};
        // Up to 2 seconds of difference is allowed for the clock ticking between std::time and
        // window.now().
        QVERIFY2(std::abs(secondsOf(now) - secondsOf(expected)) <= 2,
                 (xichen::calendar::isoText(now) + " is not " + xichen::calendar::isoText(expected)).c_str());
    }

    void closeButtonClosesAndSaves() {
        auto& window = m_fixture->open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Clicking 图形按钮1 must both hide the window and leave a settings file at the fixture's
        // path.
        QTest::mouseClick(m_fixture->control<QAbstractButton>("图形按钮1"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(QFile::exists(m_fixture->settingsPath()));
    }

    void nameBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("groom") << QStringLiteral("编辑框6");
        QTest::newRow("bride") << QStringLiteral("编辑框7");
    }
    void nameBoxes() {
        QFETCH(QString, box);
        auto& window = m_fixture->open();
        window.show();
        window.activateWindow();
        // The window must be active before focus changes deliver focus events to the boxes, so the
        // test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = m_fixture->control<QLineEdit>(qPrintable(box));
        auto* elsewhere = m_fixture->control<QWidget>("结婚年");
        // Both lambdas move focus with a mouse reason, as if the user had clicked into or away
        // from the box.
        const auto enter = [&] { name->setFocus(Qt::MouseFocusReason); };
        const auto leave = [&] { elsewhere->setFocus(Qt::MouseFocusReason); };

        // Empty, focused and left empty: stays empty.
        enter();
        QCOMPARE(name->text(), QString());
        leave();
        QCOMPARE(name->text(), QString());

        // Holding a name: focusing empties the box, leaving it empty puts the name back.
        name->setText(QStringLiteral("张三"));
        enter();
        QCOMPARE(name->text(), QString());
        leave();
        QCOMPARE(name->text(), QStringLiteral("张三"));

        // Typing another name instead keeps the typed name.
        enter();
        // A key press with Qt::Key_unknown and the text 李四 makes QLineEdit insert that text,
        // standing in for typing into the box the focus just emptied.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("李四"));
        // sendEvent delivers the event at once, so the box already holds the typed name when the
        // next line reads it.
        QApplication::sendEvent(name, &typed);
        QCOMPARE(name->text(), QStringLiteral("李四"));
        leave();
        QCOMPARE(name->text(), QStringLiteral("李四"));
    }

    void lunarDateBoxKeepsItsRange() {
        m_fixture->open();
        auto* box = m_fixture->control<LunarDateEdit>("农历日期框2");
        QVERIFY(box);
        QVERIFY(m_fixture->control<LunarDateEdit>("农历日期框1")->isHidden());
        // 1901-02-19 is the first date accepted and 2048-12-31 the last; the day before and the
        // day after are both refused.
        QVERIFY(box->setByDate(1901, 2, 19));
        QVERIFY(!box->setByDate(1901, 2, 18));
        QVERIFY(box->setByDate(2048, 12, 31));
        QVERIFY(!box->setByDate(2049, 1, 1));
        // 2023 is not a leap year, so February 29 is not a date and is refused.
        QVERIFY(!box->setByDate(2023, 2, 29));
        // The refused calls leave the box at the last accepted date, 2048-12-31, and its time
        // reads 23:59:59.
        QCOMPARE(box->date(), (xichen::calendar::Moment{2048, 12, 31, 23, 59, 59}));
        // 2000-02-05 is the first day of the year 庚辰 (春节).
        QVERIFY(box->setByDate(2000, 2, 5));
        QCOMPARE(box->displayText(), QStringLiteral("2000年2月5日  庚辰年正月初一"));
        // Lunar 1990, month 1, day 1 lands on the solar date 1990-01-27.
        QVERIFY(box->setByLunarDate(1990, 1, 1));
        QCOMPARE(box->box().shownDay(), (xichen::calendar::Date{1990, 1, 27}));
        QVERIFY(!box->setByLunarDate(1990, 13, 1));
        // A refused lunar date, here month 13, leaves the shown day where the last accepted call
        // put it.
        QCOMPARE(box->box().shownDay(), (xichen::calendar::Date{1990, 1, 27}));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

// QTEST_MAIN builds the application object and runs the test slots; the .moc include is needed
// because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
