/*
 * The wedding-date analysis page. The constructor places every control at a fixed position under
 * an object name, and the form readers, the settings keys and the lookups below find the controls
 * by those names. runAnalysis reads the couple and the wedding date and runs the quick or detailed
 * analysis. On an input error it shows a notice and leaves the earlier table in place. On success
 * it stores the document, emits a history entry and the report, refills the findings table, the
 * advice and the lunar boxes, and loads the almanac panel. Each row keeps its verdict value under
 * kVerdictRole, and ShowRemedy reads it there instead of parsing the shown text. An event filter
 * gives the two name boxes a shared memory of the name last focused.
 */
#include "app/analysis_page.h"

#include "analysis/analysis.h"
#include "app/almanac_panel.h"
#include "app/case_book_window.h"
#include "app/form_controls.h"
#include "app/form_entries.h"
#include "app/lunar_date_edit.h"
#include "app/page_notice.h"
#include "app/remedy_panel.h"
#include "app/skin.h"
#include "calendar/birth_moment.h"
#include "calendar/input_error.h"
#include "calendar/vocabulary.h"
#include "documents/builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace xichen::app {
using namespace form;

namespace {

/// Where a findings row keeps its verdict value (analysis::Verdict) beside the text it shows.
constexpr int kVerdictRole = Qt::UserRole + 1;

} // namespace

// The clock is kept to stamp each analysis document and the history entry with the time of the
// run.
AnalysisPage::AnalysisPage(Clock clock, QWidget* parent) : QWidget(parent), m_clock(std::move(clock)) {
    QWidget* page = this;
    // Lays out one person's row. The object names passed in are the keys by which coupleOnPage,
    // the lookups below and kAnalysisKeys find these controls, so renaming one here breaks reading
    // and saving the form.
    const auto personRow = [page](const QString& who, int y, const char* nameBox, const char* kind, const char* year,
                                  const char* month, const char* day, const char* hour, const char* minute,
                                  const char* father, const char* mother) {
        label(page, who, QRect(10, y, 40, 26))->setProperty("rowTitle", true);
        edit(page, nameBox, QString(), QRect(50, y, 84, 26))->setPlaceholderText(QStringLiteral("姓名"));
        // Only the calendar kind gets a starting choice (kKinds[0]); the year, month, day, hour
        // and parents' animals start with none and are set from firstValues further down.
        list(page, kind, kKinds, kKinds[0], QRect(140, y, 104, 26));
        list(page, year, kYears, {}, QRect(252, y, 64, 26));
        label(page, QStringLiteral("年"), QRect(318, y, 16, 26));
        list(page, month, kMonths, {}, QRect(336, y, 48, 26));
        label(page, QStringLiteral("月"), QRect(386, y, 16, 26));
        list(page, day, kDays, {}, QRect(404, y, 48, 26));
        label(page, QStringLiteral("日"), QRect(454, y, 16, 26));
        list(page, hour, kHours, {}, QRect(472, y, 48, 26));
        label(page, QStringLiteral("时"), QRect(522, y, 16, 26));
        edit(page, minute, QString(), QRect(540, y, 36, 26))->setAlignment(Qt::AlignCenter);
        label(page, QStringLiteral("分"), QRect(578, y, 16, 26));
        label(page, QStringLiteral("父属"), QRect(606, y, 30, 26));
        list(page, father, kAnimals, {}, QRect(638, y, 50, 26));
        label(page, QStringLiteral("母属"), QRect(698, y, 30, 26));
        list(page, mother, kAnimals, {}, QRect(730, y, 50, 26));
    };
    // The groom's row is at y 10 and the bride's at y 44; the wedding row follows at y 78 with the
    // same column positions, so the three rows line up.
    personRow(QStringLiteral("新郎"), 10, "编辑框6", "合婚男公农历1", "年", "月", "日", "时", "分", "男父属相",
              "男母属相");
    personRow(QStringLiteral("新娘"), 44, "编辑框7", "合婚男公农历2", "年1", "月1", "日1", "时1", "分1", "女父属相",
              "女母属相");

    label(page, QStringLiteral("婚期"), QRect(10, 78, 40, 26))->setProperty("rowTitle", true);
    list(page, "合婚男公农历3", kKinds, kKinds[0], QRect(140, 78, 104, 26));
    // The wedding lists start at 2004-3-23; setWeddingDate and showFirstStartDates replace this
    // choice when they are called.
    list(page, "结婚年", kYears, QStringLiteral("2004"), QRect(252, 78, 64, 26));
    label(page, QStringLiteral("年"), QRect(318, 78, 16, 26));
    list(page, "结婚月", kMonths, QStringLiteral("3"), QRect(336, 78, 48, 26));
    label(page, QStringLiteral("月"), QRect(386, 78, 16, 26));
    list(page, "结婚日", kDays, QStringLiteral("23"), QRect(404, 78, 48, 26));
    label(page, QStringLiteral("日"), QRect(454, 78, 16, 26));
    m_detailedButton = commandButton(page, "超级按钮3", QStringLiteral("详细分析"), QRect(560, 76, 106, 30));
    QPushButton* quickButton = commandButton(page, "超级按钮11", QStringLiteral("快速分析"), QRect(674, 76, 106, 30));
    QPushButton* reportButton = commandButton(page, "查看报告按钮", QStringLiteral("查看报告"), QRect(474, 76, 80, 30));
    m_detailedButton->setToolTip(QStringLiteral("按全部39项择吉规则分析所选婚期（回车键）"));
    quickButton->setToolTip(QStringLiteral("按主要的15项择吉规则快速分析，支持农历输入"));
    reportButton->setToolTip(QStringLiteral("在“择吉常识”页打开上一次分析的完整文字报告"));

    // Look up a control of this page by object name; the page keeps pointers only to the controls
    // it reads or changes itself.
    const auto find = [page](const char* name) { return named<QComboBox>(page, name); };
    const auto findEdit = [page](const char* name) { return named<QLineEdit>(page, name); };
    // The births are read by the form's reader (coupleOnPage); the page keeps only the controls it reads itself.
    m_groomName = findEdit("编辑框6");
    m_brideName = findEdit("编辑框7");
    m_weddingKind = find("合婚男公农历3");
    m_weddingYear = find("结婚年");
    m_weddingMonth = find("结婚月");
    m_weddingDay = find("结婚日");
    // Each month list is tied to the kind and year lists of its own row, one call per row
    // including the wedding row.
    followLunarYear(find("月"), find("合婚男公农历1"), find("年"));
    followLunarYear(find("月1"), find("合婚男公农历2"), find("年1"));
    followLunarYear(m_weddingMonth, m_weddingKind, m_weddingYear);

    // First values of the form.
    const std::pair<const char*, const char*> firstValues[] = {
        {"年", "1990"}, {"月", "4"},  {"日", "5"},        {"时", "10"},       {"年1", "1980"},    {"月1", "6"},
        {"日1", "14"},  {"时1", "3"}, {"男父属相", "龙"}, {"男母属相", "蛇"}, {"女父属相", "狗"}, {"女母属相", "猴"}};
    // The groom's parents' animals may be unknown: with 不详 the rules that read them are not judged.
    for (const char* parent : {"男父属相", "男母属相"}) {
        // 不详 is appended only to the groom's parents' lists, after the twelve animals; the bride's
        // parents' lists have no such choice.
        find(parent)->addItem(qtText(analysis::kUnknownAnimal));
        find(parent)->setToolTip(QStringLiteral("不知道时选“不详”，与之相关的两项（天罡、河魁）就不评判，也不扣分"));
    }
    // This runs after 不详 is added, so a first value could name any item the lists hold;
    // setCurrentText selects the item whose text matches.
    for (const auto& [name, value] : firstValues)
        find(name)->setCurrentText(QString::fromUtf8(value));
    // The minutes are free text boxes rather than lists; a limit of two characters keeps the
    // entries within two digits.
    findEdit("分")->setText(QStringLiteral("16"));
    findEdit("分1")->setText(QStringLiteral("19"));
    for (const char* minute : {"分", "分1"})
        findEdit(minute)->setMaxLength(2);

    // The birthplaces of true solar time, under the entries.
    label(page, QStringLiteral("出生地（真太阳时）：新郎"), QRect(10, 110, 160, 24));
    // The label beside these lists says that an empty birthplace means Beijing time.
    m_groomPlace = placeList(page, "新郎出生地", QRect(172, 110, 110, 24));
    label(page, QStringLiteral("新娘"), QRect(294, 110, 30, 24));
    m_bridePlace = placeList(page, "新娘出生地", QRect(326, 110, 110, 24));
    m_analysisClockTime = clockTimeBox(page, "夏令时选择框1", QRect(448, 110, 150, 24));
    label(page, QStringLiteral("出生地留空按北京时间"), QRect(604, 110, 186, 24))->setProperty("hint", true);

    // The header shows the analysis result's header line, and stays empty until the first
    // successful run.
    m_header = label(page, QString(), QRect(10, 140, 780, 20), "透明标签3");
    m_header->setProperty("header", true);

    // The findings table; its column headers come from analysis::kFindingsColumns, and runAnalysis
    // fills six texts per row in that order.
    m_findings = listView(page, "超级列表框1", QRect(6, 162, 788, 180));
    m_findings->setIconSize(QSize(26, 26));
    setColumns(m_findings, analysis::kFindingsColumns);

    // The intro box takes the table's exact geometry, so it covers the table until the first
    // successful analysis hides it for good.
    m_intro = new QGroupBox(page);
    m_intro->setObjectName(QStringLiteral("分组框8"));
    m_intro->setGeometry(m_findings->geometry());
    {
        auto* art = new QLabel(m_intro);
        art->setGeometry(32, 10, 216, 189);
        art->setPixmap(picture(QStringLiteral("intro.svg"), QSize(216, 189), devicePixelRatioF()));
        auto* welcome = label(m_intro, QStringLiteral("欢迎使用喜辰通"), QRect(290, 12, 470, 30));
        welcome->setProperty("welcome", true);
        auto* steps =
            label(m_intro,
                  QStringLiteral("① 填写新郎、新娘的出生日期与时辰，以及男方父母的属相；\n"
                                 "② 选择拟定的结婚日期（年、月、日）；\n"
                                 "③ 点击“详细分析”（39项规则）或“快速分析”（15项规则）。\n"
                                 "各项择吉规则的结论会列在这里，双击一行可看它的含义与化解方法；"
                                 "“查看报告”打开完整的文字报告。想从一段时间里挑出好日子，请用“挑选吉日”页。"),
                  QRect(290, 48, 480, 150));
        steps->setWordWrap(true);
        steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        steps->setProperty("intro", true);
    }

    // The advice under the table: the car and bed line of the quick analysis (shown once a quick
    // analysis has run) above the summary, which reads as three lines after a detailed analysis.
    auto* adviceArea = new QWidget(page);
    // The advice area stacks m_advice2 above m_advice in a layout with no margins or spacing;
    // m_advice2 starts hidden and runAnalysis shows it only when the result carries a second
    // advice line.
    adviceArea->setObjectName(QStringLiteral("提要区"));
    adviceArea->setGeometry(10, 344, 780, 80);
    auto* adviceLines = new QVBoxLayout(adviceArea);
    adviceLines->setContentsMargins(0, 0, 0, 0);
    adviceLines->setSpacing(0);
    m_advice2 = label(adviceArea, QString(), QRect(), "透明标签19");
    m_advice2->setProperty("advice", true);
    m_advice2->setWordWrap(true);
    m_advice2->hide();
    m_advice = label(adviceArea,
                     QStringLiteral("填好基本信息后，点击“详细分析”或“快速分析”，程序会对你选择的婚期进行综合分析。"
                                    "快速分析 15 项结婚择吉规则，详细分析 39 项结婚择吉规则。"),
                     QRect(), "透明标签14");
    m_advice->setWordWrap(true);
    m_advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_advice->setProperty("advice", true);
    adviceLines->addWidget(m_advice2);
    adviceLines->addWidget(m_advice);
    adviceLines->addStretch();
    // The notice starts at y 138 with zero height; the header, the table with the intro, and the
    // advice area are handed to it in three groups through moveWhenShown, shrinkWhenShown and
    // setResults.
    m_analysisNotice = std::make_unique<PageNotice>(page, "提示标签1", "旧结果标签1", QRect(10, 138, 780, 0));
    m_analysisNotice->moveWhenShown({m_header});
    m_analysisNotice->shrinkWhenShown({m_findings, m_intro});
    m_analysisNotice->setResults({m_header, m_findings, adviceArea});
    m_remedyPanel = new RemedyPanel(page);
    // The export buttons read the same report source as reportSource(), placed at the lower right
    // below the advice.
    exportButtons(page, reportSource(), 22)->setGeometry(QRect(454, 420, 340, 22));
    // The almanac's page of the analysed day opens beside the window.
    m_almanacPanel = new AlmanacPanel(this);
    // The button stays hidden until an analysis finds its wedding day in the almanac; runAnalysis
    // sets its visibility from showDay's result.
    m_almanacButton = new QPushButton(QStringLiteral("黄历…"), page);
    m_almanacButton->setObjectName(QStringLiteral("黄历按钮"));
    m_almanacButton->setGeometry(360, 420, 88, 22);
    m_almanacButton->setToolTip(QStringLiteral("这一天的黄历：宜忌及其缘由，两人的吉时"));
    m_almanacButton->hide();
    // Each click places the panel 8 pixels right of the main window frame's top-right corner, then
    // shows it and brings it to the front, so it reappears beside the window even after the window
    // has moved.
    connect(m_almanacButton, &QPushButton::clicked, this, [this] {
        m_almanacPanel->move(window()->frameGeometry().topRight() + QPoint(8, 0));
        m_almanacPanel->show();
        m_almanacPanel->raise();
    });

    // Both lunar date boxes share one hidden geometry; runAnalysis fills the wedding box every
    // time, and fills the birth box only when the result converted a lunar birth.
    m_weddingBox = new LunarDateEdit(page);
    m_weddingBox->setObjectName(QStringLiteral("农历日期框1"));
    m_weddingBox->setGeometry(560, 112, 230, 24);
    m_weddingBox->hide();
    m_analysisBirthBox = new LunarDateEdit(page);
    m_analysisBirthBox->setObjectName(QStringLiteral("农历日期框3"));
    m_analysisBirthBox->setGeometry(560, 112, 230, 24);
    m_analysisBirthBox->hide();

    connect(m_detailedButton, &QPushButton::clicked, this, &AnalysisPage::DetailedAnalysis);
    connect(quickButton, &QPushButton::clicked, this, &AnalysisPage::QuickAnalysis);
    connect(reportButton, &QPushButton::clicked, this, &AnalysisPage::reportAsked);
    // A double-click on a row opens the remedy panel for that row, the same as Enter on the
    // table's current row.
    connect(m_findings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) { ShowRemedy(row); });
    // The page filters focus events on the name boxes; eventFilter below implements the name
    // memory.
    m_groomName->installEventFilter(this);
    m_brideName->installEventFilter(this);
    for (QLineEdit* name : {m_groomName, m_brideName}) {
        // textEdited fires only on typing, while textChanged also fires when the filter restores a
        // name with setText, so listeners can tell user edits from restored text.
        connect(name, &QLineEdit::textEdited, this, &AnalysisPage::namesEdited);
        connect(name, &QLineEdit::textChanged, this, &AnalysisPage::namesChanged);
    }
}

AnalysisPage::~AnalysisPage() = default;

void AnalysisPage::DetailedAnalysis() {
    runAnalysis(false);
}

void AnalysisPage::QuickAnalysis() {
    runAnalysis(true);
}

// Resetting first matters because runAnalysis sets m_document only on success, so after a failed
// run no document from an earlier run is left behind.
const documents::Document* AnalysisPage::runDetailed(QString* error) {
    m_document.reset();
    runAnalysis(false);
    return freshDocument(document(), *m_analysisNotice, error);
}

const documents::Document* AnalysisPage::runQuick(QString* error) {
    m_document.reset();
    runAnalysis(true);
    return freshDocument(document(), *m_analysisNotice, error);
}

ReportSource AnalysisPage::reportSource() {
    return reportSourceOf(ReportPage::Analysis, this);
}

void AnalysisPage::showPlacesInScript() {
    showPlacesOf(m_groomPlace);
    showPlacesOf(m_bridePlace);
}

QStringList AnalysisPage::names() const {
    return {m_groomName->text(), m_brideName->text()};
}

calendar::Couple AnalysisPage::couple() const {
    return coupleOnPage(this);
}

// findText returns -1 for a value the list lacks, and setCurrentIndex(-1) then leaves that list
// with no choice, for example a year outside kYears.
void AnalysisPage::setWeddingDate(const calendar::Date& date) {
    m_weddingYear->setCurrentIndex(m_weddingYear->findText(QString::number(date.year)));
    m_weddingMonth->setCurrentIndex(m_weddingMonth->findText(QString::number(date.month)));
    m_weddingDay->setCurrentIndex(m_weddingDay->findText(QString::number(date.day)));
}

void AnalysisPage::showWeddingBoxDay(const calendar::Date& date) {
    m_weddingBox->setByDate(date.year, date.month, date.day);
}

// Picks today's year, month and day in the wedding lists; as in setWeddingDate, a value missing
// from a list leaves that list with no choice.
void AnalysisPage::showFirstStartDates(const calendar::Moment& now) {
    const auto choose = [](QComboBox* list, int n) { list->setCurrentIndex(list->findText(QString::number(n))); };
    choose(m_weddingYear, now.year);
    choose(m_weddingMonth, now.month);
    choose(m_weddingDay, now.day);
}

// Enter on the findings table with a current row opens that row's remedy; Enter anywhere else runs
// the detailed analysis.
void AnalysisPage::enter(QWidget* focus) {
    if (focus == m_findings && m_findings->currentItem())
        ShowRemedy(m_findings->currentItem());
    else
        DetailedAnalysis();
}

void AnalysisPage::focusCommand() {
    m_detailedButton->setFocus(Qt::OtherFocusReason);
}

// A focused name box was emptied on focus-in, so this puts the remembered name back when the box
// is still empty, for example before the names are read.
void AnalysisPage::keepNameBeingEdited(const QWidget* focus) {
    for (QLineEdit* name : {m_groomName, m_brideName})
        if (focus == name && name->text().isEmpty())
            name->setText(m_nameMemory);
}

bool AnalysisPage::eventFilter(QObject* watched, QEvent* event) {
    // Name boxes: gaining the focus moves the name into the memory; leaving the box empty puts it back.
    if (watched == m_groomName || watched == m_brideName) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Only focus changes are handled; every event still passes through to the base filter
        // below, so nothing is ever consumed.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or opening a menu is no move of the focus between controls.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            if (event->type() == QEvent::FocusIn) {
                // The memory holds one name, shared by both boxes. For example, focusing a box
                // that shows 张三 stores 张三 and empties the box; leaving it without typing restores
                // 张三, while typing 李四 keeps 李四.
                m_nameMemory = box->text();
                box->clear();
            } else if (box->text().isEmpty()) {
                box->setText(m_nameMemory);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// quick selects the 15-rule analysis and false selects the full 39-rule one; both share all of the
// display below.
void AnalysisPage::runAnalysis(bool quick) {
    analysis::AnalysisResult result;
    try {
        // Any calendar::InputError thrown while reading the couple, reading the wedding date or
        // running the analysis is caught below and becomes the result's error.
        const analysis::CoupleRequest request{couple(), readWeddingDay({text(m_weddingKind), text(m_weddingYear),
                                                                        text(m_weddingMonth), text(m_weddingDay)})};
        result = quick ? analysis::QuickAnalysis(request) : analysis::DetailedAnalysis(request);
    } catch (const calendar::InputError& e) {
        result.error = e.what();
    }
    // The remedy panel is hidden on every run, whether or not it succeeds, since it may show a row
    // from the earlier table.
    m_remedyPanel->hide();
    if (!result.ok()) {
        // On failure the notice shows the error and is told whether an earlier table still has
        // rows; the earlier results, m_document and the almanac button are left as they were.
        m_analysisNotice->show(shown(result.error), m_findings->topLevelItemCount() > 0);
        return;
    }
    // The callback reruns the same kind of analysis, quick or detailed, that produced these notes.
    showBirthNotes(*m_analysisNotice, result.solarLines, result.warnings, result.summerTime, m_analysisClockTime,
                   [this, quick] { runAnalysis(quick); });
    m_document = documents::analysisDocument(
        result, quick ? documents::AnalysisForm::Quick : documents::AnalysisForm::Detailed, m_clock());
    {
        // The open case's history gains the analysis: the day, how many rules are 吉, 凶 and 平.
        int good = 0, bad = 0;
        // Counts the findings for the history line. For example, 39 findings with 30 吉 and 6 凶
        // give 3 平, a count that covers both Even and NotJudged verdicts.
        for (const analysis::RuleFinding& finding : result.findings) {
            bad += finding.verdict == analysis::Verdict::Bad ? 1 : 0;
            good += finding.verdict == analysis::Verdict::Good ? 1 : 0;
        }
        const int plain = static_cast<int>(result.findings.size()) - good - bad;
        // The history entry holds the run's time, the wedding day and the count line, such as
        // 详细分析：吉 30、凶 6、平 3.
        emit analysed({casebook::HistoryKind::Analysis, calendar::isoText(m_clock()),
                       calendar::isoText(result.weddingDay),
                       (quick ? "快速分析：吉 " : "详细分析：吉 ") + std::to_string(good) + "、凶 " +
                           std::to_string(bad) + "、平 " + std::to_string(plain),
                       std::nullopt});
    }

    m_intro->hide();
    emit reportWritten(shown(result.report));
    m_header->setText(shown(result.header));

    // The table is rebuilt from scratch; the rows are built first and added in one call.
    m_findings->clear();
    const QIcon good = pictureIcon(QStringLiteral("row_good.svg"), QSize(26, 26));
    const QIcon bad = pictureIcon(QStringLiteral("row_bad.svg"), QSize(26, 26));
    QList<QTreeWidgetItem*> rows;
    for (const analysis::RuleFinding& finding : result.findings) {
        auto* row = new QTreeWidgetItem(QStringList{shown(finding.item), shown(finding.result), shown(finding.stars),
                                                    shown(analysis::verdictText(finding.verdict)),
                                                    shown(finding.remedy), shown(finding.explanation)});
        // Only Bad rows get the bad icon and the red verdict colour; Good, Even and NotJudged rows
        // all show the good icon and green.
        row->setIcon(0, finding.bad() ? bad : good);
        row->setForeground(2, palette::kGold.darker(140));
        row->setForeground(3, finding.bad() ? QColor(0xc0, 0x16, 0x1e) : QColor(0x2e, 0x7d, 0x32));
        row->setTextAlignment(3, Qt::AlignCenter);
        // ShowRemedy compares this stored value, so changing the shown verdict text does not
        // change which rows count as bad.
        row->setData(3, kVerdictRole, static_cast<int>(finding.verdict)); // the value behind the shown text
        // Each of the six columns gets its own text as a tooltip, so long remedies and
        // explanations can be read without widening the columns.
        for (int c = 0; c < 6; ++c)
            row->setToolTip(c, row->text(c));
        rows << row;
    }
    m_findings->addTopLevelItems(rows);
    // The result supplies the column widths after the rows are in, and the view is then reset to
    // its top-left corner.
    for (const analysis::ColumnWidth& width : result.columnWidths)
        m_findings->setColumnWidth(width.column, width.width);
    m_findings->scrollToTop();
    m_findings->horizontalScrollBar()->setValue(0);

    m_advice->setText(shown(result.advice).trimmed());
    // The car and bed line belongs to the quick analysis alone: one direction on screen at a time.
    m_advice2->setText(result.advice2 ? shown(*result.advice2).trimmed() : QString());
    // The label shows only when the result has a second advice line, so a detailed run after a
    // quick one hides the quick run's line.
    m_advice2->setVisible(result.advice2.has_value());
    const calendar::Date wedding = result.weddingBoxDate;
    m_weddingBox->setByDate(wedding.year, wedding.month, wedding.day);
    // Lunar births are converted in the analysis page's own box; the 生辰八字 page's box is the user's.
    if (result.birthBoxDate)
        m_analysisBirthBox->setByDate(result.birthBoxDate->year, result.birthBoxDate->month, result.birthBoxDate->day);
    // The almanac's page of the analysed day and the couple's ceremony hours, behind the 黄历 button.
    auto yearBranch = [](std::string_view yearPillar) -> std::optional<calendar::Branch> {
        // Year pillar text that CyclePair cannot parse gives nullopt, and the almanac then works
        // out the ceremony hours without that partner's branch.
        if (auto pair = calendar::CyclePair::fromText(yearPillar))
            return pair->branch();
        return std::nullopt;
    };
    // The button is shown only when the almanac has a page for the wedding day; the panel keeps
    // its earlier page when it has none.
    m_almanacButton->setVisible(m_almanacPanel->showDay(result.weddingDay, yearBranch(result.groomPillars.year),
                                                        yearBranch(result.bridePillars.year)));
}

// A null row does nothing; the verdict is read from kVerdictRole, and the panel gets the rule's
// name, the verdict text and the remedy text from columns 0, 3 and 4.
void AnalysisPage::ShowRemedy(QTreeWidgetItem* row) {
    if (!row)
        return;
    const bool bad = row->data(3, kVerdictRole).toInt() == static_cast<int>(analysis::Verdict::Bad);
    m_remedyPanel->open(row->text(0), bad, row->text(3), row->text(4));
}

namespace {

// The couple's births and the wedding date, as the settings file remembers them.
// clang-format off
constexpr FormKey kAnalysisKeys[] = {
    {"zh", "nanm", "编辑框6"},       {"zh", "nvm", "编辑框7"},
    {"zh", "xlgnl", "合婚男公农历1"}, {"zh", "xngnl", "合婚男公农历2"}, {"zh", "fxrgnl", "合婚男公农历3"},
    {"xn", "n", "年1"}, {"xn", "y", "月1"}, {"xn", "r", "日1"}, {"xn", "s", "时1"},
    {"xn", "nf", "女父属相"}, {"xn", "nm", "女母属相"},
    {"xl", "n", "年"}, {"xl", "y", "月"}, {"xl", "r", "日"}, {"xl", "s", "时"},
    {"xl", "nf", "男父属相"}, {"xl", "nm", "男母属相"}, // an animal, or 不详 (a value the first files never hold)
    {"xz", "n", "结婚年"}, {"xz", "y", "结婚月"}, {"xz", "r", "结婚日"},
    // The birthplaces of true solar time (empty: off).
    {"zt", "xl", "新郎出生地"}, {"zt", "xn", "新娘出生地"},
    // Added later: the minutes of the births, and the births read as a summer-time clock showed them (1: on).
    {"fz", "xl", "分", true}, {"fz", "xn", "分1", true},
    {"xlsj", "fx", "夏令时选择框1", true},
};
// clang-format on

} // namespace

// Each FormKey pairs a settings section and key with a control's object name; the table must
// follow any renaming of the controls in the constructor.
std::span<const FormKey> AnalysisPage::rememberedKeys() {
    return kAnalysisKeys;
}

} // namespace xichen::app
