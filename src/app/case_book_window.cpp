/*
 * Moves a couple between the program's pages and a persistent case book, and shows that book in a
 * window. The free helpers find controls by object name under a given window. They read the
 * analysis page's entries into a calendar::Couple, and write a couple back onto the analysis,
 * matching and birth-chart pages. CaseBookWindow lists the stored cases, filtered by its search
 * box. Its buttons add, save, open, remove and date a case, and every book call goes through
 * tryBook, so a failure becomes a red status line. The id in m_open marks the case that later
 * saves, day choices and record() calls write into.
 */
#include "app/case_book_window.h"

#include "analysis/records.h"
#include "app/form_entries.h"
#include "app/lunar_date_edit.h"
#include "calendar/birth_moment.h"
#include "calendar/input_error.h"
#include "casebook/case_book_path.h"
#include "matching/compatibility_report.h"

#include <QCheckBox>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xichen::app {
namespace {

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// The control may be anywhere under `window`. A combo box gives its current text and a line edit
// its text; a missing control, or one of any other type, gives an empty string.
QString controlText(const QWidget* window, const char* name) {
    const QWidget* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return {};
}

// An editable combo box takes any text. A fixed one selects the exact match, and with no match
// findText returns -1, which leaves the list with no current item. A missing control is ignored.
void setControlText(QWidget* window, const char* name, const QString& text) {
    QWidget* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->isEditable())
            list->setCurrentText(text);
        else
            list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    }
}

// The controls of one person's birth on a page, and the texts its calendar-kind list holds (the 合婚 page
// writes them with full-width brackets).
struct BirthControls {
    // The object names of one person's controls; `gregorian` and `lunar` are the two texts that
    // person's calendar-kind list shows.
    const char *name, *kind, *year, *month, *day, *hour, *minute, *place;
    std::string_view gregorian, lunar;
};
// The analysis page's two people use the analysis kind texts, while the 合婚 page's two people below
// use the matching texts.
constexpr BirthControls kAnalysisGroom{
    "编辑框6",           "合婚男公农历1", "年", "月", "日", "时", "分", "新郎出生地", analysis::kGregorianKind,
    analysis::kLunarKind};
constexpr BirthControls kAnalysisBride{
    "编辑框7",           "合婚男公农历2", "年1", "月1", "日1", "时1", "分1", "新娘出生地", analysis::kGregorianKind,
    analysis::kLunarKind};
constexpr BirthControls kMatchMan{
    "男方姓名",   "合婚男公农历",           "合婚男年",          "合婚男月", "合婚男日", "合婚男时", "合婚男分",
    "男方出生地", matching::kGregorianKind, matching::kLunarKind};
constexpr BirthControls kMatchWoman{
    "女方姓名",   "合婚女公农历",           "合婚女年",          "合婚女月", "合婚女日", "合婚女时", "合婚女分",
    "女方出生地", matching::kGregorianKind, matching::kLunarKind};

std::string text(const QWidget* window, const char* name) {
    return controlText(window, name).toStdString();
}

// The seven texts are handed over in the order kind, year, month, day, hour, minute, place.
BirthEntries birthEntries(const QWidget* window, const BirthControls& c) {
    return {text(window, c.kind), text(window, c.year),   text(window, c.month), text(window, c.day),
            text(window, c.hour), text(window, c.minute), text(window, c.place)};
}

// A birthplace as its entry holds it: the place's name, or the longitude as a number.
QString placeText(const std::optional<calendar::Birthplace>& place) {
    // No place gives an empty entry. A place with a name shows the name; otherwise the longitude
    // is written with up to 15 significant digits, so 116.4 becomes "116.4".
    if (!place)
        return {};
    if (!place->name.empty())
        return shown(place->name);
    return QString::number(place->longitude, 'g', 15);
}

void fillBirth(QWidget* window, const BirthControls& c, const calendar::Birth& b, const std::string& name) {
    setControlText(window, c.name, shown(name));
    // The kind text comes from this control set's own pair, so the 合婚 page receives its
    // full-width-bracket spelling.
    setControlText(window, c.kind, shown(std::string(b.kind == calendar::CalendarKind::Lunar ? c.lunar : c.gregorian)));
    setControlText(window, c.year, QString::number(b.year));
    // A leap month is prefixed with 闰, so the leap fourth month becomes "闰4".
    setControlText(window, c.month, (b.leapMonth ? QStringLiteral("闰") : QString()) + QString::number(b.month));
    setControlText(window, c.day, QString::number(b.day));
    setControlText(window, c.hour, QString::number(b.hour));
    setControlText(window, c.minute, QString::number(b.minute));
    setControlText(window, c.place, placeText(b.place));
}

// The status list's rows follow this array, and currentIndex picks a status from it. openSelected
// and chooseDay go the other way, choosing a row by the status's numeric value, which matches
// while the enum's values run 0, 1, 2 in this order.
constexpr casebook::CaseStatus kStatuses[] = {casebook::CaseStatus::Consulting, casebook::CaseStatus::DateChosen,
                                              casebook::CaseStatus::Married};

} // namespace

// The application directory is converted to the local 8-bit file-name encoding for the case book's
// path function, and the returned path is decoded back.
QString defaultCaseBookFile() {
    return QFile::decodeName(
        casebook::defaultCaseBookPath(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()).c_str());
}

// Reads only the analysis page's controls. A missing summer-time box counts as unchecked.
calendar::Couple coupleOnPage(const QWidget* window) {
    CoupleEntries entries;
    entries.groomName = text(window, kAnalysisGroom.name);
    entries.brideName = text(window, kAnalysisBride.name);
    entries.groom = birthEntries(window, kAnalysisGroom);
    entries.bride = birthEntries(window, kAnalysisBride);
    entries.fatherAnimal = text(window, "男父属相");
    entries.motherAnimal = text(window, "男母属相");
    const auto* clock = window->findChild<QCheckBox*>(QStringLiteral("夏令时选择框1"));
    entries.clockTime = clock && clock->isChecked();
    return readCouple(entries);
}

// The same couple goes to both the analysis page and the 合婚 page. A parent with no known branch
// gets the analysis's unknown-animal text.
void fillPages(QWidget* window, const calendar::Couple& couple) {
    fillBirth(window, kAnalysisGroom, couple.groom, couple.groomName);
    fillBirth(window, kAnalysisBride, couple.bride, couple.brideName);
    fillBirth(window, kMatchMan, couple.groom, couple.groomName);
    fillBirth(window, kMatchWoman, couple.bride, couple.brideName);
    const auto animal = [](const std::optional<calendar::Branch>& b) {
        return shown(std::string(b ? b->animal() : analysis::kUnknownAnimal));
    };
    setControlText(window, "男父属相", animal(couple.parents.father));
    setControlText(window, "男母属相", animal(couple.parents.mother));
    // The 生辰八字 page reads one person: the groom, by the Gregorian date of his birth.
    calendar::Birth groom = couple.groom;
    // The summer-time flag and birthplace are cleared before resolving, so the birth-chart box
    // receives the moment resolved without either.
    groom.clockTime = false;
    groom.place.reset();
    try {
        const calendar::Moment standard = calendar::resolveBirth(groom).standard;
        if (auto* box = window->findChild<LunarDateEdit*>(QStringLiteral("农历日期框2")))
            box->setDate(standard);
        // Hour and minute come from the birth as entered, not from the resolved moment.
        setControlText(window, "时2", QString::number(couple.groom.hour));
        setControlText(window, "分2", QString::number(couple.groom.minute));
        setControlText(window, "性别", QStringLiteral("男"));
        setControlText(window, "出生地", placeText(couple.groom.place));
    } catch (const calendar::InputError&) {
        // A birth the calendar cannot place leaves that page as it was; the analysis says why.
    }
    // All three summer-time boxes are set alike: checked if either person's birth was read as
    // clock time.
    for (const char* box : {"夏令时选择框1", "夏令时选择框2", "夏令时选择框3"})
        if (auto* clock = window->findChild<QCheckBox*>(QString::fromUtf8(box)))
            clock->setChecked(couple.groom.clockTime || couple.bride.clockTime);
}

// Builds the search row, case list, status/contact/notes row, buttons and status line, then opens
// the book.
CaseBookWindow::CaseBookWindow(const QString& path, Entries entries, QWidget* parent)
    : QWidget(parent, Qt::Window), m_path(path), m_entries(std::move(entries)) {
    setObjectName(QStringLiteral("案例簿窗口"));
    setWindowTitle(QStringLiteral("案例簿"));
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找："), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("案例查找框"));
    m_search->setPlaceholderText(QStringLiteral("姓名、出生日期、状态、联系方式、备注中的任何文字"));
    m_search->setClearButtonEnabled(true);
    searchRow->addWidget(m_search, 1);
    layout->addLayout(searchRow);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("案例列表"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("新郎"), QStringLiteral("新娘"),
                             QStringLiteral("新郎出生"), QStringLiteral("新娘出生"), QStringLiteral("状态"),
                             QStringLiteral("定日"), QStringLiteral("修改时间"), QStringLiteral("备注")});
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);

    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(new QLabel(QStringLiteral("状态："), this));
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("案例状态"));
    for (casebook::CaseStatus s : kStatuses)
        m_status->addItem(shown(std::string(casebook::statusText(s))));
    caseRow->addWidget(m_status);
    caseRow->addWidget(new QLabel(QStringLiteral("联系方式："), this));
    m_contact = new QLineEdit(this);
    m_contact->setObjectName(QStringLiteral("案例联系方式"));
    caseRow->addWidget(m_contact, 1);
    caseRow->addWidget(new QLabel(QStringLiteral("备注："), this));
    m_notes = new QLineEdit(this);
    m_notes->setObjectName(QStringLiteral("案例备注"));
    caseRow->addWidget(m_notes, 2);
    layout->addLayout(caseRow);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    auto* add = button("新建案例按钮", QStringLiteral("新建"), QStringLiteral("以吉日分析页现在的两人新建一个案例"));
    auto* save = button("保存案例按钮", QStringLiteral("保存当前"), QStringLiteral("把各页现在的两人存入打开的案例"));
    auto* open = button("打开案例按钮", QStringLiteral("打开"), QStringLiteral("把选中的案例填入各页"));
    auto* remove = button("删除案例按钮", QStringLiteral("删除"), QStringLiteral("选中的案例移入回收站，30 天后删除"));
    auto* choose =
        button("定日按钮", QStringLiteral("定为婚期"), QStringLiteral("把上一次分析的结婚日期记为打开案例的婚期"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("案例状态行"));
    m_statusLine->setWordWrap(true);
    layout->addWidget(m_statusLine);

    // Every keystroke in the search box re-lists the cases.
    connect(m_search, &QLineEdit::textChanged, this, &CaseBookWindow::refresh);
    connect(add, &QPushButton::clicked, this, &CaseBookWindow::addCase);
    connect(save, &QPushButton::clicked, this, &CaseBookWindow::saveCase);
    connect(open, &QPushButton::clicked, this, &CaseBookWindow::openSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CaseBookWindow::openSelected);
    connect(remove, &QPushButton::clicked, this, &CaseBookWindow::removeSelected);
    connect(choose, &QPushButton::clicked, this, &CaseBookWindow::chooseDay);

    // If the book cannot be opened, m_book stays null and the error stays on the status line;
    // every action then returns early. Old recycled cases are purged once, each time the window is
    // built, with the entries' clock.
    tryBook([this] {
        m_book = std::make_unique<casebook::CaseBook>(QFile::encodeName(m_path).toStdString());
        m_book->purge(m_entries.now());
    });
    refresh();
}

CaseBookWindow::~CaseBookWindow() = default;

QString CaseBookWindow::status() const {
    return m_statusLine->text();
}

void CaseBookWindow::say(const QString& text, bool problem) {
    m_statusLine->setText(text);
    m_statusLine->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

// Runs an action on the book; a refusal of the book or of the entries goes to the status line.
bool CaseBookWindow::tryBook(const std::function<void()>& action) {
    // Returns false after either kind of error. Exceptions of any other type propagate to the
    // caller.
    try {
        action();
        return true;
    } catch (const casebook::CaseBookError& e) {
        say(QString::fromUtf8(e.what()), true);
    } catch (const calendar::InputError& e) {
        say(QString::fromUtf8(e.what()), true);
    }
    return false;
}

void CaseBookWindow::refresh() {
    // The list is cleared first, so a missing book or a refused search leaves it empty rather than
    // stale.
    m_list->clear();
    if (!m_book)
        return;
    std::vector<casebook::CaseSummary> cases;
    if (!tryBook([&] { cases = m_book->list(m_search->text().toStdString()); }))
        return;
    QList<QTreeWidgetItem*> items;
    for (const casebook::CaseSummary& c : cases) {
        auto* item = new QTreeWidgetItem(
            {QString::number(c.id), shown(c.groomName), shown(c.brideName), shown(c.groomBirth), shown(c.brideBirth),
             shown(std::string(casebook::statusText(c.status))), shown(c.chosenDay), shown(c.updated),
             shown(c.notes).replace(QLatin1Char('\n'), QLatin1Char(' '))});
        // The id is kept in column 0's user data, so selected() does not need to parse the row's
        // text.
        item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(c.id));
        // The open case's row is shown in bold.
        if (m_open && *m_open == c.id)
            for (int column = 0; column < item->columnCount(); ++column) {
                QFont font = item->font(column);
                font.setBold(true);
                item->setFont(column, font);
            }
        items << item;
    }
    m_list->addTopLevelItems(items);
    // The last column stretches to fill the width, so only the columns before it are fitted to
    // their contents.
    for (int column = 0; column < m_list->columnCount() - 1; ++column)
        m_list->resizeColumnToContents(column);
}

std::optional<std::int64_t> CaseBookWindow::selected() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(0, Qt::UserRole).toLongLong();
}

void CaseBookWindow::addCase() {
    if (!m_book)
        return;
    tryBook([this] {
        casebook::Case c;
        c.couple = m_entries.read();
        c.notes = m_notes->text().toStdString();
        c.contact = m_contact->text().toStdString();
        // std::max guards against index -1 (an empty list), which falls back to the first status.
        c.status = kStatuses[std::max(0, m_status->currentIndex())];
        // The new case becomes the open one, so later analyses and record() calls go to its
        // history.
        m_open = m_book->add(c, m_entries.now());
        say(QStringLiteral("已新建案例 %1；此后的分析与挑选记入它的历史。").arg(*m_open));
    });
    refresh();
}

void CaseBookWindow::saveCase() {
    if (!m_book)
        return;
    if (!m_open) {
        say(QStringLiteral("还没有打开的案例：先打开一个，或用“新建”。"), true);
        return;
    }
    tryBook([this] {
        // The stored case is read again so its history and id are kept; only the couple, notes,
        // contact and status are replaced. A case deleted meanwhile is reported as an error.
        std::optional<casebook::Case> c = m_book->find(*m_open);
        if (!c)
            throw casebook::CaseBookError("案例 " + std::to_string(*m_open) + " 已不在案例簿中");
        c->couple = m_entries.read();
        c->notes = m_notes->text().toStdString();
        c->contact = m_contact->text().toStdString();
        c->status = kStatuses[std::max(0, m_status->currentIndex())];
        m_book->save(*c, m_entries.now());
        say(QStringLiteral("案例 %1 已保存。").arg(*m_open));
    });
    refresh();
}

void CaseBookWindow::openSelected() {
    const std::optional<std::int64_t> id = selected();
    if (!m_book || !id)
        return;
    tryBook([this, id] {
        const std::optional<casebook::Case> c = m_book->find(*id);
        if (!c)
            throw casebook::CaseBookError("案例 " + std::to_string(*id) + " 已不在案例簿中");
        // The pages are filled before m_open changes, so a refused fill leaves the previously open
        // case in place.
        m_entries.fill(c->couple);
        m_open = c->id;
        m_notes->setText(shown(c->notes));
        m_contact->setText(shown(c->contact));
        m_status->setCurrentIndex(static_cast<int>(c->status));
        say(QStringLiteral("已打开案例 %1：两人已填入各页，共 %2 条历史。")
                .arg(*m_open)
                .arg(static_cast<int>(c->history.size())));
    });
    refresh();
}

void CaseBookWindow::removeSelected() {
    const std::optional<std::int64_t> id = selected();
    if (!m_book || !id)
        return;
    // The confirmation names the couple from the row's groom and bride columns.
    const QString who = m_list->currentItem()->text(1) + QStringLiteral("、") + m_list->currentItem()->text(2);
    if (QMessageBox::question(this, QStringLiteral("删除案例"),
                              QStringLiteral("把案例 %1（%2）移入回收站？\n回收站中的案例保留 %3 天。")
                                  .arg(*id)
                                  .arg(who)
                                  .arg(casebook::CaseBook::kRecycleDays)) != QMessageBox::Yes)
        return;
    // The open case is forgotten only when the removal succeeded.
    if (tryBook([this, id] { m_book->remove(*id, m_entries.now()); })) {
        if (m_open == id)
            m_open.reset();
        say(QStringLiteral("案例 %1 已移入回收站（保留 %2 天）。").arg(*id).arg(casebook::CaseBook::kRecycleDays));
    }
    refresh();
}

void CaseBookWindow::chooseDay() {
    if (!m_book)
        return;
    if (!m_open) {
        say(QStringLiteral("还没有打开的案例。"), true);
        return;
    }
    // The wedding day comes from the last analysis run, so a day can be chosen only after one.
    const std::optional<casebook::HistoryEntry> analysis = m_entries.lastAnalysis();
    if (!analysis) {
        say(QStringLiteral("先在吉日分析页分析要定的日子。"), true);
        return;
    }
    if (tryBook([this, &analysis] { m_book->chooseDay(*m_open, *analysis, m_entries.now()); })) {
        // The status list follows the status now stored in the book, so a later save keeps it.
        m_status->setCurrentIndex(static_cast<int>(casebook::CaseStatus::DateChosen));
        say(QStringLiteral("案例 %1 定于 %2。").arg(*m_open).arg(shown(analysis->subject)));
    }
    refresh();
}

void CaseBookWindow::record(const casebook::HistoryEntry& entry) {
    // Entries arriving while no case is open, or with no book, are dropped, and the list is
    // refreshed only after a successful write.
    if (!m_book || !m_open)
        return;
    if (tryBook([this, &entry] { m_book->addHistory(*m_open, entry, m_entries.now()); }))
        refresh();
}

} // namespace xichen::app
