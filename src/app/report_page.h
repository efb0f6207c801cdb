// A page's result leaving the window: which page's, and the buttons 打印…, 导出PDF…, 保存图片… and, for
// the analysis and the scan, 导出日历… (the scan also 导出表格…) that act on its last document.
#pragma once

#include "documents/document.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace xichen::app {

class PageNotice;

/// The pages whose result leaves the window as a document (printed, PDF, picture, web page, calendar).
enum class ReportPage { Analysis, Quick, Scan, Chart, Match, Comparison };

/// A table as a spreadsheet holds it: the titles, then one row a line.
using SpreadsheetTable = std::vector<std::vector<std::string>>;

/// What a page's export buttons act on: the page's last document (nullptr before a result), the notice
/// line that says what became of a save, and for the scan its table and what it says when it kept no day.
struct ReportSource {
    ReportPage page = ReportPage::Analysis;
    std::function<const documents::Document*()> document;
    std::function<PageNotice&()> notice;
    std::function<const SpreadsheetTable*()> table;
    std::function<QString()> noDayKept;
};

/// The source of a page whose export buttons act on its last document and speak on its notice line.
template <class Page> ReportSource reportSourceOf(ReportPage kind, Page* page) {
    ReportSource source;
    source.page = kind;
    source.document = [page] { return page->document(); };
    source.notice = [page]() -> PageNotice& { return page->notice(); };
    return source;
}

/// What a page's command, run afresh, leaves: its new document, or nullptr when the command refused the
/// entries, `error` (when given) then holding the words of the page's notice line.
const documents::Document* freshDocument(const documents::Document* document, const PageNotice& notice, QString* error);

/// A row of the export buttons of `source`'s page, each `height` pixels high, laid out from the right.
QWidget* exportButtons(QWidget* parent, ReportSource source, int height);

} // namespace xichen::app
