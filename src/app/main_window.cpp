/*
 * The frameless main window of the program: a title bar and a tab widget with its tab bar hidden,
 * whose eight pages are picked by navigation buttons. Four of the pages carry a command and are
 * classes of their own; the other four are filled here. At start-up the remembered entries are
 * restored from the settings file, the user's holidays are read, the window's outline is cut from
 * the background picture and the first page is shown. The entries are saved once, on close, on a
 * session's commit request, or in the destructor if neither came first. Enter on a command page
 * runs its command, and a left press outside the pages moves the window.
 */
#include "app/main_window.h"

#include "analysis/analysis.h"
#include "app/analysis_page.h"
#include "app/case_book_window.h"
#include "app/chart_page.h"
#include "app/form_state.h"
#include "app/help_view.h"
#include "app/lunar_date_edit.h"
#include "app/match_page.h"
#include "app/page_notice.h"
#include "app/picked_day_list.h"
#include "app/picking_page.h"
#include "app/remedy_panel.h"
#include "app/script_view.h"
#include "app/skin.h"
#include "app/user_holidays.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

namespace xichen::app {
namespace {

// The window is fixed at this size, and the background picture and its outline are made at the
// same size.
constexpr QSize kWindowSize(818, 603);
/// The key colour of the background picture: its pixels lie outside the window.
constexpr QRgb kKeyColour = qRgb(255, 0, 255);
/// Navigation button k (1 … 8) shows this page of 高级选择夹1.
constexpr int kPageOfButton[9] = {-1, 0, 2, 1, 3, 4, 5, 6, 7};

// Labels and buttons take their look from dynamic properties: a widget whose property title is
// "true" matches QLabel[title="true"]. Set on the window, the sheet reaches every child.
const char* const kStyleSheet = R"(
QLabel { color: #3a241c; }
QLabel[title="true"] { color: #f7dc8c; font-size: 17px; font-weight: bold; }
QLabel[footer="true"] { color: #f0cf86; font-size: 12px; }
QLabel[rowTitle="true"] { color: #a3151d; font-weight: bold; font-size: 14px; }
QLabel[header="true"] { color: #7e0d13; font-weight: bold; }
QLabel[advice="true"] { color: #5a2a14; }
QLabel[status="true"] { color: #c0161e; font-weight: bold; }
QLabel[stale="true"] { color: #7a7068; font-style: italic; }
QLabel[note="true"] { color: #8a4b00; }
QLabel[open="true"] { background: #fffaf0; }
QLabel[hint="true"] { color: #8a6a3a; }
QLabel[caption="true"] { color: #7e0d13; font-weight: bold; font-size: 14px; }
QLabel[pageTitle="true"] { color: #a3151d; font-weight: bold; font-size: 18px; }
QLabel[welcome="true"] { color: #a3151d; font-weight: bold; font-size: 20px; }
QLabel[intro="true"] { color: #4a2a1c; font-size: 14px; line-height: 150%; }
QComboBox, QLineEdit {
  background: #fffdf7; color: #3a241c; border: 1px solid #d6b27a; border-radius: 3px; padding: 1px 4px;
  selection-background-color: #a3151d; selection-color: #fff3cf;
}
QComboBox:hover, QLineEdit:hover { border-color: #c0902f; }
QComboBox:focus, QLineEdit:focus { border-color: #a3151d; }
QComboBox::drop-down { border: none; width: 15px; }
QComboBox::down-arrow { image: url(:/app/arrow.svg); width: 10px; height: 6px; }
QComboBox QAbstractItemView {
  background: #fffdf7; border: 1px solid #c99b4f; selection-background-color: #a3151d; selection-color: #fff3cf;
}
QPushButton[command="true"] {
  color: #fff3cf; font-weight: bold; font-size: 14px; border: 1px solid #7e0d13; border-radius: 5px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d8343b, stop:1 #a3151d);
}
QPushButton[command="true"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e5454c, stop:1 #b41c24); }
QPushButton[command="true"]:pressed { background: #8a0f15; }
QPushButton[command="true"]:focus { border: 2px solid #2b1710; outline: none; }
QPushButton[command="true"]:focus:hover { border: 2px solid #2b1710; }
QPushButton[toggle="true"] {
  color: #7e0d13; font-weight: bold; font-size: 14px; border: 1px solid #c99b4f; border-radius: 5px; background: #fff8ea;
}
QPushButton[toggle="true"]:hover { border-color: #a3151d; }
QPushButton[toggle="true"]:checked {
  color: #fff3cf; border-color: #7e0d13;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d8343b, stop:1 #a3151d);
}
QTreeView, QPlainTextEdit, QTextBrowser {
  background: #fffdf8; color: #2f1f18; border: 1px solid #d6b27a; border-radius: 3px;
  selection-background-color: #a3151d; selection-color: #fff3cf; alternate-background-color: #fcf2df;
}
QTreeView:focus, QPlainTextEdit:focus, QTextBrowser:focus { border: 1px solid #a3151d; }
QTreeView::item { padding: 1px 0; }
QHeaderView::section {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbecc6, stop:1 #efd08f);
  color: #5a1a10; font-weight: bold; border: none; border-right: 1px solid #d6b27a; border-bottom: 1px solid #c99b4f;
  padding: 3px 4px;
}
QGroupBox {
  border: 1px solid #d6b27a; border-radius: 6px; margin-top: 10px; background: rgba(255, 252, 244, 200);
}
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; color: #a3151d; font-weight: bold; }
QGroupBox#分组框8 { margin-top: 0; background: #fffaf0; }
QCheckBox { color: #3a241c; spacing: 5px; }
QCheckBox::indicator { width: 14px; height: 14px; }
QCheckBox::indicator:checked { image: url(:/app/check.svg); }
QCheckBox::indicator:unchecked { image: url(:/app/uncheck.svg); }
QCheckBox:focus { color: #a3151d; text-decoration: underline; }
QTabWidget::pane { border: none; }
QToolTip { color: #3a241c; background: #fff8e6; border: 1px solid #c99b4f; }
)";

} // namespace

MainWindow::MainWindow(const QString& settingsPath, QWidget* parent, Clock clock)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_settingsPath(settingsPath) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("喜辰通"));
    setWindowIcon(pictureIcon(QStringLiteral("icon.svg"), QSize(64, 64)));
    setStyleSheet(QString::fromUtf8(kStyleSheet));
    // The clock defaults to China Standard Time and is replaced only when the given clock is
    // non-empty.
    m_clock = calendar::chinaStandardTimeNow;
    if (clock)
        m_clock = std::move(clock);

    buildTitleBar();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("高级选择夹1"));
    m_tabs->setGeometry(8, 124, 800, 444);
    m_tabs->setDocumentMode(true);
    // With the tab bar hidden, only showPageOfButton changes the page.
    m_tabs->tabBar()->hide();
    const char* titles[8] = {"吉日分析", "择吉常识", "挑选吉日", "八字合婚",
                             "生辰八字", "万年历",   "专家在线", "关于软件"};
    // The pages with a command are classes of their own, each with its widgets; the others are built here.
    const ChartPage::Clock pageClock = [this] { return m_clock(); };
    m_analysisPage = new AnalysisPage(pageClock);
    // The picking page holds a reference to the analysis page, so the analysis page must be built
    // first.
    m_pickingPage = new PickingPage(*m_analysisPage, pageClock);
    m_matchPage = new MatchPage(pageClock);
    m_chartPage = new ChartPage(pageClock);
    // The order must match titles. Slots 1, 5, 6 and 7 are plain widgets that the build functions
    // below fill.
    QWidget* pages[8] = {m_analysisPage, new QWidget, m_pickingPage, m_matchPage,
                         m_chartPage,    new QWidget, new QWidget,   new QWidget};
    for (int i = 0; i < 8; ++i) {
        pages[i]->setObjectName(QStringLiteral("页面%1").arg(i));
        m_tabs->addTab(pages[i], QString::fromUtf8(titles[i]));
    }
    connect(m_analysisPage, &AnalysisPage::reportWritten, this, &MainWindow::setReport);
    connect(m_analysisPage, &AnalysisPage::reportAsked, this, &MainWindow::ShowReport);
    // The last analysis is kept even without a case book; it is recorded in the case book only
    // while one exists.
    connect(m_analysisPage, &AnalysisPage::analysed, this, [this](const casebook::HistoryEntry& entry) {
        m_lastAnalysis = entry;
        if (m_caseBook)
            m_caseBook->record(entry);
    });
    buildArticlePage(pages[1]);
    connect(m_pickingPage, &PickingPage::reportWritten, this, &MainWindow::setReport);
    connect(m_pickingPage, &PickingPage::dayHandedOff, this, &MainWindow::handOff);
    connect(m_pickingPage, &PickingPage::scanned, this, [this](const casebook::HistoryEntry& entry) {
        if (m_caseBook)
            m_caseBook->record(entry);
    });
    buildHelpPage(pages[5]);
    buildAdviserPage(pages[6]);
    buildAboutPage(pages[7]);
    // The order matters: enterOnPage tells the pages apart by these four slots (analysis, picking,
    // match, chart).
    m_commandPages = {pages[0], pages[2], pages[3], pages[4]};
    for (QWidget* page : m_commandPages)
        page->installEventFilter(this);

    // Start-up: size, remembered entries, full year lists, outline, page 0.
    setFixedSize(kWindowSize);
    // This is checked before the entries are restored, so first-start dates are shown only when no
    // settings file existed beforehand.
    const bool firstStart = !QFileInfo::exists(m_settingsPath);
    const SettingsOutcome restored = RestoreFormState(rememberedParts(), m_settingsPath);
    // When restoring fails, saveSettings later returns false without writing anything.
    m_settingsWritable = restored.ok;
    // The user's own holiday schedules, read as the tool reads them; the status line names each bad line.
    m_holidayProblems = readUserHolidays();
    // The notice lists the restore message first, then each bad holiday line, one to a line.
    QStringList startNotes = m_holidayProblems;
    if (!restored.message.isEmpty())
        startNotes.prepend(restored.message);
    if (!startNotes.isEmpty())
        m_analysisPage->notice().show(startNotes.join(QLatin1Char('\n')), false);
    if (firstStart)
        entryPages().showFirstStartDates(m_clock());
    entryPages().showPlacesInScript();
    cutOutline();
    // This shows tab 0 and disables button 1, the button of the page already shown.
    showPageOfButton(1);
    m_analysisPage->focusCommand();
    // A name GBK cannot hold is pointed out as it is typed, not only when the window closes.
    connect(m_analysisPage, &AnalysisPage::namesEdited, this, [this] {
        // The check runs on every edit, so a name GBK cannot hold is reported before anything is
        // saved.
        if (const QString losses = FormStateLosses(rememberedParts()); !losses.isEmpty())
            m_analysisPage->notice().show(losses, false);
    });
    // The typed names stay as typed in the reports whatever the script shown.
    const auto keepNames = [this] { keepAsTyped(entryPages().names()); };
    // Run once now, so the names just restored are kept as typed before any edit.
    keepNames();
    connect(m_analysisPage, &AnalysisPage::namesChanged, this, keepNames);
    connect(m_matchPage, &MatchPage::namesChanged, this, keepNames);
    // Logging out of the desktop may end the program without closing the window.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveSettings(); });
}

// Saves only if no close or commit request has saved already.
MainWindow::~MainWindow() {
    if (!m_saved)
        saveSettings();
}

bool MainWindow::saveSettings() {
    // Set before anything else, even when nothing can be written or the save fails, so the
    // destructor never tries a second save.
    m_saved = true;
    // A name box that has the focus holds its name in the memory until the focus leaves it; it keeps
    // the window's focus while another window is active.
    m_analysisPage->keepNameBeingEdited(focusWidget());
    if (!m_settingsWritable)
        return false;
    // A message is shown both on the analysis page and in the log, whether or not the save
    // succeeded.
    const SettingsOutcome saved = SaveFormState(rememberedParts(), m_settingsPath);
    if (!saved.message.isEmpty()) {
        m_analysisPage->notice().show(saved.message, false);
        qWarning().noquote() << saved.message;
    }
    return saved.ok;
}

EntryPages MainWindow::entryPages() const {
    // A new view of the page pointers is made on each call, so it always reflects the pages'
    // current entries.
    return {m_analysisPage, m_matchPage, m_chartPage, m_pickingPage, m_scriptChoice};
}

std::vector<RememberedPart> MainWindow::rememberedParts() const {
    return entryPages().remembered();
}

void MainWindow::cutOutline() {
    m_background = keyedPicture(QStringLiteral("background.svg"), kWindowSize);
    // The window mask comes from the background's pixels in kKeyColour, so the window takes the
    // picture's outline.
    m_outline = QRegion(QBitmap::fromImage(m_background.createMaskFromColor(kKeyColour, Qt::MaskInColor)));
    setMask(m_outline);
}

void MainWindow::showPageOfButton(int button) {
    // Any number outside 1 … 8 is ignored.
    if (button < 1 || button > 8)
        return;
    for (int k = 0; k < 8; ++k)
        m_navButtons[static_cast<std::size_t>(k)]->setEnabled(k + 1 != button);
    m_tabs->setCurrentIndex(kPageOfButton[button]);
    // The help is loaded on the first visit to button 6's page, and only while the view is still
    // blank.
    if (button == 6 && m_help->blank())
        m_help->setSource(QUrl(QStringLiteral("qrc:/app/help/index.html")));
}

bool MainWindow::enterOnPage(QWidget* page) {
    QWidget* focus = focusWidget();
    // A focused push button on the page is clicked, as Enter would click it, and does not run the
    // page's command.
    if (auto* button = qobject_cast<QPushButton*>(focus); button && page->isAncestorOf(button)) {
        button->click();
        return true;
    }
    if (page == m_commandPages[0]) {
        m_analysisPage->enter(focus);
    } else if (page == m_commandPages[1]) {
        m_pickingPage->enter(focus);
    } else if (page == m_commandPages[2]) {
        m_matchPage->CompatibilityReport();
    } else if (page == m_commandPages[3]) {
        m_chartPage->FourPillarReading();
    } else {
        // A page outside the four command pages returns false, so the key press goes on to normal
        // handling.
        return false;
    }
    return true;
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
    // The flag is cleared so the quit is queued only once. The zero timer lets this paint finish
    // before the loop ends.
    if (m_quitAfterPaint) {
        m_quitAfterPaint = false;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveSettings();
    event->accept();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Presses over the pages go to their widgets. A left press anywhere else, such as on the title
    // bar, drags the window.
    if (event->button() != Qt::LeftButton || m_tabs->geometry().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A move run by the window system is tried first; the manual drag below is used only when it
    // is not available.
    if (windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    m_dragging = true;
    // Example: a press at global (500,300) on a window at (400,200) gives an offset of (100,100).
    // Moving the mouse to (520,330) then puts the window at (420,230).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves follow only while the drag is running and the left button is still held.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A release always ends a manual drag, whichever button is released.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter that no control of a command page used runs the page's command.
    if (event->type() == QEvent::KeyPress &&
        std::find(m_commandPages.begin(), m_commandPages.end(), watched) != m_commandPages.end()) {
        // The filter is installed on the four command pages only, so it sees the key presses that
        // no control on a page used.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter with no modifier counts; Ctrl+Enter, for example, goes on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
            enterOnPage(static_cast<QWidget*>(watched)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace xichen::app
