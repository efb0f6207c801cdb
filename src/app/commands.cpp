// What the window does between its pages: the case book, the report of the last analysis or scan on the
// articles page and a day handed from the picking page to the analysis.
#include "app/analysis_page.h"
#include "app/articles.h"
#include "app/case_book_window.h"
#include "app/main_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace xichen::app {

CaseBookWindow& MainWindow::caseBook() {
    if (!m_caseBook) {
        CaseBookWindow::Entries entries;
        entries.read = [this] { return coupleOnPage(this); };
        entries.fill = [this](const calendar::Couple& couple) { fillPages(this, couple); };
        entries.lastAnalysis = [this] { return m_lastAnalysis; };
        entries.now = [this] { return m_clock(); };
        m_caseBook = new CaseBookWindow(defaultCaseBookFile(), std::move(entries), this);
    }
    return *m_caseBook;
}

void MainWindow::setReport(const QString& report) {
    m_report = report;
    // The articles page shows the new report unless the user is reading an article there.
    if (!m_articleTree->currentItem() || m_articleTree->currentItem() == m_reportEntry)
        ShowArticle(m_reportEntry);
}

void MainWindow::ShowReport() {
    showPageOfButton(3);
    m_articleTree->setCurrentItem(m_reportEntry);
    ShowArticle(m_reportEntry);
}

void MainWindow::handOff(const calendar::Date& date) {
    m_analysisPage->setWeddingDate(date);
    showPageOfButton(1);
    m_tabs->setCurrentIndex(0);
    m_analysisPage->DetailedAnalysis();
}

void MainWindow::ShowArticle(QTreeWidgetItem* item) {
    if (!item)
        return;
    if (item == m_reportEntry) {
        m_articleCaption->setText(QStringLiteral("    分析报告"));
        m_reportBox->setPlainText(m_report.isEmpty()
                                      ? QStringLiteral("还没有分析报告。请在“吉日分析”页点击“详细分析”或“快速分析”，"
                                                       "或在“挑选吉日”页挑选吉日，报告会显示在这里。")
                                      : m_report);
        return;
    }
    if (auto article = articleText(item->text(0))) {
        m_articleCaption->setText(QStringLiteral("    文章内容"));
        m_reportBox->setPlainText(article->replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

} // namespace xichen::app
