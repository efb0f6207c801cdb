// The main window 喜辰通: a frameless 818 × 603 window shaped by its background picture, a row of
// eight navigation buttons and the tab control 高级选择夹1 with its eight pages. The pages with a command
// are classes of their own (AnalysisPage, PickingPage, MatchPage, ChartPage), each owning its controls; the
// window is their shell: the title bar with the script list, the navigation, the status line, the articles
// and other plain pages, the settings file and the case book. Every control carries its form name as
// objectName.
#pragma once

#include "app/entry_pages.h"
#include "calendar/civil_time.h"
#include "casebook/case_book.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace xichen::app {

class AnalysisPage;
class ChartPage;
class MatchPage;
class PickingPage;
class CaseBookWindow;
class HelpView;
class PictureButton;
class ScriptChoice;
struct RememberedPart;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the window and runs the start-up steps; `settingsPath` is the settings file, `clock` the
    /// current moment (the system clock when empty), which a first start also reads for its dates.
    explicit MainWindow(const QString& settingsPath, QWidget* parent = nullptr, Clock clock = {});
    ~MainWindow() override;

    /// The current moment, for the luck pillars: the system clock in China Standard Time unless
    /// replaced (tests).
    void setClock(std::function<calendar::Moment()> clock) { m_clock = std::move(clock); }
    calendar::Moment now() const { return m_clock(); }

    /// Navigation: shows the page of navigation button `button` (1 … 8).
    void showPageOfButton(int button);

    /// The pages with a command, each owning its controls and its commands (the screenshots and the tests run
    /// a page's command on the page itself, as its button does).
    AnalysisPage& analysisPage() const { return *m_analysisPage; }
    PickingPage& pickingPage() const { return *m_pickingPage; }
    ChartPage& chartPage() const { return *m_chartPage; }
    MatchPage& matchPage() const { return *m_matchPage; }

    // The window's own commands, as their controls run them (the pages' are theirs: analysisPage() and the like).
    void ShowArticle(QTreeWidgetItem* item);
    /// Shows the report of the last analysis (or scan) on the articles page.
    void ShowReport();

    /// What the reader said of the bad lines of the user's holidays file when the window was built (each
    /// line left out); empty when the file has none or there is no file.
    const QStringList& holidayProblems() const { return m_holidayProblems; }

    /// Keeps the settings file as it is when the window goes (an export reads the entries only).
    void leaveSettingsFileAlone() { m_saved = true; }

    /// Ends the program once the window has been painted (to time the start-up).
    void setQuitAfterFirstPaint(bool quit) { m_quitAfterPaint = quit; }

    /// The window's outline: every pixel of the background picture that is not magenta.
    QRegion outline() const { return m_outline; }

    /// The 案例簿 window, made (and its book opened) at its first use.
    CaseBookWindow& caseBook();

    /// Writes the settings file now (it is also written when the window closes), unless it could not
    /// be read at start; a problem or a lost character is shown on the analysis page's status line.
    /// False when the file was not written.
    bool saveSettings();
    /// The parts of the window whose entries the settings file remembers, each with its own keys: the pages in
    /// the order they write a section they share, then the script list.
    std::vector<RememberedPart> rememberedParts() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar();
    void buildArticlePage(QWidget* page);
    void buildHelpPage(QWidget* page);
    void buildAdviserPage(QWidget* page);
    void buildAboutPage(QWidget* page);
    /// The pages whose entries the settings file remembers.
    EntryPages entryPages() const;
    void cutOutline();
    void handOff(const calendar::Date& date);
    void setReport(const QString& report);
    /// Enter on a page: the command of the focused button, the hand-off of the focused picked-day
    /// list, the remedy of the focused findings row, or else the page's main command.
    bool enterOnPage(QWidget* page);

    QString m_settingsPath;
    bool m_saved = false;
    bool m_settingsWritable = true; // false when the file could not be read at start
    bool m_quitAfterPaint = false;
    QImage m_background;
    QRegion m_outline;
    std::function<calendar::Moment()> m_clock;

    // What the holidays file's reader said of its bad lines at start.
    QStringList m_holidayProblems;

    // Dragging the window by its background.
    bool m_dragging = false;
    QPoint m_dragOffset;

    std::array<PictureButton*, 8> m_navButtons{};
    QTabWidget* m_tabs = nullptr;

    ScriptChoice* m_scriptChoice = nullptr; // 文字选择, in the title bar
    AnalysisPage* m_analysisPage = nullptr; // 吉日分析

    // Page 1 择吉常识
    QTreeWidget* m_articleTree = nullptr;
    QTreeWidgetItem* m_reportEntry = nullptr; // 分析报告, the first entry
    QPlainTextEdit* m_reportBox = nullptr;    // 八字编辑框1
    QLabel* m_articleCaption = nullptr;
    QString m_report; // the last report an analysis or a scan wrote

    PickingPage* m_pickingPage = nullptr; // 挑选吉日
    MatchPage* m_matchPage = nullptr;     // 八字合婚
    ChartPage* m_chartPage = nullptr;     // 生辰八字

    // Page 5 help
    HelpView* m_help = nullptr; // 超文本浏览框1

    std::array<QWidget*, 4> m_commandPages{}; // the pages whose Enter runs a command

    // The case book: its window once opened, and the last analysis, which 定为婚期 marks on the open case.
    QPointer<CaseBookWindow> m_caseBook;
    std::optional<casebook::HistoryEntry> m_lastAnalysis;
};

} // namespace xichen::app
