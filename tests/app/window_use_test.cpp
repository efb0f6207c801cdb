// The window as people use it: Enter on each page, the picked-day list's fixed columns and sorting,
// the findings table back at its first row, the remedy panel and the date picker's header.
#include "app/analysis_page.h"
#include "app/lunar_date_edit.h"
#include "app/picking_page.h"
#include "app/profile_file.h"
#include "app/remedy_panel.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "analysis/analysis.h"

using xichen::app::LunarCalendarGrid;
using xichen::app::LunarDateEdit;
using xichen::app::testing::WindowFixture;

namespace {

const QString kCustomsLine = QStringLiteral("以上化解之法是民间流传的习俗，求个心安，并不是保证。");

void click(WindowFixture& f, const char* button) {
    auto* b = f.control<QAbstractButton>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void pressEnter(QWidget* focus) {
    focus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus, Qt::Key_Return);
}

/// A detailed analysis on `date` of the form's couple, or of a second couple: a groom of a 鸡 year and a
/// bride of a 猪 year, whose forbidden year is 2024, with the groom's parents of 天罡 and 河魁 in 2024.
xichen::analysis::AnalysisResult analysisOn(xichen::calendar::Date date, bool secondCouple = false) {
    using xichen::app::testing::gregorianBirth;
    xichen::analysis::CoupleRequest request;
    request.couple = xichen::app::testing::firstStartCouple();
    if (secondCouple) {
        request.couple.groom = gregorianBirth(1981, 8, 20, 9, 0);
        request.couple.bride = gregorianBirth(1983, 9, 1, 15, 0);
        request.couple.parents.father = xichen::calendar::animalOf("虎");
    }
    request.wedding = {xichen::calendar::CalendarKind::Gregorian, date.year, date.month, date.day};
    return xichen::analysis::DetailedAnalysis(request);
}

bool offersRemedy(const xichen::analysis::RuleFinding& finding) {
    return finding.bad() && finding.remedy.find("解煞方法") != std::string::npos;
}

} // namespace

class WindowUseTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open();
        m_fixture->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window()));
    }
    void cleanup() { m_fixture.reset(); }

    void enterRunsThePageCommand() {
        WindowFixture& f = *m_fixture;
        // Analysis page, from a minute box: the detailed analysis.
        pressEnter(f.control<QWidget>("分"));
        QVERIFY(f.control<QTreeWidget>("超级列表框1")->topLevelItemCount() >= 37);
        // A focused button runs itself: 快速分析 leaves its car and bed line.
        pressEnter(f.control<QWidget>("超级按钮11"));
        QVERIFY(!f.control<QLabel>("透明标签19")->isHidden());
        QVERIFY(f.control<QTreeWidget>("超级列表框1")->topLevelItemCount() <= 15);

        // Picking page, from the year list and from the threshold box.
        click(f, "选项按钮2");
        f.choose("挑选结婚年", QStringLiteral("2020"));
        f.choose("挑选结婚月", QStringLiteral("3"));
        f.choose("挑选结婚月至", QStringLiteral("3"));
        f.control<QCheckBox>("选择框1")->setChecked(false);
        pressEnter(f.control<QWidget>("挑选结婚年"));
        auto* picked = f.control<QTreeWidget>("超级列表框2");
        QCOMPARE(picked->topLevelItemCount(), 31);

        // Enter on a picked day hands it off.
        picked->setFocus();
        picked->setCurrentItem(picked->topLevelItem(9));
        QTest::keyClick(picked, Qt::Key_Return);
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 0);
        QCOMPARE(f.text("结婚年") + f.text("结婚月") + f.text("结婚日"), QStringLiteral("2020310"));

        // Compatibility and chart pages.
        click(f, "选项按钮4");
        pressEnter(f.control<QWidget>("男方姓名"));
        QVERIFY(!f.control<QPlainTextEdit>("八字编辑框2")->toPlainText().isEmpty());
        click(f, "选项按钮5");
        pressEnter(f.control<QWidget>("性别"));
        QVERIFY(!f.control<QPlainTextEdit>("八字编辑框3")->toPlainText().isEmpty());
    }

    void pickedDaysSortAndKeepTheirFirstColumns() {
        WindowFixture& f = *m_fixture;
        click(f, "选项按钮2");
        f.choose("挑选结婚年", QStringLiteral("2020"));
        f.choose("挑选结婚月", QStringLiteral("3"));
        f.choose("挑选结婚月至", QStringLiteral("4"));
        f.control<QCheckBox>("选择框1")->setChecked(false);
        click(f, "超级按钮4");
        auto* list = f.control<QTreeWidget>("超级列表框2");
        QCOMPARE(list->topLevelItemCount(), 61);
        const auto column = [list](int c) {
            QStringList cells;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                cells << list->topLevelItem(i)->text(c);
            return cells;
        };
        const QStringList dates = column(0);
        QHeaderView* header = list->header();
        const auto clickHeader = [header](int c) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(c) + 10, header->height() / 2));
        };

        // 综合评分: best first, days of equal score in date order.
        clickHeader(1);
        const QStringList scores = column(1);
        for (int i = 1; i < scores.size(); ++i) {
            QVERIFY(scores[i - 1].toInt() >= scores[i].toInt());
            if (scores[i - 1] == scores[i])
                QVERIFY(dates.indexOf(column(0)[i - 1]) < dates.indexOf(column(0)[i]));
        }
        // A second click: date order again.
        clickHeader(1);
        QCOMPARE(column(0), dates);
        // A verdict column: good days first.
        clickHeader(5);
        const QStringList verdicts = column(5);
        const qsizetype firstBad = verdicts.indexOf(QStringLiteral("黑道日"));
        QVERIFY(firstBad > 0);
        for (qsizetype i = firstBad; i < verdicts.size(); ++i)
            QCOMPARE(verdicts[i], QStringLiteral("黑道日"));
        // A new scan lists in date order.
        click(f, "超级按钮4");
        QCOMPARE(column(0), dates);

        // 日期 and 综合评分 stay in view while the list scrolls sideways.
        auto* fixed = list->findChild<QTreeView*>(QStringLiteral("固定列视图"));
        QVERIFY(fixed && fixed->isVisible());
        QVERIFY(!fixed->isColumnHidden(0) && !fixed->isColumnHidden(1) && fixed->isColumnHidden(2));
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        QVERIFY(list->horizontalScrollBar()->value() > 300);
        QCOMPARE(fixed->x(), list->viewport()->x());
        QCOMPARE(fixed->width(), list->columnWidth(0) + list->columnWidth(1) + 2);
        list->verticalScrollBar()->setValue(20);
        QCOMPARE(fixed->verticalScrollBar()->value(), 20);
        // A double click on a fixed cell hands the row off.
        list->setCurrentItem(list->topLevelItem(25));
        const QModelIndex cell = fixed->model()->index(25, 0);
        fixed->scrollTo(cell);
        const QPoint at = fixed->visualRect(cell).center();
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(fixed->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 0);
        QCOMPARE(f.text("结婚月") + f.text("结婚日"), QStringLiteral("326"));
    }

    void findingsScrollBackToTheFirstRow() {
        WindowFixture& f = *m_fixture;
        click(f, "超级按钮3");
        QCoreApplication::processEvents();
        auto* table = f.control<QTreeWidget>("超级列表框1");
        QScrollBar* bar = table->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        click(f, "超级按钮3");
        QCOMPARE(bar->value(), 0);
        bar->setValue(bar->maximum());
        click(f, "超级按钮11");
        QCOMPARE(bar->value(), 0);

        // After a hand-off too.
        click(f, "超级按钮3");
        bar->setValue(bar->maximum());
        f.window().showPageOfButton(2);
        f.control<QCheckBox>("选择框1")->setChecked(false);
        click(f, "超级按钮4");
        auto* picked = f.control<QTreeWidget>("超级列表框2");
        picked->setCurrentItem(picked->topLevelItem(3));
        f.window().pickingPage().HandOffPickedDay();
        QCOMPARE(bar->value(), 0);
    }

    void remedyPanelOpensForARowThatOffersOne() {
        WindowFixture& f = *m_fixture;
        // The first day of 2004 from 3月23日 on with a row that offers a remedy by double click.
        xichen::calendar::Date day{2004, 3, 23};
        std::string item;
        for (; day.day <= 31 && item.empty(); ++day.day)
            for (const auto& finding : analysisOn(day).findings)
                if (offersRemedy(finding) && finding.remedy.find("双击") != std::string::npos) {
                    item = finding.item;
                    break;
                }
        QVERIFY(!item.empty());
        --day.day;
        f.choose("结婚日", QString::number(day.day));
        click(f, "超级按钮3");
        auto* table = f.control<QTreeWidget>("超级列表框1");
        const QList<QTreeWidgetItem*> rows = table->findItems(QString::fromStdString(item), Qt::MatchExactly, 0);
        QCOMPARE(rows.size(), 1);
        QCoreApplication::processEvents();
        table->scrollToItem(rows.front());
        const QPoint at(40, table->visualItemRect(rows.front()).center().y());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);

        auto* panel = f.control<xichen::app::RemedyPanel>("解煞面板");
        QVERIFY(panel && panel->isVisible());
        QVERIFY(f.control<QLabel>("解煞面板标题")->text().contains(QString::fromStdString(item)));
        const auto text = xichen::app::remedyText(QString::fromStdString(item));
        QVERIFY(text.has_value());
        QVERIFY(panel->text().contains(QStringLiteral("化解")));
        QVERIFY(panel->text().trimmed().endsWith(kCustomsLine));
        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());

        // A good row needs no remedy, and the panel says so.
        const QList<QTreeWidgetItem*> good = table->findItems(QStringLiteral("大吉无需解"), Qt::MatchExactly, 4);
        QVERIFY(!good.isEmpty());
        f.window().analysisPage().ShowRemedy(good.front());
        QVERIFY(panel->isVisible());
        QVERIFY(panel->text().contains(QStringLiteral("无需化解")));
        // Enter on a focused row opens it too; a new analysis closes it.
        click(f, "超级按钮3");
        QVERIFY(!panel->isVisible());
        table->setFocus();
        table->setCurrentItem(table->topLevelItem(0));
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY(panel->isVisible());
    }

    void everyOfferedRemedyHasItsText() {
        // Every rule that can mark a day bad has its own text, ending with the line that these are
        // customs. Two couples over ten years meet every such rule.
        std::vector<std::pair<int, bool>> years{{2024, true}};
        for (int year = 2020; year <= 2029; ++year)
            years.emplace_back(year, false);
        QSet<QString> seen;
        for (const auto& [year, second] : years)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= xichen::calendar::daysInMonth(year, month); ++day)
                    for (const auto& finding : analysisOn({year, month, day}, second).findings)
                        if (finding.bad())
                            seen.insert(QString::fromStdString(finding.item));
        // Every rule of the catalogue that can mark a day bad: all but 结婚月, 天帝日 and 天后日.
        QCOMPARE(seen.size(), 36);
        for (const QString& item : seen) {
            const auto text = xichen::app::remedyText(item);
            QVERIFY2(text.has_value(), qPrintable(item));
            QVERIFY2(text->endsWith(kCustomsLine), qPrintable(item));
        }
    }

    void lunarMessageIsSpecificAndWhole() {
        WindowFixture& f = *m_fixture;
        f.choose("合婚男公农历1", QStringLiteral("农历(阴历)"));
        f.choose("年", QStringLiteral("1980"));
        f.choose("月", QStringLiteral("2"));
        f.choose("日", QStringLiteral("30"));
        click(f, "超级按钮11");
        auto* message = f.control<QLabel>("提示标签1");
        QVERIFY(message->isVisible());
        QVERIFY(message->text().startsWith(QStringLiteral("新郎出生日期")));
        QVERIFY(message->text().endsWith(QStringLiteral("农历1980年二月只有29天")));
        QVERIFY(message->height() >= message->heightForWidth(message->width()));
        QVERIFY(message->width() >= 700);
    }

    void settingsKeepTheBirthDateTheUserEntered() {
        // Lunar births on the analysis and compatibility pages are converted in boxes of their own:
        // scbzrq keeps the 生辰八字 page's date.
        WindowFixture& f = *m_fixture;
        f.control<LunarDateEdit>("农历日期框2")->setByDate(1986, 3, 17);
        f.choose("合婚男公农历1", QStringLiteral("农历(阴历)"));
        click(f, "超级按钮11");
        click(f, "选项按钮4");
        f.choose("合婚女公农历", QStringLiteral("农历（阴历）"));
        click(f, "超级按钮6");
        QVERIFY(!f.control<QPlainTextEdit>("八字编辑框2")->toPlainText().isEmpty());
        f.close();
        QFile file(f.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto saved = xichen::app::ProfileFile::fromBytes(file.readAll().toStdString());
        QCOMPARE(QString::fromStdString(saved.value("bz", "scbzrq")), QStringLiteral("1986年3月17日23时59分59秒"));
    }

    void datePickerHeaderReadsYearThenMonth() {
        LunarCalendarGrid grid;
        grid.setSelectedDate(QDate(1980, 6, 14));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* year = grid.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* month = grid.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(year && month);
        QVERIFY(year->x() < month->x());
        QCOMPARE(year->text() + month->text(), QStringLiteral("1980年6月"));
        grid.showNextMonth();
        QCOMPARE(year->text() + month->text(), QStringLiteral("1980年7月"));
        grid.setCurrentPage(2001, 12);
        QCOMPARE(year->text() + month->text(), QStringLiteral("2001年12月"));
    }

    // A year typed in the header: the month shown stays, in the year typed; out of range, the nearest year.
    void datePickerTakesATypedYear_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year");
        QTest::newRow("in range") << QStringLiteral("1988") << 1988;
        QTest::newRow("the first") << QStringLiteral("1901") << 1901;
        QTest::newRow("the last") << QStringLiteral("2048") << 2048;
    }
    void datePickerTakesATypedYear() {
        QFETCH(QString, typed);
        QFETCH(int, year);
        LunarCalendarGrid grid;
        grid.setSelectedDate(QDate(1980, 6, 14));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* yearButton = grid.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* month = grid.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        auto* edit = grid.findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(yearButton && month && edit);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        QTRY_VERIFY(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(grid.yearShown(), year);
        QCOMPARE(grid.monthShown(), 6);
        QCOMPARE(yearButton->text() + month->text(), QStringLiteral("%1年6月").arg(year));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(WindowUseTest)
#include "window_use_test.moc"
