// The report pages' way out: 打印…, 导出PDF…, 保存图片… and, for the analysis and the scan, 导出日历….
// Each acts on the document of the page's last result.
#include "app/document_export.h"
#include "app/document_script.h"
#include "app/page_notice.h"
#include "app/report_page.h"
#include "app/script_view.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace xichen::app {
namespace {

// A format's file suffix, without the dot, and the filter of its save dialog, both UTF-8 literals.
struct FormatText {
    const char* suffix;
    const char* filter;
};

FormatText formatText(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf:
        return {"pdf", "PDF 文件 (*.pdf)"};
    case ExportFormat::Png:
        return {"png", "PNG 图片 (*.png)"};
    case ExportFormat::Html:
        return {"html", "网页 (*.html *.htm)"};
    case ExportFormat::Icalendar:
        return {"ics", "iCalendar 日历 (*.ics)"};
    case ExportFormat::Csv:
        return {"csv", "CSV 表格 (*.csv)"};
    }
    // Only reached for a value outside the listed formats: an empty suffix and filter.
    return {"", ""};
}

} // namespace

namespace {

/// The folder the last file was saved in, which the next save offers first.
QString& lastFolder() {
    // Empty until the first save, which fills it with the Documents folder.
    static QString folder;
    return folder;
}

// Declared ahead because the button lambdas in exportButtons call them.
void printReport(QWidget* parent, const ReportSource& source);
void saveReport(QWidget* parent, const ReportSource& source, ExportFormat format);

} // namespace

QWidget* exportButtons(QWidget* parent, ReportSource source, int height) {
    // Each lambda captures its own copy of source, so the page's callbacks live as long as the
    // buttons do.
    const ReportPage report = source.page;
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("导出按钮区"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The stretch goes in first, so the buttons pack against the right edge.
    layout->addStretch();
    const auto add = [&](const char* name, const QString& text, const QString& tip, auto run) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromUtf8(name));
        b->setProperty("export", true);
        b->setToolTip(tip);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(height);
        layout->addWidget(b);
        // bar is the context, so the connection ends when the row is deleted.
        QObject::connect(b, &QPushButton::clicked, bar, run);
    };
    add("打印按钮", QStringLiteral("打印…"), QStringLiteral("打印本页的结果（A4，先看打印预览）"),
        [bar, source] { printReport(bar, source); });
    add("导出PDF按钮", QStringLiteral("导出PDF…"), QStringLiteral("把本页的结果存为 A4 的 PDF 文件"),
        [bar, source] { saveReport(bar, source, ExportFormat::Pdf); });
    add("保存图片按钮", QStringLiteral("保存图片…"),
        QStringLiteral("把本页的结果存为一张 1080 像素宽的长图，便于手机分享"),
        [bar, source] { saveReport(bar, source, ExportFormat::Png); });
    // The calendar button appears for Analysis, Scan and Comparison only.
    if (report == ReportPage::Analysis || report == ReportPage::Scan || report == ReportPage::Comparison)
        add("导出日历按钮", QStringLiteral("导出日历…"),
            QStringLiteral("把结婚日（或挑出的吉日）存为 iCalendar 日历文件，可导入手机或电脑的日历"),
            [bar, source] { saveReport(bar, source, ExportFormat::Icalendar); });
    if (report == ReportPage::Scan)
        add("导出表格按钮", QStringLiteral("导出表格…"),
            QStringLiteral("把列出的吉日存为 CSV 表格（UTF-8，带 BOM），可用 Excel 或 WPS 表格打开"),
            [bar, source] { saveReport(bar, source, ExportFormat::Csv); });
    return bar;
}

const documents::Document* freshDocument(const documents::Document* document, const PageNotice& notice,
                                         QString* error) {
    // error is written only when there is no document and a place for it was given; the document
    // pointer is returned either way.
    if (!document && error)
        *error = notice.message();
    return document;
}

namespace {

void printReport(QWidget* parent, const ReportSource& source) {
    const documents::Document* document = source.document();
    if (!document) {
        source.notice().show(QStringLiteral("请先得出结果，再打印。"), false);
        return;
    }
    // A4 portrait, with margins in millimetres of 14 on the left, top and right and 12 at the
    // bottom.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(inShownScript(QString::fromStdString(document->title)));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog preview(&printer, parent->window());
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // The preview repaints through this on each refresh, reading the shown script then. The
    // captured pointer is used only while the modal exec below runs.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [document](QPrinter* device) { paintPages(*document, *device, shownScript()); });
    preview.exec();
}

void saveReport(QWidget* parent, const ReportSource& source, ExportFormat format) {
    const documents::Document* document = source.document();
    PageNotice& notice = source.notice();
    if (!document) {
        notice.show(QStringLiteral("请先得出结果，再导出。"), false);
        return;
    }
    if (lastFolder().isEmpty())
        lastFolder() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const FormatText text = formatText(format);
    // For example, Documents/<title in the shown script>.pdf.
    const QString suggested = lastFolder() + QLatin1Char('/') + inShownScript(QString::fromStdString(document->title)) +
                              QLatin1Char('.') + QLatin1String(text.suffix);
    // The dialog asks before it lets an existing file be chosen.
    QString path = QFileDialog::getSaveFileName(parent->window(), QStringLiteral("保存"), suggested,
                                                QString::fromUtf8(text.filter));
    if (path.isEmpty())
        return;
    // When the chosen name does not end in this format's suffix, it gets one: "a.txt" becomes
    // "a.txt.pdf". The dialog only checked the name as typed, so the longer name asks again.
    // Declining returns without saving and leaves lastFolder as it was.
    if (exportFormatOf(path) != format) {
        path += QLatin1Char('.') + QLatin1String(text.suffix);
        if (QFileInfo::exists(path) &&
            QMessageBox::question(parent->window(), QStringLiteral("保存"),
                                  QStringLiteral("%1 已存在。要替换它吗？").arg(QFileInfo(path).fileName())) !=
                QMessageBox::Yes)
            return;
    }
    // The folder is remembered only once a path has been settled on.
    lastFolder() = QFileInfo(path).absolutePath();
    // table is optional. A CSV goes through exportTable only when the page gives a table; every
    // other case, including a CSV with no table, goes through exportDocument.
    const SpreadsheetTable* table = source.table ? source.table() : nullptr;
    const QString error = format == ExportFormat::Csv && table ? exportTable(tableInScript(*table, shownScript()), path)
                                                               : exportDocument(*document, path, format, shownScript());
    // A scan that kept no day is saved all the same (a calendar with no event, a table of its titles), and
    // the line says why it holds no day.
    QString saved = QStringLiteral("已保存：%1").arg(QDir::toNativeSeparators(path));
    // The no-day line is added on a second line of the success message.
    if (const QString noDay = source.noDayKept ? source.noDayKept() : QString(); !noDay.isEmpty())
        saved += QLatin1Char('\n') + noDay;
    // A failed export shows its error text in place of the success message.
    notice.show(error.isEmpty() ? saved : error, false);
}

} // namespace

} // namespace xichen::app
