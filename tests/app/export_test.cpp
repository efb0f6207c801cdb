// The documents leaving the window: each report page's document after its command, files written whole
// or not at all, the PDF on A4 and the long picture 1080 pixels wide.
#include "app/analysis_page.h"
#include "app/chart_page.h"
#include "app/document_export.h"
#include "app/match_page.h"
#include "app/page_export.h"
#include "app/picked_day_list.h"
#include "app/picking_page.h"
#include "app/script_view.h"
#include "calendar/birth.h"
#include "calendar/calendar_component.h"
#include "documents/html.h"
#include "window_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace xichen::app {
namespace {

using Page = ReportPage;

/// Each page's text of a PDF as poppler reads it, in page order.
QStringList pdfPageTexts(const QString& path) {
    QStringList pages;
    for (int page = 1;; ++page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), path, QStringLiteral("-")});
        if (!text.waitForFinished() || text.exitCode() != 0)
            return pages; // past the last page
        pages += QString::fromUtf8(text.readAllStandardOutput());
    }
}

/// A document whose first section holds `lines` lines of text, so that the layout tests move the page cuts over
/// what follows.
documents::Document documentOpeningWith(std::string title, int lines) {
    documents::Document document;
    document.title = std::move(title);
    documents::Section first{"开头", {}, documents::TextStyle::Prose, {}, {}};
    for (int i = 0; i < lines; ++i)
        first.paragraphs.push_back("一行说明文字。");
    document.sections.push_back(first);
    return document;
}

/// The last line of a page's body: the page's text without its blank lines, before the footer's title and page
/// number.
QString lastBodyLine(const QString& pageText) {
    QStringList lines = pageText.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines.size() > 2 ? lines[lines.size() - 3] : QString();
}

/// Runs the command of the page of `page` afresh, on that page, as its button does: the page's new document,
/// or nullptr with the page's message in `error`.
const documents::Document* runPage(MainWindow& window, Page page, QString* error = nullptr) {
    switch (page) {
    case Page::Analysis:
        return window.analysisPage().runDetailed(error);
    case Page::Quick:
        return window.analysisPage().runQuick(error);
    case Page::Scan:
        return window.pickingPage().runScan(error);
    case Page::Chart:
        return window.chartPage().run(error);
    case Page::Match:
        return window.matchPage().run(error);
    case Page::Comparison: // the days chosen on the picking page, compared by its button
        break;
    }
    return nullptr;
}

/// The page's last document; nullptr before its command has run.
const documents::Document* documentOf(MainWindow& window, Page page) {
    switch (page) {
    case Page::Analysis:
    case Page::Quick:
        return window.analysisPage().document();
    case Page::Scan:
    case Page::Comparison:
        return window.pickingPage().document(page);
    case Page::Chart:
        return window.chartPage().document();
    case Page::Match:
        return window.matchPage().document();
    }
    return nullptr;
}

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void everyReportPageHasItsDocument() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        const struct {
            Page page;
            const char* title;
            bool events;
        } pages[] = {{Page::Analysis, "结婚吉日分析（详细分析）", true},
                     {Page::Quick, "结婚吉日分析（快速分析）", true},
                     {Page::Scan, "挑选结婚吉日", false},
                     {Page::Chart, "生辰八字分析", false},
                     {Page::Match, "八字合婚", false}};
        for (const auto& p : pages) {
            QVERIFY(!documentOf(window, p.page) || p.page == Page::Quick);
            QString error;
            const documents::Document* document = runPage(window, p.page, &error);
            QVERIFY2(document, qPrintable(error));
            QCOMPARE(QString::fromStdString(document->title), QString::fromUtf8(p.title));
            QCOMPARE(document->computedAt, testing::fixedNow());
            if (p.events)
                QCOMPARE(document->events.size(), std::size_t{1});
        }
    }

    void theComparedDaysHaveTheirDocument() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.choose("挑选结婚年", QStringLiteral("2012")); // a year with several days above 95
        QVERIFY(window.pickingPage().runScan());
        auto* list = fixture.control<QTreeWidget>("超级列表框2");
        QVERIFY(list->topLevelItemCount() >= 2);
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        window.pickingPage().CompareChosenDays();
        const documents::Document* document = window.pickingPage().document(Page::Comparison);
        QVERIFY(document);
        QCOMPARE(QString::fromStdString(document->title), QStringLiteral("吉日对比"));
        QCOMPARE(document->events.size(), std::size_t{2});
        auto* dialog = window.findChild<QDialog*>(QStringLiteral("对比窗口"));
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("导出日历按钮")));
        dialog->close();
    }

    // A lunar groom: the 对比 document's people table and its own report give the pillars of the lunar date
    // as the calendar module resolves it, not of the same numbers read as a Gregorian date.
    void theComparedDaysOfALunarGroom() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.choose("合婚男公农历1", QStringLiteral("农历(阴历)"));
        fixture.choose("月", QStringLiteral("3"));
        fixture.choose("日", QStringLiteral("12"));
        fixture.choose("挑选结婚年", QStringLiteral("2012"));
        QVERIFY(window.pickingPage().runScan());
        auto* list = fixture.control<QTreeWidget>("超级列表框2");
        QVERIFY(list->topLevelItemCount() >= 2);
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        window.pickingPage().CompareChosenDays();
        const documents::Document* document = window.pickingPage().document(Page::Comparison);
        QVERIFY(document);
        const auto text = [](const calendar::FourPillars& p) {
            return QString::fromStdString(std::string(p.year) + " " + std::string(p.month) + " " + std::string(p.day) +
                                          " " + std::string(p.hour));
        };
        calendar::Birth groom;
        groom.kind = calendar::CalendarKind::Lunar;
        groom.year = 1990, groom.month = 3, groom.day = 12, groom.hour = 10, groom.minute = 16;
        const QString lunar = text(calendar::resolveBirth(groom).pillars);
        const QString misread = text(calendar::CalendarComponent::FourPillarsOf({1990, 3, 12, 10, 16, 0}));
        QCOMPARE(QString::fromStdString(document->people.rows.at(0).at(3).text), lunar);
        const QString html = QString::fromStdString(documents::renderHtml(*document));
        QVERIFY(!html.contains(misread));
        if (auto* dialog = window.findChild<QDialog*>(QStringLiteral("对比窗口")))
            dialog->close();
    }

    // A groom born in 乌鲁木齐: the scan and the 对比 of the same couple read his birth as the analysis does, by
    // true solar time (about 8:02 for the clock's 10:16: 辰, not 巳), and their documents say so under 注意.
    void theScanAndTheComparisonReadTheBirthplace() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.control<QComboBox>("新郎出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        fixture.choose("挑选结婚年", QStringLiteral("2012"));
        const documents::Document* analysis = window.analysisPage().runDetailed();
        QVERIFY(analysis);
        const std::string pillars = analysis->people.rows.at(0).at(3).text;
        QVERIFY2(pillars.ends_with("辰"), pillars.c_str());
        const documents::Document* scan = window.pickingPage().runScan();
        QVERIFY(scan);
        auto* list = fixture.control<QTreeWidget>("超级列表框2");
        QVERIFY(list->topLevelItemCount() >= 2);
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        window.pickingPage().CompareChosenDays();
        const documents::Document* comparison = window.pickingPage().document(Page::Comparison);
        QVERIFY(comparison);
        for (const documents::Document* document : {scan, comparison}) {
            QCOMPARE(document->people.rows.at(0).at(3).text, pillars);
            QVERIFY(document->people.rows.at(0).at(2).text.find("真太阳时") != std::string::npos);
            const QString html = QString::fromStdString(documents::renderHtml(*document));
            QVERIFY2(html.contains(QStringLiteral("出生地乌鲁木齐")), document->title.c_str());
        }
        if (auto* dialog = window.findChild<QDialog*>(QStringLiteral("对比窗口")))
            dialog->close();
    }

    void refusedEntriesLeaveNoDocument() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        QVERIFY(window.analysisPage().runDetailed());
        fixture.choose("结婚月", QStringLiteral("2"));
        fixture.choose("结婚日", QStringLiteral("30"));
        QString error;
        QVERIFY(!window.analysisPage().runDetailed(&error));
        QVERIFY2(error.contains(QStringLiteral("不存在")), qPrintable(error));
        QVERIFY(!window.analysisPage().document());
    }

    // A scan that keeps no day is a result like any other: its line names the best score found, and its
    // calendar holds no event (the tool and `xichentong --export` write it with exit 0).
    void aScanThatKeepsNoDay() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.choose("挑选结婚月", QStringLiteral("5"));
        fixture.choose("挑选结婚月至", QStringLiteral("5"));
        fixture.choose("显示分数界线", QStringLiteral("100"));
        QString error;
        const documents::Document* document = window.pickingPage().runScan(&error);
        QVERIFY2(document, qPrintable(error));
        QVERIFY(document->events.empty());
        QVERIFY2(
            window.pickingPage().noDayKept().startsWith(QStringLiteral("所选范围内没有评分高于界线的日子（最高评分 ")),
            qPrintable(window.pickingPage().noDayKept()));
        QCOMPARE(fixture.control<QLabel>("提示标签2")->text(), window.pickingPage().noDayKept());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.ics"));
        QCOMPARE(exportDocument(*document, path, ExportFormat::Icalendar), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray calendar = file.readAll();
        QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n") && calendar.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(!calendar.contains("BEGIN:VEVENT"));
        // A scan that keeps days again has no such line.
        fixture.choose("显示分数界线", QStringLiteral("60"));
        QVERIFY(window.pickingPage().runScan());
        QVERIFY(window.pickingPage().noDayKept().isEmpty());
        QVERIFY(!window.pickingPage().document(Page::Scan)->events.empty());
    }

    // `xichentong --export` builds the page it writes, not the window: the same document from the same
    // remembered entries, the typed names kept, and no MainWindow made.
    void theExportRunsThePageAlone_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("analysis") << static_cast<int>(Page::Analysis);
        QTest::newRow("quick") << static_cast<int>(Page::Quick);
        QTest::newRow("scan") << static_cast<int>(Page::Scan);
        QTest::newRow("chart") << static_cast<int>(Page::Chart);
        QTest::newRow("match") << static_cast<int>(Page::Match);
        QTest::newRow("compare") << static_cast<int>(Page::Comparison);
    }
    void theExportRunsThePageAlone() {
        QFETCH(int, page);
        const auto report = static_cast<Page>(page);
        testing::WindowFixture fixture;
        fixture.open();
        fixture.choose("性别", QStringLiteral("女"));
        fixture.control<QComboBox>("出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        fixture.control<QLineEdit>("男方姓名")->setText(QStringLiteral("于钟"));
        fixture.choose("合婚女公农历", QStringLiteral("农历（阴历）"));
        fixture.choose("时2", QStringLiteral("7"));
        fixture.control<QLineEdit>("编辑框7")->setText(QStringLiteral("王丽"));
        fixture.choose("男母属相", QStringLiteral("不详"));
        fixture.choose("合婚男公农历1", QStringLiteral("农历(阴历)"));
        fixture.control<QComboBox>("新娘出生地")->setCurrentText(QStringLiteral("87.6"));
        fixture.choose("挑选结婚月", QStringLiteral("9"));
        fixture.choose("挑选结婚月至", QStringLiteral("10"));
        // The 对比 of the command line compares the days it is given, as the window's compares those chosen
        // in its list (the first and the third kept by the scan).
        std::vector<calendar::Date> days;
        if (report == Page::Comparison) {
            QVERIFY(fixture.window().pickingPage().runScan());
            auto* list = fixture.control<QTreeWidget>("超级列表框2");
            QVERIFY(list->topLevelItemCount() >= 3);
            for (int row : {0, 2}) {
                list->topLevelItem(row)->setSelected(true);
                days.push_back(static_cast<const PickedDayItem*>(list->topLevelItem(row))->date());
            }
            fixture.window().pickingPage().CompareChosenDays();
            if (auto* dialog = fixture.window().findChild<QDialog*>(QStringLiteral("对比窗口")))
                dialog->close();
        }
        const documents::Document* shown = report == Page::Comparison ? fixture.window().pickingPage().document(report)
                                                                      : runPage(fixture.window(), report);
        QVERIFY(shown);
        const std::string expected = documents::renderHtml(*shown);
        const SpreadsheetTable expectedTable = fixture.window().pickingPage().scanTable();
        fixture.close();

        ExportPages pages(fixture.settingsPath(), report, testing::fixedNow, days);
        for (QWidget* widget : QApplication::allWidgets())
            QVERIFY2(!qobject_cast<MainWindow*>(widget), "a window was built");
        QString error;
        const documents::Document* document = pages.run(&error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(documents::renderHtml(*document), expected);
        if (report == Page::Scan)
            QVERIFY(expectedTable.size() > 1);
        QCOMPARE(pages.scanTable(), report == Page::Scan ? expectedTable : SpreadsheetTable{});
        QVERIFY(pages.noDayKept().isEmpty());
    }

    // Days the comparison refuses leave the export without a document, with the comparison's own words.
    void theExportOfRefusedDaysSaysWhy() {
        testing::WindowFixture fixture;
        const struct {
            std::vector<calendar::Date> days;
            const char* error;
        } cases[] = {
            {{}, "对比需要2至4个日子，所给为0个"},
            {{{2024, 5, 1}}, "对比需要2至4个日子，所给为1个"},
            {{{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 3}, {2024, 5, 4}, {2024, 5, 5}}, "对比需要2至4个日子，所给为5个"},
            {{{2024, 5, 1}, {2024, 10, 1}, {2024, 5, 1}}, "重复，对比的日子须各不相同"},
            {{{2024, 5, 1}, {1850, 1, 1}}, "无法对比：日期须存在且在"},
        };
        for (const auto& c : cases) {
            ExportPages pages(fixture.settingsPath(), Page::Comparison, testing::fixedNow, c.days);
            QString error;
            QVERIFY(!pages.run(&error));
            QVERIFY2(error.contains(QString::fromUtf8(c.error)), qPrintable(error));
        }
    }

    void theButtonsSitOnTheirPages() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        QCOMPARE(window.findChildren<QPushButton*>(QStringLiteral("导出PDF按钮")).size(), 4);
        QCOMPARE(window.findChildren<QPushButton*>(QStringLiteral("打印按钮")).size(), 4);
        QCOMPARE(window.findChildren<QPushButton*>(QStringLiteral("保存图片按钮")).size(), 4);
        QCOMPARE(window.findChildren<QPushButton*>(QStringLiteral("导出日历按钮")).size(), 2);
        QCOMPARE(window.findChildren<QPushButton*>(QStringLiteral("导出表格按钮")).size(), 1);
        // Before a result, an export says what to do first and writes nothing.
        auto* status = fixture.control<QLabel>("提示标签4");
        for (QPushButton* b : window.findChildren<QPushButton*>(QStringLiteral("导出PDF按钮")))
            if (b->window() == &window && status->parentWidget()->isAncestorOf(b))
                b->click();
        QCOMPARE(status->text(), QStringLiteral("请先得出结果，再导出。"));
    }

    void filesAreWrittenWholeByTheirFormat() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        const documents::Document* document = window.analysisPage().runDetailed();
        QVERIFY(document);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("婚课.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x')); // replaced whole, not overwritten in part
        old.close();
        QCOMPARE(exportDocument(*document, pdf, ExportFormat::Pdf), QString());
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(!bytes.contains(QByteArray(64, 'x')));
        QVERIFY(bytes.contains("/MediaBox [0 0 595.000000 842.000000]")); // A4 portrait, in points

        const QString png = dir.filePath(QStringLiteral("婚课.png"));
        QCOMPARE(exportDocument(*document, png, ExportFormat::Png), QString());
        const QImage image(png);
        QCOMPARE(image.width(), kPictureWidth);
        QVERIFY(image.height() > 3 * image.width());

        const QString ics = dir.filePath(QStringLiteral("婚期.ics"));
        QCOMPARE(exportDocument(*document, ics, ExportFormat::Icalendar), QString());
        QFile calendar(ics);
        QVERIFY(calendar.open(QIODevice::ReadOnly));
        // The wedding day's event starts at the couple's first ceremony hour (申, 15:00 China Standard Time).
        QVERIFY(calendar.readAll().contains("DTSTART:20240501T070000Z\r\n"));

        // A folder that does not exist: a message, and no file.
        const QString lost = dir.filePath(QStringLiteral("没有/婚课.html"));
        QVERIFY(!exportDocument(*document, lost, ExportFormat::Html).isEmpty());
        QVERIFY(!QFile::exists(lost));
    }

    // What the print preview draws: every page of the document on the printer, here one that prints to PDF.
    void thePrinterGetsThePages() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        const documents::Document* document = window.chartPage().run();
        QVERIFY(document);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        paintPages(*document, printer);
        QFile printed(printer.outputFileName());
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.count("/Type /Page\n") >= 2); // the chart report takes more than one page
    }

    // The picture for phones: one column (no table side by side) and no text under 28 pixels at 1080 wide;
    // a table's rows as paragraphs, each good or bad cell in the paper's colours (吉 red, 凶 black, both
    // bold), and the remedy under each 凶 row of the paper as the paragraph after its row's.
    void thePictureIsForPhones() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        std::size_t remedies = 0, good = 0, bad = 0;
        for (Page page : {Page::Analysis, Page::Scan, Page::Chart, Page::Match}) {
            const documents::Document* document = runPage(window, page);
            QVERIFY(document);
            const documents::Document phone = phoneDocument(*document);
            QVERIFY(phone.people.rows.empty() && phone.request.empty());
            for (const documents::Section& section : phone.sections)
                QVERIFY2(!section.table || section.table->layout == documents::TableLayout::Rows,
                         section.heading.c_str());
            const int smallest = smallestPictureText(*document);
            QVERIFY2(smallest >= 28, qPrintable(QString::number(smallest)));
            QTextDocument picture;
            layOutPicture(picture, *document);
            int tables = 0; // the banner's alone
            for (const QTextFrame* frame : picture.rootFrame()->childFrames())
                tables += qobject_cast<const QTextTable*>(frame) != nullptr;
            QCOMPARE(tables, 1);
            for (const documents::Section& paper : document->sections) {
                if (!paper.table)
                    continue;
                for (std::size_t r = 0; r < paper.table->rows.size(); ++r) {
                    const auto& row = paper.table->rows[r];
                    // The row's paragraph: the one that starts with its first cell and holds its second.
                    QTextBlock block = picture.begin();
                    while (block.isValid() && !(block.text().startsWith(QString::fromStdString(row.at(0).text)) &&
                                                block.text().contains(QString::fromStdString(row.at(1).text))))
                        block = block.next();
                    QVERIFY2(block.isValid(), row.at(0).text.c_str());
                    for (const documents::Cell& cell : row) {
                        if (cell.verdict == documents::Verdict::Neutral || cell.text.empty())
                            continue;
                        const QString text = QString::fromStdString(cell.text);
                        bool coloured = false;
                        for (auto it = block.begin(); !it.atEnd(); ++it) {
                            const QTextCharFormat look = it.fragment().charFormat();
                            coloured =
                                coloured || (it.fragment().text() == text && look.fontWeight() >= QFont::Bold &&
                                             look.foreground().color() == (cell.verdict == documents::Verdict::Good
                                                                               ? QColor(0xc0, 0x16, 0x1e)
                                                                               : QColor(Qt::black)));
                        }
                        QVERIFY2(coloured, qPrintable(block.text()));
                        ++(cell.verdict == documents::Verdict::Good ? good : bad);
                    }
                    if (r < paper.table->rowNotes.size() && !paper.table->rowNotes[r].empty()) {
                        QCOMPARE(block.next().text(), QString::fromStdString(paper.table->rowNotes[r]));
                        ++remedies;
                    }
                }
            }
        }
        QVERIFY(remedies > 0 && good > 0 && bad > 0);
    }

    // On the phone's column the monospaced reports keep their columns: the luck pillars' table (ten
    // columns, wider than a phone's line) is cut between its columns into blocks one under the other, each
    // led by the row titles; no row of it wraps, the years and the pillars of a block stand in the same
    // columns, and every pillar of the paper is there once, in order. Its rules are a line each.
    void theMonospacedTablesKeepTheirColumnsOnAPhone() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        for (Page page : {Page::Chart, Page::Match}) {
            const documents::Document* document = runPage(window, page);
            QVERIFY(document);
            const auto report = std::find_if(document->sections.begin(), document->sections.end(),
                                             [](const auto& s) { return s.style == documents::TextStyle::Monospaced; });
            QVERIFY(report != document->sections.end());
            QStringList pillars; // of the paper
            for (const std::string& line : report->paragraphs)
                if (line.starts_with("大运："))
                    pillars += QString::fromStdString(line).mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(pillars.size() % 10, 0);
            QTextDocument picture;
            layOutPicture(picture, *document);
            // Each token of a row and where its line draws it.
            const auto tokens = [](const QTextBlock& block) {
                std::vector<std::pair<QString, qreal>> out;
                const QString text = block.text();
                static const QRegularExpression token(QStringLiteral("[^ ：]+"));
                for (auto it = token.globalMatch(text, 3); it.hasNext();) {
                    const auto match = it.next();
                    out.emplace_back(match.captured(), block.layout()->lineAt(0).cursorToX(match.capturedStart()));
                }
                return out;
            };
            QStringList shown;
            int blocks = 0, rules = 0;
            for (QTextBlock block = picture.begin(); block.isValid(); block = block.next()) {
                if (block.text().contains(QStringLiteral("★-★-★"))) {
                    QCOMPARE(block.layout()->lineCount(), 1);
                    ++rules;
                }
                if (!block.text().startsWith(QStringLiteral("年份：")))
                    continue;
                const QTextBlock next = block.next();
                QVERIFY(next.text().startsWith(QStringLiteral("大运：")));
                QCOMPARE(block.layout()->lineCount(), 1);
                QCOMPARE(next.layout()->lineCount(), 1);
                const auto years = tokens(block), luck = tokens(next);
                QCOMPARE(years.size(), luck.size());
                for (std::size_t i = 0; i < years.size(); ++i) {
                    QVERIFY2(std::abs(years[i].second - luck[i].second) < 0.5, qPrintable(next.text()));
                    shown += luck[i].first;
                }
                ++blocks;
            }
            QVERIFY2(blocks >= 2, qPrintable(QString::number(blocks)));
            QVERIFY(rules > 0);
            QCOMPARE(shown, pillars);
        }
    }

    // A monospaced report's line on the phone's column, case by case: what fits stays as it is; a rule wider
    // than the line is shortened by its runs at both ends, its words kept; a table's line wider than the
    // line is cut between its columns, going on under its title's width, every column kept in order; prose
    // (a column wider than the line) stays whole and wraps. Only prose wraps.
    void aMonospacedLineOnAPhone_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("kind"); // same, rule or continued
        QTest::newRow("a table that fits")
            << QStringList{QStringLiteral("十神：  比肩        食神        日主        比肩")}
            << QStringLiteral("same");
        QTest::newRow("a rule")
            << QStringList{QStringLiteral(
                   "---------------------------★-★-★---大运分析---★-★-★---------------------------")}
            << QStringLiteral("rule");
        QTest::newRow("a rule at the end")
            << QStringList{QStringLiteral("凶煞分析 ") + QString(70, QLatin1Char('-'))} << QStringLiteral("rule");
        QTest::newRow("stars") << QStringList{QString(80, QLatin1Char('*'))} << QStringLiteral("rule");
        QTest::newRow("a row of ten")
            << QStringList{QStringLiteral(
                   "旺衰：冠带    临官    帝旺    衰      病      死      墓      绝      胎      养      ")}
            << QStringLiteral("continued");
        QTest::newRow("prose") << QStringList{QStringLiteral(
                                      "贫富秤：2  此分量不在贫富秤二两一至七两一之列，秤上没有它的断语。")}
                               << QStringLiteral("same");
        QTest::newRow("prose of short clauses")
            << QStringList{QStringLiteral("将星。"), QStringLiteral("凡命带将星, 如无破坏, 主在官界显达, 掌握实权, "
                                                                    "有统率指挥之能, 为人有威严, 处事果断, 能服众人.")}
            << QStringLiteral("same");
    }
    void aMonospacedLineOnAPhone() {
        QFETCH(QStringList, lines);
        QFETCH(QString, kind);
        documents::Document document;
        document.title = "生辰八字分析";
        documents::Section report{"八字报告", {}, documents::TextStyle::Monospaced, {}, {}};
        for (const QString& line : lines)
            report.paragraphs.push_back(line.toStdString());
        document.sections.push_back(report);
        const documents::Document phone = phoneDocument(document);
        QStringList shown;
        for (const std::string& text : phone.sections.at(0).paragraphs)
            shown += QString::fromStdString(text);
        const auto words = [](const QStringList& lines) {
            return lines.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("[ *-]+")), Qt::SkipEmptyParts);
        };
        const QString& line = lines.first();
        if (kind == QLatin1String("same")) {
            QCOMPARE(shown, lines);
        } else if (kind == QLatin1String("rule")) {
            QCOMPARE(shown.size(), 1);
            QVERIFY(shown.first().size() < line.size());
            QCOMPARE(words(shown), words({line}));
        } else {
            QVERIFY(shown.size() >= 2);
            const int title = static_cast<int>(line.indexOf(QStringLiteral("：")) + 1) * 2; // columns
            for (const QString& more : shown.mid(1))
                QVERIFY2(more.startsWith(QString(title, QLatin1Char(' '))) && more.at(title) != QLatin1Char(' '),
                         qPrintable(more));
            QCOMPARE(words(shown), words({line}));
        }
        QTextDocument picture;
        layOutPicture(picture, document);
        int found = 0;
        for (QTextBlock block = picture.begin(); block.isValid(); block = block.next())
            if (shown.contains(block.text())) {
                ++found;
                QCOMPARE(block.layout()->lineCount() > 1,
                         QByteArray(QTest::currentDataTag()).startsWith("prose") && block.text().size() > 10);
            }
        QCOMPARE(found, shown.size());
    }

    // A table on the phone's column, case by case, decided by its measured width: one whose cells are short
    // and few (吉日对比: a rule a row, 吉/凶/未判 under each day) stays a grid, every cell after the rows'
    // titles on one line and each title on three at most, its 吉 red and its 凶 black, both bold, as on paper;
    // one with long cells (the findings' explanations, the people's births) or too many columns becomes a
    // paragraph a row.
    void aTableOnAPhone_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("wide"); // the text of a third column, none when empty
        QTest::addColumn<bool>("grid");
        const QString explanation = QStringLiteral("月厌日诸事不宜，一段两三行的解释文字，一段两三行的解释文字。");
        QTest::newRow("two days") << 2 << QString() << true;
        QTest::newRow("three days, long rules") << 3 << QString() << true;
        QTest::newRow("six days") << 6 << QString() << false;
        QTest::newRow("a long explanation") << 1 << explanation << false;
    }
    void aTableOnAPhone() {
        QFETCH(int, days);
        QFETCH(QString, wide);
        QFETCH(bool, grid);
        documents::Table table{{"项目"}, {}, {}};
        for (int d = 0; d < days; ++d)
            table.columns.push_back("2026-10-0" + std::to_string(d + 1));
        if (!wide.isEmpty())
            table.columns.push_back("名词解释");
        for (const char* rule : {"新郎禁婚年", "十二建星黄黑日分析", "阴阳不将日分析", "周堂分析"})
            for (const auto verdict : {documents::Verdict::Good, documents::Verdict::Bad}) {
                std::vector<documents::Cell> row{{rule, documents::Verdict::Neutral}};
                for (int d = 0; d < days; ++d)
                    row.push_back({(d + (verdict == documents::Verdict::Bad)) % 2 ? "凶" : "吉",
                                   (d + (verdict == documents::Verdict::Bad)) % 2 ? documents::Verdict::Bad
                                                                                  : documents::Verdict::Good});
                if (!wide.isEmpty())
                    row.push_back({wide.toStdString(), documents::Verdict::Neutral});
                table.rows.push_back(std::move(row));
            }
        documents::Document document;
        document.title = "吉日对比";
        document.sections.push_back({"对比", {}, documents::TextStyle::Prose, table, {}});
        const documents::Document phone = phoneDocument(document);
        QCOMPARE(phone.sections.at(0).table->layout == documents::TableLayout::Grid, grid);
        QTextDocument picture;
        layOutPicture(picture, document);
        QTextTable* laidOut = nullptr; // after the banner
        int tables = 0;
        for (QTextFrame* frame : picture.rootFrame()->childFrames())
            if (auto* found = qobject_cast<QTextTable*>(frame))
                laidOut = found, ++tables;
        QCOMPARE(tables, grid ? 2 : 1);
        if (!grid)
            return;
        QCOMPARE(laidOut->columns(), static_cast<int>(table.columns.size()));
        QCOMPARE(laidOut->rows(), static_cast<int>(table.rows.size()) + 1);
        for (int r = 0; r < laidOut->rows(); ++r)
            for (int c = 0; c < laidOut->columns(); ++c) {
                const QTextBlock block = laidOut->cellAt(r, c).firstCursorPosition().block();
                const int lines = block.layout()->lineCount();
                QVERIFY2(c == 0 ? lines <= 3 : lines == 1,
                         qPrintable(QStringLiteral("%1 on %2 lines").arg(block.text()).arg(lines)));
                if (r == 0 || c == 0)
                    continue;
                const documents::Cell& cell = table.rows[static_cast<std::size_t>(r) - 1][static_cast<std::size_t>(c)];
                QCOMPARE(block.text(), QString::fromStdString(cell.text));
                const QTextCharFormat look = block.begin().fragment().charFormat();
                QVERIFY(look.fontWeight() >= QFont::Bold);
                QCOMPARE(look.foreground().color(),
                         cell.verdict == documents::Verdict::Good ? QColor(0xc0, 0x16, 0x1e) : QColor(Qt::black));
            }
    }

    // The pages are cut between rows and lines: no findings row or line of text is split across two pages,
    // no page is longer than the paper, and the last page ends with the last text (no page of only the
    // footer).
    void pagesAreCutBetweenRows() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        for (const Page page : {Page::Analysis, Page::Quick, Page::Scan, Page::Chart, Page::Match}) {
            const documents::Document* document = runPage(window, page);
            QVERIFY(document);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setResolution(300);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                                          QPageLayout::Millimeter));
            const PageCuts cuts = pageCutsOf(*document, pdf);
            QVERIFY(!cuts.ends.empty());
            double top = 0, bottom = 0;
            for (const auto& [first, last] : cuts.spans)
                bottom = std::max(bottom, last);
            for (const double end : cuts.ends) {
                QVERIFY(end > top);
                QVERIFY(end - top <= cuts.pageHeight + 0.5);
                for (const auto& [first, last] : cuts.spans)
                    if (last - first < cuts.pageHeight)
                        QVERIFY2(!(first < end - 0.5 && last > end + 0.5),
                                 qPrintable(QStringLiteral("a span %1-%2 cut at %3").arg(first).arg(last).arg(end)));
                top = end;
            }
            QCOMPARE(cuts.ends.back(), bottom);
        }
    }

    // No page ends with a heading or a table's row of column titles: the line or row after it goes with it.
    // A first section of 0 to 40 lines moves the later headings and tables over every place on the page.
    void noPageEndsWithATitle() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                                      QPageLayout::Millimeter));
        for (int filler = 0; filler <= 40; ++filler) {
            documents::Document document;
            document.title = "结婚吉日分析（详细分析）";
            documents::Section first{"开头", {}, documents::TextStyle::Prose, {}, {}};
            for (int i = 0; i < filler; ++i)
                first.paragraphs.push_back("一行说明文字，第 " + std::to_string(i + 1) + " 行。");
            document.sections.push_back(first);
            for (int s = 1; s <= 6; ++s) {
                documents::Table table{{"分析项目", "分析结果"}, {}, {}};
                for (int r = 0; r < 9; ++r)
                    table.rows.push_back(
                        {{"月厌日分析", documents::Verdict::Neutral}, {"本日非月厌日", documents::Verdict::Good}});
                document.sections.push_back(
                    {"第 " + std::to_string(s) + " 节", {"一段说明。"}, documents::TextStyle::Prose, table, {}});
            }
            const PageCuts cuts = pageCutsOf(document, pdf);
            QCOMPARE(cuts.titles.size(), std::size_t{13}); // 7 headings, 6 rows of column titles
            double top = 0;
            for (std::size_t page = 0; page + 1 < cuts.ends.size(); ++page) {
                const double end = cuts.ends[page];
                for (const auto& [titleTop, titleBottom] : cuts.titles) {
                    if (titleTop < top - 0.5 || titleBottom > end + 0.5)
                        continue; // on another page
                    bool followed = false;
                    for (const auto& [first, last] : cuts.spans)
                        followed = followed || (first >= titleBottom - 0.5 && last <= end + 0.5);
                    QVERIFY2(followed, qPrintable(QStringLiteral("%1 lines: page %2 ends with a title at %3-%4")
                                                      .arg(filler)
                                                      .arg(page + 1)
                                                      .arg(titleTop)
                                                      .arg(titleBottom)));
                }
                top = end;
            }
        }
    }

    // A paragraph cut across pages is cut by lines in the PDF's text layer too: each page holds the text of
    // the lines it shows, so that a search finds each line once (the layout draws a block whole, clipped,
    // on every page it reaches, and the clipped text stays in the page). Read back with poppler, page by
    // page: each word of the paragraphs, prose and monospaced, once in the whole file and on the page
    // whose body shows it. First sections of 0 to 8 lines move the cuts over the lines.
    void aParagraphCutAcrossPagesIsTextOnceByItsLines() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        QTemporaryDir dir;
        const auto word = [](int i) { return "w" + std::to_string(1000 + i); }; // no line parts a word
        for (int filler = 0; filler <= 8; filler += 4) {
            documents::Document document = documentOpeningWith("生辰八字分析", filler);
            // About 90 lines of prose, then a monospaced line that wraps over about 70.
            std::string prose, mono;
            for (int i = 0; i < 900; ++i)
                prose += word(i) + " ";
            for (int i = 900; i < 1600; ++i)
                mono += word(i) + " ";
            document.sections.push_back({"长段", {prose}, documents::TextStyle::Prose, {}, {}});
            document.sections.push_back({"等宽", {mono}, documents::TextStyle::Monospaced, {}, {}});
            const QString path = dir.filePath(QStringLiteral("长段%1.pdf").arg(filler));
            QCOMPARE(exportDocument(document, path, ExportFormat::Pdf), QString());
            const QStringList pages = pdfPageTexts(path);
            QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
            std::map<std::string, std::vector<int>> seen; // each word and the pages whose text holds it
            for (int page = 1; page <= pages.size(); ++page) {
                // Without white space: poppler may part a word where its letters change face.
                const QString words = QString(pages[page - 1]).remove(QRegularExpression(QStringLiteral("\\s")));
                static const QRegularExpression pattern(QStringLiteral("w\\d{4}"));
                for (auto it = pattern.globalMatch(words); it.hasNext();)
                    seen[it.next().captured().toStdString()].push_back(page);
            }
            for (int i = 0; i < 1600; ++i) {
                const auto found = seen.find(word(i));
                QVERIFY2(found != seen.end(), word(i).c_str());
                QVERIFY2(found->second.size() == 1, qPrintable(QStringLiteral("%1 lines: %2 on %3 pages, first %4")
                                                                   .arg(filler)
                                                                   .arg(QString::fromStdString(word(i)))
                                                                   .arg(found->second.size())
                                                                   .arg(found->second.front())));
            }
        }
    }

    // The remedy under a 凶 row goes on the page of its row, and the document's footer (the program, the
    // calendar rules, the date of computation) stays whole on the last page with a line of the body above
    // it: read back with poppler, page by page, for first sections of 0 to 24 lines.
    void aRowKeepsItsNoteAndTheFooterKeepsALine() {
        QTemporaryDir dir;
        for (int filler = 0; filler <= 24; filler += 3) {
            documents::Document document = documentOpeningWith("结婚吉日分析（详细分析）", filler);
            document.computedAt = testing::fixedNow();
            documents::Table findings{{"分析项目", "分析结果", "名词解释"}, {}, {}};
            for (int r = 0; r < 24; ++r) {
                const std::string row = "row" + std::to_string(10 + r);
                findings.rows.push_back({{row, documents::Verdict::Neutral},
                                         {"本日是月厌日", documents::Verdict::Bad},
                                         {"月厌日诸事不宜，一段两三行的解释文字，一段两三行的解释文字。"}});
                findings.rowNotes.push_back("note" + std::to_string(10 + r) +
                                            " 化解：宜改日。不能改日的，民间做法是迎亲路线不走回头路，"
                                            "新娘出门后不回望，进门前放鞭炮、撒红纸以驱邪气。");
            }
            document.sections.push_back({"分析结果", {}, documents::TextStyle::Prose, findings, {}});
            document.sections.push_back({"结尾", {"tail 最后一行。"}, documents::TextStyle::Prose, {}, {}});
            const QString path = dir.filePath(QStringLiteral("附注%1.pdf").arg(filler));
            QCOMPARE(exportDocument(document, path, ExportFormat::Pdf), QString());
            QStringList pages = pdfPageTexts(path);
            for (QString& page : pages)
                page.remove(QRegularExpression(QStringLiteral("\\s")));
            QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
            const auto pageOf = [&pages](const QString& word) {
                int found = -1;
                for (int i = 0; i < pages.size(); ++i)
                    if (pages[i].contains(word))
                        found = found < 0 ? i : -2; // -2: on two pages
                return found;
            };
            for (int r = 10; r < 34; ++r) {
                const int row = pageOf(QStringLiteral("row%1").arg(r)), note = pageOf(QStringLiteral("note%1").arg(r));
                QVERIFY2(row >= 0 && row == note,
                         qPrintable(QStringLiteral("%1 lines: row%2 on page %3, its note on %4")
                                        .arg(filler)
                                        .arg(r)
                                        .arg(row + 1)
                                        .arg(note + 1)));
            }
            for (const std::string& line : documents::footerLines(document))
                QVERIFY2(pages.back().contains(QString::fromStdString(line).remove(QLatin1Char(' '))), line.c_str());
            QVERIFY2(pages.back().contains(QStringLiteral("tail最后一行")), qPrintable(QString::number(filler)));
        }
    }

    // A rule that heads a part of a monospaced report ("---★-★-★---大运分析---★-★-★---") does not end a
    // page: it goes to the next with the blank line under it and the first line of its part. Read back with
    // poppler for first sections of 0 to 40 lines, the last line of each page's body.
    void noPageEndsWithAReportsRule() {
        QTemporaryDir dir;
        for (int filler = 0; filler <= 40; filler += 3) {
            documents::Document document = documentOpeningWith("生辰八字分析", filler);
            documents::Section report{"八字报告", {}, documents::TextStyle::Monospaced, {}, {}};
            for (int part = 0; part < 12; ++part) {
                report.paragraphs.push_back("-------------★-★-★---第" + std::to_string(part + 1) +
                                            "部分析---★-★-★-------------");
                report.paragraphs.push_back("");
                for (int i = 0; i < 4; ++i)
                    report.paragraphs.push_back("年龄：1岁    11岁    21岁    31岁    41岁");
                report.paragraphs.push_back("");
            }
            report.paragraphs.push_back("凶煞分析 ------------------------------");
            report.paragraphs.push_back("");
            report.paragraphs.push_back("命犯寡宿。");
            document.sections.push_back(report);
            const QString path = dir.filePath(QStringLiteral("规则%1.pdf").arg(filler));
            QCOMPARE(exportDocument(document, path, ExportFormat::Pdf), QString());
            const QStringList pages = pdfPageTexts(path);
            QVERIFY(!pages.isEmpty());
            for (int page = 1; page <= pages.size(); ++page) {
                const QString last = lastBodyLine(pages[page - 1]);
                QVERIFY(!last.isEmpty());
                QVERIFY2(!last.contains(QStringLiteral("---")),
                         qPrintable(QStringLiteral("%1 lines: page %2 ends with %3").arg(filler).arg(page).arg(last)));
            }
        }
    }

    // A title line that heads a block ("福星贵人。" over what the star means, after a blank line) does not end
    // a page: it goes to the next with the block's first line. Read back with poppler for first sections of
    // 0 to 40 lines, the last line of each page's body.
    void noPageEndsWithABlocksTitle() {
        QTemporaryDir dir;
        for (int filler = 0; filler <= 40; filler += 3) {
            documents::Document document = documentOpeningWith("生辰八字分析", filler);
            documents::Section report{"八字报告", {}, documents::TextStyle::Monospaced, {}, {}};
            report.paragraphs.push_back(
                "---------------------------★-★-★---吉神分析---★-★-★---------------------------");
            for (int item = 0; item < 40; ++item) {
                report.paragraphs.push_back("");
                report.paragraphs.push_back("第" + std::to_string(item + 1) + "福星贵人。");
                report.paragraphs.push_back("人命若带福星。主一生禄禄无缺，格局配合得当，必然多福多寿，金玉满堂。"
                                            "平常人得之，亦主三餐温饱，无忧无虑。此星多主平安福气而不主富贵。");
            }
            document.sections.push_back(report);
            const QString path = dir.filePath(QStringLiteral("吉神%1.pdf").arg(filler));
            QCOMPARE(exportDocument(document, path, ExportFormat::Pdf), QString());
            const QStringList pages = pdfPageTexts(path);
            for (int page = 1; page <= pages.size(); ++page) {
                const QString last = lastBodyLine(pages[page - 1]);
                QVERIFY(!last.isEmpty());
                QVERIFY2(!last.contains(QStringLiteral("福星贵人。")),
                         qPrintable(QStringLiteral("%1 lines: page %2 ends with %3").arg(filler).arg(page).arg(last)));
            }
            QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        }
    }

    void aPictureTooLongIsRefusedWhole() {
        documents::Document document;
        document.title = "挑选结婚吉日";
        documents::Table days{{"日期", "综合评分"}, {}, {}};
        for (int i = 0; i < 1000; ++i) // about 36 000 pixels at 1080 wide
            days.rows.push_back({{"3月5日", documents::Verdict::Neutral}, {"97", documents::Verdict::Neutral}});
        document.sections.push_back({"吉日列表", {}, documents::TextStyle::Prose, std::move(days), {}});
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("长图.png"));
        QVERIFY(exportDocument(document, png, ExportFormat::Png).contains(QStringLiteral("图片太长")));
        QVERIFY(!QFile::exists(png));
        QCOMPARE(exportDocument(document, dir.filePath(QStringLiteral("长.pdf")), ExportFormat::Pdf), QString());
    }

    // With 繁體 shown, every way out writes the documents in that script, and the typed names as typed.
    void documentsFollowTheShownScript_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("台灣") << QStringLiteral("繁體（台灣）") << QByteArray("<html lang=\"zh-TW\">");
        QTest::newRow("香港") << QStringLiteral("繁體（香港）") << QByteArray("<html lang=\"zh-HK\">");
    }
    void documentsFollowTheShownScript() {
        QFETCH(QString, choice);
        QFETCH(QByteArray, language);
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.control<QLineEdit>("编辑框6")->setText(QStringLiteral("于钟"));
        fixture.choose("文字选择", choice);
        const documents::Document* document = window.analysisPage().runDetailed();
        QVERIFY(document);
        QTemporaryDir dir;
        const auto written = [&](const char* name, ExportFormat format) {
            const QString path = dir.filePath(QString::fromUtf8(name));
            const QString error = exportDocument(*document, path, format, shownScript());
            QFile file(path);
            return error.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : error;
        };
        const QString html = written("婚课.html", ExportFormat::Html);
        QVERIFY(html.contains(QString::fromUtf8(language)));
        for (const char* words : {"結婚吉日分析", "新郎", "計算日期"})
            QVERIFY2(html.contains(QString::fromUtf8(words)), words);
        QVERIFY(!html.contains(QStringLiteral("结婚吉日分析")));
        QVERIFY(html.contains(QStringLiteral("于钟")));
        QVERIFY(!html.contains(QStringLiteral("於鍾")));
        const QString ics = written("婚期.ics", ExportFormat::Icalendar);
        QVERIFY(ics.contains(QStringLiteral("X-WR-CALNAME:結婚吉日分析")));
        QVERIFY(ics.contains(QStringLiteral("于钟")));
        // The paper: its text layer, footer included.
        QCOMPARE(written("婚课.pdf", ExportFormat::Pdf).left(5), QStringLiteral("%PDF-"));
        fixture.choose("文字选择", QStringLiteral("简体"));
    }

    // The scan's table for a spreadsheet: UTF-8 after a byte-order mark, the tool's columns, the days listed.
    void theScanTableOpensInASpreadsheet() {
        testing::WindowFixture fixture;
        MainWindow& window = fixture.open();
        fixture.choose("挑选结婚年", QStringLiteral("2012"));
        QVERIFY(window.pickingPage().runScan());
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("吉日.csv"));
        QCOMPARE(exportTable(window.pickingPage().scanTable(), csv), QString());
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF日期,综合评分,"));
        const QList<QByteArray> lines = bytes.split('\n');
        const int listed = fixture.control<QTreeWidget>("超级列表框2")->topLevelItemCount();
        QVERIFY(listed > 0);
        QCOMPARE(lines.size(), listed + 2); // the titles, the days, and nothing after the last CRLF
        QVERIFY(lines[0].endsWith(",公历日期,星期,农历,日柱,假日,所犯,黄历嫁娶,吉时\r"));
        QVERIFY(lines[1].contains(",2012-"));
        // Every day has a cell under each title, the almanac's two last.
        for (int i = 1; i <= listed; ++i) {
            const QList<QByteArray> cells = lines[i].split(',');
            QCOMPARE(cells.size(), lines[0].split(',').size());
            QVERIFY(QList<QByteArray>({"宜", "忌", "—"}).contains(cells[cells.size() - 2]));
            QVERIFY(cells.back().endsWith("时\r") || cells.back() == "—\r");
        }
        // No table before a scan, and a document page has none.
        testing::WindowFixture fresh;
        QVERIFY(fresh.open().pickingPage().scanTable().empty());
        QVERIFY(!exportDocument(*window.pickingPage().document(Page::Scan), csv, ExportFormat::Csv).isEmpty());
    }

    void theFormatFollowsTheExtension() {
        QCOMPARE(exportFormatOf(QStringLiteral("b.Csv")), std::optional(ExportFormat::Csv));
        QCOMPARE(exportFormatOf(QStringLiteral("a/b.PDF")), std::optional(ExportFormat::Pdf));
        QCOMPARE(exportFormatOf(QStringLiteral("b.htm")), std::optional(ExportFormat::Html));
        QCOMPARE(exportFormatOf(QStringLiteral("b.ics")), std::optional(ExportFormat::Icalendar));
        QCOMPARE(exportFormatOf(QStringLiteral("b.png")), std::optional(ExportFormat::Png));
        QCOMPARE(exportFormatOf(QStringLiteral("b.docx")), std::nullopt);
        QCOMPARE(exportFormatOf(QStringLiteral("pdf")), std::nullopt);
    }
};

} // namespace
} // namespace xichen::app

QTEST_MAIN(xichen::app::ExportTest)
#include "export_test.moc"
