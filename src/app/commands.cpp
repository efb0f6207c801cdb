// The commands of the window: each reads its request from the form, runs its core function and maps
// the result onto the controls. A request the core cannot place leaves every output as it was, shows
// the core's message under the page's entries and marks the outputs as the previous ones.
#include "app/almanac_panel.h"
#include "app/analysis_page.h"
#include "app/articles.h"
#include "app/case_book_window.h"
#include "app/comparison_dialog.h"
#include "app/form_controls.h"
#include "app/lunar_date_edit.h"
#include "app/main_window.h"
#include "app/month_grid.h"
#include "app/page_notice.h"
#include "app/picked_day_list.h"
#include "app/picking_page.h"
#include "app/qt_text.h"
#include "app/remedy_panel.h"
#include "app/skin.h"

#include "calendar/birth.h"
#include "calendar/input_error.h"
#include "calendar/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "analysis/analysis.h"
#include "chart/four_pillar_reading.h"
#include "documents/builders.h"
#include "matching/compatibility_report.h"
#include "picking/day_scan.h"
#include "picking/excluded_dates.h"

namespace xichen::app {
using namespace form;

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
    DetailedAnalysis();
}

void MainWindow::DayScan() {
    m_pickingPage->DayScan();
}

void MainWindow::HandOffPickedDay() {
    m_pickingPage->HandOffPickedDay();
}

void MainWindow::CompareChosenDays() {
    m_pickingPage->CompareChosenDays();
}

const std::vector<std::vector<std::string>>& MainWindow::scanTable() const {
    return m_pickingPage->scanTable();
}

const QString& MainWindow::noDayKept() const {
    return m_pickingPage->noDayKept();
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
