// The almanac's day page beside the detailed analysis: the 黄历 button appears once a day is analysed, opens the
// page of that day with its 宜 in red and 忌 in black, a click on an item shows its reason, and the couple's
// ceremony hours are listed.
#include "almanac/almanac.h"
#include "app/almanac_panel.h"
#include "window_fixture.h"

#include <QListWidget>
#include <QPushButton>

using xichen::app::AlmanacPanel;
using xichen::app::testing::WindowFixture;

class AlmanacPanelTest : public QObject {
    Q_OBJECT
private slots:
    void opensThePageOfTheAnalysedDay() {
        WindowFixture f;
        f.open();
        auto* button = f.control<QPushButton>("黄历按钮");
        QVERIFY(button);
        QVERIFY(button->isHidden());
        f.choose("结婚年", QStringLiteral("2026"));
        f.choose("结婚月", QStringLiteral("2"));
        f.choose("结婚日", QStringLiteral("17"));
        QTest::mouseClick(f.control<QAbstractButton>("超级按钮3"), Qt::LeftButton);
        QVERIFY(!button->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
        auto* panel = f.window().findChild<AlmanacPanel*>(QStringLiteral("黄历窗"));
        QVERIFY(panel && panel->isVisible());

        const auto page = xichen::almanac::dayPage({2026, 2, 17});
        QVERIFY(page);
        QCOMPARE(panel->yiList()->count(), static_cast<int>(page->yi.size()));
        QCOMPARE(panel->jiList()->count(), static_cast<int>(page->ji.size()));
        QListWidgetItem* wedding = panel->yiList()->findItems(QStringLiteral("嫁娶"), Qt::MatchExactly).value(0);
        QVERIFY(wedding);
        QCOMPARE(wedding->foreground().color(), QColor(0xc0, 0x22, 0x2a));
        QCOMPARE(panel->jiList()->item(0)->foreground().color(), QColor(Qt::black));
        panel->yiList()->setCurrentItem(wedding);
        QCOMPARE(panel->reason(), QStringLiteral("嫁娶：天德合、三合、天喜、月厌 寅申 成日 中，有德，从宜不从忌"));
        QVERIFY(panel->hourList()->count() > 0);
        QVERIFY(panel->hourList()->item(0)->text().contains(QStringLiteral("黄道")));
    }

    void refusesADayOutsideTheAlmanac() {
        AlmanacPanel panel(nullptr);
        QVERIFY(!panel.showDay({1900, 1, 1}, std::nullopt, std::nullopt));
        QVERIFY(panel.showDay({2026, 2, 17}, std::nullopt, std::nullopt));
    }
};

QTEST_MAIN(AlmanacPanelTest)
#include "almanac_panel_test.moc"
