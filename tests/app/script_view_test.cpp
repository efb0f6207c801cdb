// The window in Traditional Chinese: the choice 简体 / 繁體（台灣）/ 繁體（香港）, what it paints, and the
// settings file that remembers it.
#include "app/analysis_page.h"
#include "app/chart_page.h"
#include "app/match_page.h"
#include "app/picking_page.h"
#include "app/script_view.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>

using xichen::app::testing::WindowFixture;
using xichen::traditional::Script;

namespace {

// The pixels of `text` as the application style draws it.
QImage drawn(const QString& text) {
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QApplication::style()->drawItemText(&painter, image.rect(), Qt::AlignLeft, QPalette(), true, text);
    return image;
}

} // namespace

class ScriptViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(xichen::app::setShownScript(Script::Simplified).isEmpty()); }

    // The style draws a plain text converted, while the control keeps the Simplified one.
    void styleDrawsTheShownScript() {
        WindowFixture fixture;
        fixture.open();
        const QImage simplified = drawn(QStringLiteral("黄道吉日"));
        const QImage traditional = drawn(QStringLiteral("黃道吉日"));
        QVERIFY(simplified != traditional);
        fixture.choose("文字选择", QStringLiteral("繁體（台灣）"));
        QCOMPARE(xichen::app::shownScript(), Script::Taiwan);
        QCOMPARE(drawn(QStringLiteral("黄道吉日")), traditional);
        fixture.choose("文字选择", QStringLiteral("简体"));
        QCOMPARE(drawn(QStringLiteral("黄道吉日")), simplified);
    }

    // Reports are converted when shown; the lists and the commands keep reading Simplified entries, and the
    // choice back to 简体 brings the Simplified report back.
    void reportsConvertedAndBack() {
        WindowFixture fixture;
        auto& window = fixture.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.choose("文字选择", QStringLiteral("繁體（香港）"));
        window.showPageOfButton(5);
        window.chartPage().FourPillarReading();
        auto* report = fixture.control<QPlainTextEdit>("八字编辑框3");
        QVERIFY(report);
        const QString simplified = report->toPlainText();
        QVERIFY(simplified.contains(QStringLiteral("八字五行个数")));
        window.grab();
        QVERIFY2(report->toPlainText().contains(QStringLiteral("八字五行個數")),
                 qPrintable(report->toPlainText().left(200)));
        QCOMPARE(report->toPlainText(), xichen::app::inShownScript(simplified));
        QCOMPARE(fixture.text("性别"), QStringLiteral("男"));

        // A new reading replaces the report: it is converted in its turn.
        window.chartPage().FourPillarReading();
        window.grab();
        QVERIFY(report->toPlainText().contains(QStringLiteral("八字五行個數")));

        fixture.choose("文字选择", QStringLiteral("简体"));
        window.grab();
        QCOMPARE(report->toPlainText(), simplified);
        window.showPageOfButton(1);
        window.analysisPage().DetailedAnalysis();
        QCOMPARE(fixture.control<QTreeWidget>("超级列表框1")->topLevelItem(0)->text(0), QStringLiteral("新郎禁婚年"));
    }

    // The choice is written to the settings file under its own key, beside the old entries, and comes back.
    void choiceRemembered() {
        WindowFixture fixture;
        fixture.open();
        fixture.choose("文字选择", QStringLiteral("繁體（台灣）"));
        fixture.close();
        QFile file(fixture.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("[xs]\r\nwz=\xB7\xB1\xF3\x77\xA3\xA8\xCC\xA8\x9E\xB3\xA3\xA9")); // 繁體（台灣） in GBK
        QVERIFY(bytes.contains("[xl]\r\nn="));

        xichen::app::setShownScript(Script::Simplified);
        fixture.open();
        QCOMPARE(fixture.text("文字选择"), QStringLiteral("繁體（台灣）"));
        QCOMPARE(xichen::app::shownScript(), Script::Taiwan);
    }

    // Every text the window shows: the placeholders, the birthplaces (which the commands still read), the
    // 对比 window's title, the open lists, and Qt's own dialogs.
    void everyTextInTheShownScript() {
        WindowFixture fixture;
        auto& window = fixture.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.control<QComboBox>("新郎出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        const QString englishSave = QCoreApplication::translate("QFileDialog", "Save As");
        fixture.choose("文字选择", QStringLiteral("繁體（台灣）"));
        window.showPageOfButton(2);
        window.grab();
        window.showPageOfButton(1);
        window.grab();
        QCOMPARE(fixture.control<QLineEdit>("排除日期")->placeholderText(),
                 QStringLiteral("不要的日期（如場地已訂出），YYYY-MM-DD，多個以逗號隔開"));
        auto* places = fixture.control<QComboBox>("新郎出生地");
        QCOMPARE(places->lineEdit()->placeholderText(), QStringLiteral("北京時間"));
        QCOMPARE(places->currentText(), QStringLiteral("烏魯木齊"));
        QVERIFY(places->findText(QStringLiteral("臺北")) > 0);
        window.analysisPage().DetailedAnalysis();
        QVERIFY2(fixture.control<QLabel>("提示标签1")->toolTip().contains(QStringLiteral("乌鲁木齐")),
                 qPrintable(fixture.control<QLabel>("提示标签1")->toolTip()));
        fixture.choose("挑选结婚年", QStringLiteral("2012"));
        window.pickingPage().DayScan();
        auto* list = fixture.control<QTreeWidget>("超级列表框2");
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        window.pickingPage().CompareChosenDays();
        auto* comparison = window.findChild<QDialog*>(QStringLiteral("对比窗口"));
        QVERIFY(comparison);
        QVERIFY(QTest::qWaitForWindowExposed(comparison));
        QCOMPARE(comparison->windowTitle(), xichen::app::inShownScript(QStringLiteral("吉日对比")));
        QVERIFY(comparison->windowTitle() != QStringLiteral("吉日对比"));
        comparison->close();
        const QString traditionalSave = QCoreApplication::translate("QFileDialog", "Save As");
        QVERIFY2(traditionalSave != QStringLiteral("Save As"), qPrintable(traditionalSave));

        fixture.choose("文字选择", QStringLiteral("简体"));
        window.grab();
        QCOMPARE(places->currentText(), QStringLiteral("乌鲁木齐"));
        QCOMPARE(places->lineEdit()->placeholderText(), QStringLiteral("北京时间"));
        QVERIFY(englishSave != QStringLiteral("Save As"));
        QVERIFY(englishSave != traditionalSave);
    }

    // A typed name stays as typed in a converted report (于钟 is no 於鍾), the report's own words converted.
    void typedNamesStayAsTyped() {
        WindowFixture fixture;
        auto& window = fixture.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.control<QLineEdit>("男方姓名")->setText(QStringLiteral("于钟"));
        fixture.choose("文字选择", QStringLiteral("繁體（台灣）"));
        window.showPageOfButton(4);
        window.matchPage().CompatibilityReport();
        window.grab();
        const QString report = fixture.control<QPlainTextEdit>("八字编辑框2")->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("于钟")), qPrintable(report.left(300)));
        QVERIFY(!report.contains(QStringLiteral("於鍾")));
        QVERIFY(report.contains(QStringLiteral("男方姓名")));
        QVERIFY(report.contains(QStringLiteral("時")));
        fixture.choose("文字选择", QStringLiteral("简体"));
    }

    // The script choice reads the same closed as open: its items unconverted, each in its own script.
    void scriptChoiceShownAsWritten() {
        WindowFixture fixture;
        fixture.open();
        const auto image = [](QComboBox& box) {
            box.addItems({QStringLiteral("简体"), QStringLiteral("繁體（台灣）")});
            box.setCurrentIndex(1);
            box.resize(120, 24);
            return box.grab().toImage();
        };
        QComboBox plain;
        const QImage asWritten = image(plain);
        fixture.choose("文字选择", QStringLiteral("繁體（台灣）"));
        QComboBox converted;
        xichen::app::ScriptChoice choice;
        QVERIFY(image(converted) != asWritten); // 繁體（臺灣）
        QCOMPARE(image(choice), asWritten);
        fixture.choose("文字选择", QStringLiteral("简体"));
    }

    // A settings file of the old program has no such key: the window shows Simplified Chinese.
    void oldFileMeansSimplified() {
        WindowFixture fixture;
        {
            QFile file(fixture.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[xl]\r\nn=1990\r\n");
        }
        fixture.open();
        QCOMPARE(fixture.text("文字选择"), QStringLiteral("简体"));
        QCOMPARE(xichen::app::shownScript(), Script::Simplified);
    }
};

QTEST_MAIN(ScriptViewTest)
#include "script_view_test.moc"
