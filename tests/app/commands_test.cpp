// Each command writes its outputs into the right controls; an impossible request leaves them as they
// were and says why; the hand-off from the picked-day list; the articles.
#include "app/case_book_window.h"
#include "app/form_entries.h"
#include "app/lunar_date_edit.h"
#include "app/picking_page.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsEffect>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "analysis/analysis.h"
#include "calendar/input_error.h"
#include "chart/four_pillar_reading.h"
#include "matching/compatibility_report.h"
#include "picking/day_scan.h"

using xichen::app::LunarDateEdit;
using xichen::app::testing::WindowFixture;

namespace {

/// A core text as the controls show it: plain line breaks.
[[maybe_unused]] QString shown(const std::string& text) {
    // Only \r\n pairs are replaced, so the core's Windows line breaks compare equal with what a
    // QPlainTextEdit or QLabel returns.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The form readers in analysisOf take std::string entries, so each control's text is converted
// here.
[[maybe_unused]] std::string str(WindowFixture& f, const char* name) {
    return f.text(name).toStdString();
}

/// The analysis of the couple and the wedding date the analysis page holds, read by the window's form reader;
/// an entry it refuses is the result's message, as the page shows it.
xichen::analysis::AnalysisResult analysisOf(WindowFixture& f, bool quick) {
    // The expected result is computed from the same entries the window reads, before the button is
    // clicked. A test then checks that the window shows the core's output unchanged.
    try {
        const xichen::analysis::CoupleRequest request{
            xichen::app::coupleOnPage(&f.window()),
            xichen::app::readWeddingDay(
                {str(f, "合婚男公农历3"), str(f, "结婚年"), str(f, "结婚月"), str(f, "结婚日")})};
        return quick ? xichen::analysis::QuickAnalysis(request) : xichen::analysis::DetailedAnalysis(request);
    } catch (const xichen::calendar::InputError& e) {
        xichen::analysis::AnalysisResult failed;
        failed.error = e.what();
        return failed;
    }
}

// A snapshot of everything the analysis page shows after a run. The defaulted equality compares
// all four fields, which lets a refused run be checked to have changed nothing.
struct AnalysisOutputs {
    QString report;
    QString header;
    QString advice;
    QStringList rows;
    bool operator==(const AnalysisOutputs&) const = default;
};

// Each table row becomes one string of all its columns joined by '|', so rows compare in order,
// cell by cell.
AnalysisOutputs analysisOutputs(WindowFixture& f) {
    AnalysisOutputs out;
    out.report = f.control<QPlainTextEdit>("八字编辑框1")->toPlainText();
    out.header = f.control<QLabel>("透明标签3")->text();
    out.advice = f.control<QLabel>("透明标签14")->text();
    auto* table = f.control<QTreeWidget>("超级列表框1");
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->topLevelItem(i)->text(c);
        out.rows << cells.join(QLatin1Char('|'));
    }
    return out;
}

// QTest::mouseClick presses and releases at the widget's centre, so the button's clicked signal
// fires as it would for a user.
void click(WindowFixture& f, const char* button) {
    auto* b = f.control<QAbstractButton>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// init and cleanup give every test a freshly opened window, so entries set by one test never reach
// the next. The defaults give a wedding on 2024-05-01, a bride born 1980-06-14 at 3 and a groom
// born 1990-04-05 at 10.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // A detailed analysis of the default couple fills the report, the header, the advice and the
    // findings table with exactly the core's text.
    void detailedAnalysis() {
        WindowFixture& f = *m_fixture;
        f.control<QLineEdit>("编辑框6")->setText(QStringLiteral("张伟"));
        const auto expected = analysisOf(f, false);
        QVERIFY(expected.ok());
        click(f, "超级按钮3");

        QVERIFY(f.control<QGroupBox>("分组框8")->isHidden());
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(expected.report));
        QVERIFY(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText().startsWith(QStringLiteral("新郎生辰八字：")));
        QCOMPARE(
            f.control<QLabel>("透明标签3")->text(),
            QStringLiteral("当前分析日期：2024年5月1日 新娘出生日期：1980年6月14日3时 新郎出生日期：1990年4月5日10时"));
        QCOMPARE(f.control<QLabel>("透明标签14")->text(), shown(expected.advice).trimmed());
        QVERIFY(f.control<QLabel>("透明标签19")->isHidden());

        auto* table = f.control<QTreeWidget>("超级列表框1");
        // The number of findings depends on the couple and the day; for these defaults it lies
        // between 37 and 39.
        QVERIFY(table->topLevelItemCount() >= 37 && table->topLevelItemCount() <= 39);
        QCOMPARE(table->topLevelItemCount(), static_cast<int>(expected.findings.size()));
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            const auto& finding = expected.findings[static_cast<std::size_t>(i)];
            const QTreeWidgetItem* row = table->topLevelItem(i);
            QCOMPARE(row->text(0), shown(finding.item));
            QCOMPARE(row->text(1), shown(finding.result));
            QCOMPARE(row->text(2), shown(finding.stars));
            QCOMPARE(row->text(3), shown(std::string(xichen::analysis::verdictText(finding.verdict))));
            QCOMPARE(row->text(4), shown(finding.remedy));
            QCOMPARE(row->text(5), shown(finding.explanation));
            QVERIFY(!row->icon(0).isNull());
        }
        QCOMPARE(table->topLevelItem(0)->text(0), QStringLiteral("新郎禁婚年"));
        // The result and remedy columns are held at one pixel wide, while the item column is 199.
        QCOMPARE(table->columnWidth(1), 1);
        QCOMPARE(table->columnWidth(4), 1);
        QCOMPARE(table->columnWidth(0), 199);
        // The hidden wedding date box is left on the day just analysed.
        QCOMPARE(f.control<LunarDateEdit>("农历日期框1")->box().shownDay(), (xichen::calendar::Date{2024, 5, 1}));

        // A second run replaces the first one's output.
        click(f, "超级按钮3");
        QCOMPARE(table->topLevelItemCount(), static_cast<int>(expected.findings.size()));
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(expected.report));
        // The groom's birth (1990-04-05 10:16) lies an hour after 清明: the notice line says so.
        QCOMPARE(f.control<QLabel>("提示标签1")->toolTip(),
                 QStringLiteral("新郎出生时刻距清明 09:12:55 仅 63 分钟：若实际出生早于该时刻，月柱为己卯而非庚辰。"));
    }

    // The groom's parents' animals may be 不详: the rules that read them say 未判 in both analyses and the
    // scan, as the core does for the same entries, and count neither way.
    void unknownParentAnimalsAreNotJudged() {
        WindowFixture& f = *m_fixture;
        f.choose("男父属相", QStringLiteral("不详"));
        f.choose("男母属相", QStringLiteral("不详"));
        const auto expected = analysisOf(f, false);
        QVERIFY(expected.ok());
        click(f, "超级按钮3");
        QCOMPARE(analysisOutputs(f).rows.size(), static_cast<int>(expected.findings.size()));
        auto* table = f.control<QTreeWidget>("超级列表框1");
        QStringList notJudged;
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            QCOMPARE(table->topLevelItem(i)->text(3), shown(std::string(xichen::analysis::verdictText(
                                                          expected.findings[static_cast<std::size_t>(i)].verdict))));
            if (table->topLevelItem(i)->text(3) == QStringLiteral("未判"))
                notJudged << table->topLevelItem(i)->text(0);
        }
        // Exactly two findings read the parents' animals; both come out 未判 and are compared one by
        // one with the core above.
        QCOMPARE(notJudged.size(), 2);
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(expected.report));

        const auto quick = analysisOf(f, true);
        QVERIFY(quick.ok());
        // 超级按钮11 runs the quick analysis, which must accept the same unknown animals.
        click(f, "超级按钮11");
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(quick.report));

        // The scan takes the same entries: no message, and the day's 天罡/河魁 cells are 未判 too.
        f.window().showPageOfButton(2);
        // With the score threshold off, every scanned day is listed, so row 0 exists to inspect.
        f.control<QCheckBox>("选择框1")->setChecked(false);
        click(f, "超级按钮4");
        QVERIFY(f.control<QLabel>("提示标签2")->text().isEmpty());
        auto* days = f.control<QTreeWidget>("超级列表框2");
        QVERIFY(days->topLevelItemCount() > 0);
        bool seen = false;
        // Any column of the first day may hold 未判; the test only needs one.
        for (int c = 0; c < days->columnCount(); ++c)
            seen = seen || days->topLevelItem(0)->text(c) == QStringLiteral("未判");
        QVERIFY(seen);
    }

    // A lunar entry's month list offers the year's leap month after its namesake, and both analyses
    // convert it.
    void leapMonthsInTheLunarLists() {
        WindowFixture& f = *m_fixture;
        auto* months = f.control<QComboBox>("月1");
        QCOMPARE(months->count(), 12);
        f.choose("年1", QStringLiteral("2020"));
        QCOMPARE(months->count(), 12); // a Gregorian entry: the twelve months
        f.choose("合婚男公农历2", QStringLiteral("农历(阴历)"));
        QCOMPARE(months->count(), 13);
        QCOMPARE(months->itemText(3), QStringLiteral("4"));
        QCOMPARE(months->itemText(4), QStringLiteral("闰4"));
        QCOMPARE(months->itemText(5), QStringLiteral("5"));
        f.choose("月1", QStringLiteral("闰4"));
        f.choose("日1", QStringLiteral("15"));
        click(f, "超级按钮3");
        // A note rather than an error heads the message line, so the leap-month birth was accepted
        // and converted.
        QVERIFY(f.control<QLabel>("提示标签1")->text().startsWith(QStringLiteral("注意：")));
        QVERIFY(f.control<QPlainTextEdit>("八字编辑框1")
                    ->toPlainText()
                    .contains(QStringLiteral("新娘生辰八字：庚子 壬午")));
        click(f, "超级按钮11");
        // 闰4 15 of 2020 falls on Gregorian 2020-06-06, the date this line of the quick report
        // carries, with the bride's 3:19:30.
        QVERIFY(f.control<QPlainTextEdit>("八字编辑框1")
                    ->toPlainText()
                    .contains(QStringLiteral("新娘输入时间农历：2020年6月6日3时19分30秒")));
        // A year without that leap month keeps the month's namesake.
        f.choose("年1", QStringLiteral("2024"));
        QCOMPARE(months->count(), 12);
        QCOMPARE(months->currentText(), QStringLiteral("4"));
        f.choose("年1", QStringLiteral("2023"));
        QCOMPARE(months->itemText(2), QStringLiteral("闰2"));
        // The compatibility page's lists do the same.
        f.choose("合婚女公农历", QStringLiteral("农历（阴历）"));
        f.choose("合婚女年", QStringLiteral("2023"));
        QCOMPARE(f.control<QComboBox>("合婚女月")->itemText(2), QStringLiteral("闰2"));
    }

    // The date box picks a lunar date by name, the leap month after its namesake.
    void dateBoxPicksALeapMonth() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮5");
        auto* box = f.control<LunarDateEdit>("农历日期框2");
        QTest::keyClick(box, Qt::Key_Space);
        auto* year = box->findChild<QComboBox*>(QStringLiteral("农历年"));
        auto* month = box->findChild<QComboBox*>(QStringLiteral("农历月"));
        auto* day = box->findChild<QComboBox*>(QStringLiteral("农历日"));
        QVERIFY(year && month && day);
        QCOMPARE(month->currentText(), QStringLiteral("五月")); // 1980-06-14 is 五月初三
        year->setCurrentIndex(year->findText(QStringLiteral("2023")));
        QCOMPARE(month->itemText(2), QStringLiteral("闰二月"));
        month->setCurrentIndex(2);
        // Day index 29 is 三十; 2023's 闰二月 has only 29 days, so the pick is refused.
        day->setCurrentIndex(29); // 三十: the leap month has 29 days
        auto* go = box->findChild<QPushButton*>(QStringLiteral("农历转到"));
        go->click();
        // A refused pick leaves the box on its earlier day and puts the reason in 农历提示.
        QCOMPARE(box->box().shownDay(), (xichen::calendar::Date{1980, 6, 14}));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("农历提示"))->text(), QStringLiteral("闰二月没有三十"));
        // Index 3 is 初四. 闰二月 of 2023 begins on 2023-03-22, so 初四 falls on 2023-03-25.
        day->setCurrentIndex(3);
        go->click();
        QCOMPARE(box->box().shownDay(), (xichen::calendar::Date{2023, 3, 25}));
        QCOMPARE(QString::fromStdString(box->box().LunarMonthName()), QStringLiteral("闰二月"));
    }

    // With the groom's list set to lunar, the default entries are read as lunar dates, and the
    // quick analysis adds a second advice line for the car and bed.
    void quickAnalysis() {
        WindowFixture& f = *m_fixture;
        f.choose("合婚男公农历1", QStringLiteral("农历(阴历)"));
        const auto expected = analysisOf(f, true);
        QVERIFY(expected.ok());
        QVERIFY(expected.advice2.has_value());
        click(f, "超级按钮11");

        QVERIFY(f.control<QGroupBox>("分组框8")->isHidden());
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(expected.report));
        QVERIFY(
            f.control<QPlainTextEdit>("八字编辑框1")->toPlainText().startsWith(QStringLiteral("新朗输入时间农历：")));
        auto* table = f.control<QTreeWidget>("超级列表框1");
        // The quick analysis yields 14 or 15 findings for these entries.
        QVERIFY(table->topLevelItemCount() == 14 || table->topLevelItemCount() == 15);
        auto* carAndBed = f.control<QLabel>("透明标签19");
        QVERIFY(!carAndBed->isHidden());
        QCOMPARE(carAndBed->text(), shown(*expected.advice2).trimmed());
        QVERIFY(carAndBed->text().startsWith(QStringLiteral("上下车(轿)方向：")));
        QCOMPARE(f.control<QLabel>("透明标签14")->text(), shown(expected.advice).trimmed());
        // The lunar births are converted in the analysis page's own box; the 生辰八字 page's box keeps
        // what its user entered.
        QVERIFY(expected.birthBoxDate.has_value());
        // The conversion lands in the analysis page's own box, not in the 生辰八字 page's box.
        QCOMPARE(f.control<LunarDateEdit>("农历日期框3")->box().shownDay(), *expected.birthBoxDate);
        QCOMPARE(f.control<LunarDateEdit>("农历日期框2")->box().shownDay(), (xichen::calendar::Date{1980, 6, 14}));

        // A detailed analysis hides the quick analysis's car and bed line: one direction on screen.
        click(f, "超级按钮3");
        QVERIFY(carAndBed->isHidden());
        click(f, "超级按钮11");
        QVERIFY(!carAndBed->isHidden());
    }

    void adviceLabelsShowEveryLine() {
        // Both analyses: every line of the advice under the table is seen, inside the page.
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        QWidget* page = f.control<QTabWidget>("高级选择夹1")->widget(0);
        // Rectangles are mapped into the page's coordinates, so labels and the table in different
        // parents can be compared for order and fit.
        const auto onPage = [page](const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        auto* carAndBed = f.control<QLabel>("透明标签19");
        auto* summary = f.control<QLabel>("透明标签14");
        for (const char* button : {"超级按钮3", "超级按钮11"}) {
            click(f, button);
            // Layout requests are posted events. Flushing them makes the geometries reflect the
            // new text before they are measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (button == std::string("超级按钮3"))
                QCOMPARE(summary->text().count(QLatin1Char('\n')), 2);
            QCOMPARE(carAndBed->isVisible(), button == std::string("超级按钮11"));
            for (const QLabel* label : {carAndBed, summary}) {
                if (!label->isVisible())
                    continue;
                // A word-wrapped label at least as tall as heightForWidth at its width shows every
                // line without clipping.
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->objectName()));
                QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->objectName()));
            }
            const QRect table = onPage(f.control<QTreeWidget>("超级列表框1"));
            QVERIFY(table.bottom() < (carAndBed->isVisible() ? onPage(carAndBed) : onPage(summary)).top());
            if (carAndBed->isVisible())
                QVERIFY(onPage(carAndBed).bottom() < onPage(summary).top());
            // The summary's full wrapped height must end inside the page, so its last line is not
            // cut off by the tab.
            QVERIFY(onPage(summary).top() + summary->heightForWidth(summary->width()) <= page->height());
        }
    }

    void impossibleDateLeavesTheOutput_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::newRow("2月30日") << QStringLiteral("结婚日") << QStringLiteral("30");
        QTest::newRow("minute 75") << QStringLiteral("分") << QStringLiteral("75");
        QTest::newRow("minute not a number") << QStringLiteral("分1") << QStringLiteral("半");
    }
    void impossibleDateLeavesTheOutput() {
        QFETCH(QString, control);
        QFETCH(QString, value);
        WindowFixture& f = *m_fixture;
        // A good run first, so there is output whose survival can be checked.
        click(f, "超级按钮3");
        const AnalysisOutputs before = analysisOutputs(f);
        QVERIFY(!before.rows.isEmpty());

        f.choose("结婚月", QStringLiteral("2"));
        // The day is a combo box while the minutes are line edits; control() returns null for a
        // name of the other kind.
        if (auto* list = f.control<QComboBox>(qPrintable(control)))
            list->setCurrentText(value);
        else
            f.control<QLineEdit>(qPrintable(control))->setText(value);
        const auto expected = analysisOf(f, false);
        QVERIFY(!expected.ok());
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        auto* message = f.control<QLabel>("提示标签1");
        auto* stale = f.control<QLabel>("旧结果标签1");
        auto* table = f.control<QTreeWidget>("超级列表框1");
        for (const char* button : {"超级按钮3", "超级按钮11"}) {
            click(f, button);
            // The quick analysis may word its refusal differently, so its message is compared with
            // the core's own quick result.
            QCOMPARE(message->text(),
                     shown(button == std::string("超级按钮3") ? expected.error : analysisOf(f, true).error));
            QVERIFY(!message->text().isEmpty());
            QVERIFY(analysisOutputs(f) == before);
            // The message stands right under the entries and buttons, whole, above the results, which
            // are marked as the previous ones.
            QVERIFY(message->isVisible());
            // (the last row of entries: the birthplaces, under the buttons)
            const int buttonsBottom = f.control<QWidget>("新郎出生地")->geometry().bottom();
            // The message must sit within 8 pixels below the birthplace row.
            QVERIFY(message->y() > buttonsBottom && message->y() - buttonsBottom <= 8);
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
            QVERIFY(stale->isVisible());
            QCOMPARE(stale->text(), QStringLiteral("以下为上一次的结果"));
            QVERIFY(message->geometry().bottom() < stale->y());
            QVERIFY(stale->geometry().bottom() < f.control<QLabel>("透明标签3")->y());
            QVERIFY(stale->geometry().bottom() < table->y());
            // The stale results carry an enabled graphics effect as their mark.
            QVERIFY(table->graphicsEffect() && table->graphicsEffect()->isEnabled());
        }
        // A good date again clears the message and the mark.
        f.choose("结婚日", QStringLiteral("3"));
        f.control<QLineEdit>("分")->setText(QStringLiteral("16"));
        f.control<QLineEdit>("分1")->setText(QStringLiteral("19"));
        click(f, "超级按钮3");
        // What stays is the note on the groom's birth an hour after 清明, in the note's look.
        QVERIFY(message->text().startsWith(QStringLiteral("注意：")));
        QVERIFY(message->property("note").toBool());
        QVERIFY(!stale->isVisible());
        QVERIFY(!table->graphicsEffect());
        // QRect(6, 162, 788, 180).bottom() is 162 + 180 − 1 = 341: the table is back in its
        // unmarked place.
        QCOMPARE(table->geometry().bottom(), QRect(6, 162, 788, 180).bottom());
        QVERIFY(table->y() > message->geometry().bottom());
    }

    // A refused entry with no earlier result shows the message but no stale mark.
    void firstErrorMarksNoResults() {
        // Before any result there is nothing to mark as previous.
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        f.control<QLineEdit>("分")->setText(QStringLiteral("75"));
        click(f, "超级按钮3");
        QVERIFY(f.control<QLabel>("提示标签1")->isVisible());
        QVERIFY(f.control<QLabel>("提示标签1")->text().contains(QStringLiteral("分钟")));
        QVERIFY(!f.control<QLabel>("旧结果标签1")->isVisible());
    }

    // The compatibility page behaves the same way. After a good report, a bride minute of 99 is
    // refused with a message naming 女方, above a marked report. Restoring 26 clears both.
    void otherPagesMarkTheirPreviousResults() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮4");
        click(f, "超级按钮6");
        f.control<QLineEdit>("合婚女分")->setText(QStringLiteral("99"));
        click(f, "超级按钮6");
        auto* message = f.control<QLabel>("提示标签3");
        QVERIFY(message->isVisible() && message->text().contains(QStringLiteral("女方")));
        QVERIFY(message->y() > f.control<QWidget>("分组框2")->geometry().bottom());
        QVERIFY(f.control<QLabel>("旧结果标签3")->isVisible());
        auto* report = f.control<QPlainTextEdit>("八字编辑框2");
        QVERIFY(report->graphicsEffect());
        QVERIFY(report->y() > f.control<QLabel>("旧结果标签3")->geometry().bottom());
        f.control<QLineEdit>("合婚女分")->setText(QStringLiteral("26"));
        click(f, "超级按钮6");
        QVERIFY(!message->isVisible() && !report->graphicsEffect());
    }

    void reportEntrySurvivesAnArticle() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "超级按钮3");
        auto* box = f.control<QPlainTextEdit>("八字编辑框1");
        const QString report = box->toPlainText();
        QVERIFY(report.startsWith(QStringLiteral("新郎生辰八字：")));

        // XICHEN_SOURCE_DIR is a string literal joined at compile time with the rest of the path.
        QFile file(QStringLiteral(XICHEN_SOURCE_DIR "/data/articles/11.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString article = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(article.startsWith(QStringLiteral("黄道吉日")));

        click(f, "选项按钮3");
        auto* tree = f.control<QTreeWidget>("树型框3");
        const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("黄道吉日"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // The click lands at the centre of the item's visual rect, as a user's would.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCOMPARE(box->toPlainText(), article);
        // The report is still there, the first entry.
        QTreeWidgetItem* entry = tree->topLevelItem(0);
        QCOMPARE(entry->text(0), QStringLiteral("分析报告"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entry).center());
        QCOMPARE(box->toPlainText(), report);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCOMPARE(box->toPlainText(), article);

        // 查看报告 on the analysis page opens the report of the last analysis.
        click(f, "选项按钮1");
        click(f, "超级按钮11");
        const QString quick = shown(analysisOf(f, true).report);
        click(f, "查看报告按钮");
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 1);
        QCOMPARE(tree->currentItem(), entry);
        QCOMPARE(box->toPlainText(), quick);
    }

    void articleTitles() {
        auto* tree = m_fixture->control<QTreeWidget>("树型框3");
        QFile file(QStringLiteral(XICHEN_SOURCE_DIR "/data/articles/titles.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The titles file holds one title per line, with empty lines skipped; the tree lists the
        // report entry first, then the 18 articles in file order.
        const QStringList titles = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(titles.size(), 18);
        QCOMPARE(tree->topLevelItemCount(), 19);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("分析报告"));
        for (int i = 0; i < 18; ++i)
            QCOMPARE(tree->topLevelItem(i + 1)->text(0), titles[i]);
        // Every article is there and begins with its title.
        for (int i = 0; i < 18; ++i) {
            // ShowArticle is called directly with each item rather than by clicking.
            m_fixture->window().ShowArticle(tree->topLevelItem(i + 1));
            QVERIFY2(m_fixture->control<QPlainTextEdit>("八字编辑框1")->toPlainText().startsWith(titles[i]),
                     qPrintable(titles[i]));
        }
    }

    void fourPillarReading() {
        WindowFixture& f = *m_fixture;
        f.control<LunarDateEdit>("农历日期框2")->setByDate(1986, 3, 17);
        f.choose("时2", QStringLiteral("23"));
        f.choose("性别", QStringLiteral("女"));
        // The request repeats the page's entries by hand: 1986-03-17 at 23:30:30 for a woman.
        // fixedNow makes the date-dependent parts match what the window writes.
        xichen::chart::FourPillarReadingRequest request;
        request.birth.year = 1986;
        request.birth.month = 3;
        request.birth.day = 17;
        request.birth.hour = 23;
        request.birth.minute = 30;
        request.birth.second = 30;
        request.sex = xichen::chart::Sex::Female;
        request.now = xichen::app::testing::fixedNow();
        const auto expected = xichen::chart::FourPillarReading(request);
        QVERIFY(expected.ok());
        click(f, "超级按钮5");
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框3")->toPlainText(), shown(expected.report));
        QVERIFY(f.control<QPlainTextEdit>("八字编辑框3")->toPlainText().startsWith(QString(60, QLatin1Char('*'))));
        // The core's useful element, when it gives one, is written into 定义用神; otherwise the box is
        // emptied.
        QCOMPARE(f.text("定义用神"), expected.useful ? QString::fromStdString(*expected.useful) : QString());
        QCOMPARE(f.control<LunarDateEdit>("农历日期框2")->box().shownDay(), expected.boxDate);

        // With 定义用神 ticked the box keeps what the user typed.
        f.control<QCheckBox>("自定义用神选择框")->setChecked(true);
        f.control<QLineEdit>("定义用神")->setText(QStringLiteral("火土"));
        click(f, "超级按钮5");
        QCOMPARE(f.text("定义用神"), QStringLiteral("火土"));
    }

    // The notice line under the entries: the pillars' edges, the summer time with its one-click
    // correction, and the moment of true solar time at a birthplace.
    void birthNotesAndBirthplace() {
        WindowFixture& f = *m_fixture;
        auto* notice = f.control<QLabel>("提示标签4");
        auto* report = f.control<QPlainTextEdit>("八字编辑框3");
        // 1988-07-01 10:00:30 lies in the summer time of 1988.
        f.control<LunarDateEdit>("农历日期框2")->setByDate(1988, 7, 1);
        f.choose("时2", QStringLiteral("10"));
        f.choose("分2", QStringLiteral("0"));
        click(f, "超级按钮5");
        // The window is not shown here, so isVisible can be false. The non-empty text covers that
        // case.
        QVERIFY(notice->isVisible() || !notice->text().isEmpty());
        QVERIFY(notice->text().contains(QStringLiteral("在1988年夏令时")));
        QVERIFY(notice->text().contains(QStringLiteral("按当时的钟表时间（夏令时）改正")));
        const QString standard = report->toPlainText();
        // Emitting linkActivated with the link's target stands in for a click on the correction
        // link.
        emit notice->linkActivated(QStringLiteral("fix"));
        QVERIFY(notice->toolTip().contains(
            QStringLiteral("按夏令时的钟表时间读，换算为北京标准时间1988年7月1日9时0分30秒")));
        QVERIFY(report->toPlainText() != standard);
        // The box keeps the day entered.
        QCOMPARE(f.control<LunarDateEdit>("农历日期框2")->box().shownDay(), (xichen::calendar::Date{1988, 7, 1}));

        // A birth ten minutes before 11:00, then in Urumqi: the moment of true solar time comes first.
        f.control<LunarDateEdit>("农历日期框2")->setByDate(2024, 3, 20);
        f.choose("分2", QStringLiteral("50"));
        f.choose("秒1", QStringLiteral("0"));
        click(f, "超级按钮5");
        // 10:50 is 10 minutes before 11:00, where 巳 ends and 午 begins, so the hour pillar could be
        // 戊午.
        QCOMPARE(notice->toolTip(),
                 QStringLiteral("出生时刻距 11:00 仅 10 分钟：若实际出生晚于该时刻，时柱为戊午而非丁巳。"));
        f.control<QComboBox>("出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        click(f, "超级按钮5");
        // With a birthplace set, the true solar time note comes before the edge note.
        QVERIFY(notice->toolTip().startsWith(QStringLiteral("出生时刻按真太阳时计算：出生地乌鲁木齐（东经87.60°）")));
        f.control<QComboBox>("出生地")->setCurrentText(QStringLiteral("东经"));
        click(f, "超级按钮5");
        QCOMPARE(notice->text(),
                 QStringLiteral("出生地“东经”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）"));
        // No warnings and no birthplace: the line is clear.
        f.control<QComboBox>("出生地")->setCurrentIndex(0);
        f.choose("分2", QStringLiteral("30"));
        click(f, "超级按钮5");
        QCOMPARE(notice->text(), QString());

        // The analysis and compatibility pages have a birthplace for each birth.
        QVERIFY(f.control<QComboBox>("新郎出生地") && f.control<QComboBox>("新娘出生地"));
        QVERIFY(f.control<QComboBox>("男方出生地") && f.control<QComboBox>("女方出生地"));
        f.control<QComboBox>("女方出生地")->setCurrentText(QStringLiteral("上海"));
        click(f, "超级按钮6");
        QVERIFY(f.control<QLabel>("提示标签3")
                    ->toolTip()
                    .startsWith(QStringLiteral("女方出生时刻按真太阳时计算：出生地上海")));
    }

    // Two birthplaces and a 1988 summer birth: the notes fold into one line above the findings, which keep
    // their place; 展开 opens them over the findings and 收起 folds them again.
    void notesFoldIntoOneLine() {
        WindowFixture& f = *m_fixture;
        auto& window = f.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = f.control<QTreeWidget>("超级列表框1");
        auto* notice = f.control<QLabel>("提示标签1");
        // The groom's birth lies near 清明: one short note, one line.
        click(f, "超级按钮3");
        // One line spacing is the unit here: a folded notice stays within two lines.
        const int line = notice->fontMetrics().lineSpacing();
        QVERIFY(notice->text().contains(QStringLiteral("清明")));
        QVERIFY(!notice->text().contains(QStringLiteral("展开")));
        QVERIFY(notice->height() <= 2 * line);
        const QRect alone = table->geometry();
        f.control<QComboBox>("新郎出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        f.control<QComboBox>("新娘出生地")->setCurrentText(QStringLiteral("拉萨"));
        f.choose("年1", QStringLiteral("1988"));
        f.choose("月1", QStringLiteral("7"));
        f.choose("日1", QStringLiteral("1"));
        f.choose("时1", QStringLiteral("10"));
        click(f, "超级按钮3");
        // At least two breaks in the tooltip means at least three notes: the summer time and the
        // two birthplaces.
        QVERIFY(notice->toolTip().count(QLatin1Char('\n')) >= 2); // three notes at least
        QVERIFY2(notice->height() <= 2 * line, qPrintable(notice->text()));
        QVERIFY(notice->text().contains(QStringLiteral("展开")));
        QVERIFY(notice->text().contains(QStringLiteral("按当时的钟表时间（夏令时）改正")));
        const QRect folded = table->geometry();
        // However many notes there are, the folded notice takes no more room, so the table keeps
        // its place.
        QCOMPARE(folded, alone);

        // Opening the notes lays the notice over the table instead of pushing it down, hence the
        // overlap and the unchanged geometry.
        emit notice->linkActivated(QStringLiteral("open"));
        QVERIFY(notice->height() > 3 * line);
        QVERIFY(notice->text().contains(QStringLiteral("收起")));
        QCOMPARE(table->geometry(), folded);
        QVERIFY(notice->geometry().intersects(table->geometry()));
        emit notice->linkActivated(QStringLiteral("close"));
        QVERIFY(notice->height() <= 2 * line);
        QCOMPARE(table->geometry(), folded);
    }

    void compatibilityReport() {
        WindowFixture& f = *m_fixture;
        f.choose("合婚女公农历", QStringLiteral("农历（阴历）"));
        f.choose("合婚女年", QStringLiteral("1990"));
        f.choose("合婚女月", QStringLiteral("1"));
        f.choose("合婚女日", QStringLiteral("1"));
        // Only the woman is given here: named 美女, born lunar 1990-01-01 at 4:26.
        xichen::matching::CompatibilityRequest request;
        request.woman = {"美女",
                         {xichen::calendar::CalendarKind::Lunar, 1990, 1, 1, false, 4, 26, 0, std::nullopt, false}};
        request.now = xichen::app::testing::fixedNow();
        const auto expected = xichen::matching::CompatibilityReport(request);
        QVERIFY(expected.ok());
        click(f, "超级按钮6");
        auto* box = f.control<QPlainTextEdit>("八字编辑框2");
        QCOMPARE(box->toPlainText(), shown(expected.report));
        // 正月初一 of 1990 falls on Gregorian 1990-01-27.
        QVERIFY(box->toPlainText().contains(QStringLiteral("出生时间：公历1990年1月27日")));
        // The page converts the woman's lunar birthday in its own box; the 生辰八字 page's box is the user's.
        QCOMPARE(f.control<LunarDateEdit>("农历日期框4")->box().shownDay(), (xichen::calendar::Date{1990, 1, 27}));
        QCOMPARE(f.control<LunarDateEdit>("农历日期框2")->box().shownDay(), (xichen::calendar::Date{1980, 6, 14}));

        // A minute that is no number: a message, and the report stays.
        const QString before = box->toPlainText();
        // An unreadable minute for the man is refused with a message, and the previous report
        // stays.
        f.control<QLineEdit>("合婚男分")->setText(QStringLiteral("abc"));
        click(f, "超级按钮6");
        QVERIFY(!f.control<QLabel>("提示标签3")->text().isEmpty());
        QCOMPARE(box->toPlainText(), before);
    }

    void dayScan() {
        WindowFixture& f = *m_fixture;
        f.choose("挑选结婚年", QStringLiteral("2020"));
        f.choose("挑选结婚月", QStringLiteral("2"));
        f.choose("挑选结婚月至", QStringLiteral("2"));
        f.control<QCheckBox>("选择框1")->setChecked(false);
        click(f, "超级按钮4");
        auto* list = f.control<QTreeWidget>("超级列表框2");
        // 2020 is a leap year, so a February-only span lists 29 days.
        QCOMPARE(list->topLevelItemCount(), 29);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("2月1日"));
        QCOMPARE(list->topLevelItem(28)->text(0), QStringLiteral("2月29日"));

        xichen::picking::SpanScanRequest request;
        request.first = request.last = {2020, 2};
        request.couple = xichen::app::testing::firstStartCouple();
        // This matches the page with the threshold box unticked; the 95 is not applied.
        request.threshold = {false, 95};
        const auto expected = xichen::picking::ScanSpan(request);
        QVERIFY(expected.ok());
        QCOMPARE(f.control<QPlainTextEdit>("八字编辑框1")->toPlainText(), shown(expected.report));
        // All 36 columns of every day must equal the core's row text.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            for (int c = 0; c < 36; ++c)
                QCOMPARE(list->topLevelItem(i)->text(c),
                         QString::fromStdString(
                             expected.days[static_cast<std::size_t>(i)].row.text(static_cast<std::size_t>(c))));

        // The hidden date box is left on the last scanned day.
        auto* weddingBox = f.control<LunarDateEdit>("农历日期框1");
        QCOMPARE(weddingBox->box().shownDay(), (xichen::calendar::Date{2020, 2, 29}));

        // First month after the last: the core's message, as the tool shows it; the list and the box are
        // left as they were and no day was scanned.
        f.choose("挑选结婚月", QStringLiteral("5"));
        f.choose("挑选结婚月至", QStringLiteral("3"));
        click(f, "超级按钮4");
        QCOMPARE(list->topLevelItemCount(), 29);
        QCOMPARE(weddingBox->box().shownDay(), (xichen::calendar::Date{2020, 2, 29}));
        auto* status = f.control<QLabel>("提示标签2");
        const QString emptySpan = status->text();
        QCOMPARE(emptySpan, shown(xichen::picking::reversedSpanMessage({2020, 5}, {2020, 3})));

        // With the threshold on, the box still ends on the last day of the span, listed or not.
        f.choose("挑选结婚月", QStringLiteral("11"));
        f.choose("挑选结婚月至", QStringLiteral("12"));
        // A threshold of 100 lists no day of November to December, yet the box still ends on
        // 2020-12-31, the span's last day.
        f.control<QCheckBox>("选择框1")->setChecked(true);
        f.choose("显示分数界线", QStringLiteral("100"));
        click(f, "超级按钮4");
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(weddingBox->box().shownDay(), (xichen::calendar::Date{2020, 12, 31}));
        // Days were scanned but none listed: the message says so, not that the span is empty.
        QVERIFY(!status->text().isEmpty());
        QVERIFY(status->text() != emptySpan);

        // A birthplace the list lacks stops the scan with the analysis page's message (the scan once went on
        // without the birthplace); the list and the box stay as they were.
        f.control<QCheckBox>("选择框1")->setChecked(false);
        // A birthplace missing from the list stops the scan with the same message the analysis
        // page gives.
        f.control<QComboBox>("新郎出生地")->setCurrentText(QStringLiteral("火星"));
        click(f, "超级按钮4");
        QCOMPARE(status->text(),
                 QStringLiteral("新郎出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）"));
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(weddingBox->box().shownDay(), (xichen::calendar::Date{2020, 12, 31}));
    }

    // Each row scans one month, then sets the year list before the double-click. In the last row
    // the list shows 2021, but the 3月5日 row must hand over 2020.
    void handOff_data() {
        QTest::addColumn<QString>("scanYear");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("yearAtDoubleClick");
        QTest::addColumn<QString>("day");
        QTest::newRow("12月31日") << "2020"
                                  << "12"
                                  << "12月31日"
                                  << "2020"
                                  << "31";
        QTest::newRow("10月12日") << "2020"
                                  << "10"
                                  << "10月12日"
                                  << "2020"
                                  << "12";
        QTest::newRow("changed year") << "2020"
                                      << "3"
                                      << "3月5日"
                                      << "2021"
                                      << "5";
    }
    void handOff() {
        QFETCH(QString, scanYear);
        QFETCH(QString, month);
        QFETCH(QString, row);
        QFETCH(QString, yearAtDoubleClick);
        QFETCH(QString, day);
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮2");
        f.choose("挑选结婚年", scanYear);
        f.choose("挑选结婚月", month);
        f.choose("挑选结婚月至", month);
        f.control<QCheckBox>("选择框1")->setChecked(false);
        click(f, "超级按钮4");
        f.choose("挑选结婚年", yearAtDoubleClick);

        auto* list = f.control<QTreeWidget>("超级列表框2");
        const QList<QTreeWidgetItem*> found = list->findItems(row, Qt::MatchExactly, 0);
        QCOMPARE(found.size(), 1);
        list->scrollToItem(found.front());
        // x = 20 lies inside the first column, and the y coordinate is the row's centre after
        // scrolling it into view.
        const QPoint at(20, list->visualItemRect(found.front()).center().y());
        // A click selects the row first, then the double-click hands it to the analysis page,
        // which analyses it at once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

        // The row's own year, whatever the year list shows now.
        QCOMPARE(f.text("结婚年"), scanYear);
        QCOMPARE(f.text("结婚月"), month);
        QCOMPARE(f.text("结婚日"), day);
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 0);
        QVERIFY(!f.control<QAbstractButton>("选项按钮1")->isEnabled());
        QVERIFY(f.control<QAbstractButton>("选项按钮2")->isEnabled());
        QVERIFY(f.control<QLabel>("透明标签3")
                    ->text()
                    .startsWith(QStringLiteral("当前分析日期：%1年%2月%3日 ").arg(scanYear, month, day)));
        QVERIFY(f.control<QTreeWidget>("超级列表框1")->topLevelItemCount() >= 37);
        // The list is left as it was.
        QVERIFY(list->topLevelItemCount() > 0);
        QCOMPARE(list->selectedItems().value(0), found.front());
    }

    // On an empty list, a double-click at (50, 50) hits no row, so the tab stays on page 2.
    void doubleClickOnNoRowDoesNothing() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮2");
        auto* list = f.control<QTreeWidget>("超级列表框2");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 2);
        // Called directly with no row selected, the hand-off changes nothing: the wedding year
        // stays 2024 and no analysis runs.
        f.window().pickingPage().HandOffPickedDay();
        QCOMPARE(f.text("结婚年"), QStringLiteral("2024"));
        QCOMPARE(f.control<QTreeWidget>("超级列表框1")->topLevelItemCount(), 0);
    }

private:
    // Made in init and reset in cleanup, so each test slot owns one window.
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
