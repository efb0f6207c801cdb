/*
 * Builds the 八字合婚 page and runs its one command. One group box holds two rows built the same way
 * (man, then woman), a birthplace column and the button. Below it sit the report box, the export
 * buttons, a notice and a hidden lunar date box. CompatibilityReport reads both rows into one
 * request and asks the core. An input error or a refusal is shown on the notice and the old report
 * is kept. A success stores a document, fills the report box and sets the hidden box to the
 * returned date. rememberedKeys gives the settings file this page's entries.
 */
#include "app/match_page.h"

#include "app/form_controls.h"
#include "app/form_entries.h"
#include "app/lunar_date_edit.h"
#include "app/page_notice.h"
#include "calendar/birth_moment.h"
#include "calendar/input_error.h"
#include "documents/builders.h"
#include "matching/compatibility_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace xichen::app {
using namespace form;

MatchPage::MatchPage(Clock clock, QWidget* parent) : QWidget(parent), m_clock(std::move(clock)) {
    QWidget* page = this;
    auto* group = new QGroupBox(QStringLiteral("合婚资料"), page);
    group->setObjectName(QStringLiteral("分组框2"));
    group->setGeometry(6, 4, 788, 100);
    // Lays out one person's row at height `y`, with every control at a fixed x. The two calls put
    // the rows 36 pixels apart (26 and 62), so their columns line up. The year list always starts
    // at 1980 and the minute box at 26; every other first value comes from the arguments.
    const auto personRow = [group](const QString& who, int y, const char* nameBox, const QString& firstName,
                                   const char* kind, const char* year, const char* month, const QString& firstMonth,
                                   const char* day, const QString& firstDay, const char* hour, const QString& firstHour,
                                   const char* minute) {
        label(group, who, QRect(12, y, 40, 26))->setProperty("rowTitle", true);
        edit(group, nameBox, firstName, QRect(52, y, 84, 26));
        list(group, kind, kWideKinds, kWideKinds[0], QRect(142, y, 118, 26));
        list(group, year, kYears, QStringLiteral("1980"), QRect(268, y, 64, 26));
        label(group, QStringLiteral("年"), QRect(334, y, 16, 26));
        list(group, month, kMonths, firstMonth, QRect(352, y, 48, 26));
        label(group, QStringLiteral("月"), QRect(402, y, 16, 26));
        list(group, day, kDays, firstDay, QRect(420, y, 48, 26));
        label(group, QStringLiteral("日"), QRect(470, y, 16, 26));
        list(group, hour, kHours, firstHour, QRect(488, y, 48, 26));
        label(group, QStringLiteral("时"), QRect(538, y, 16, 26));
        edit(group, minute, QStringLiteral("26"), QRect(556, y, 36, 26))->setAlignment(Qt::AlignCenter);
        label(group, QStringLiteral("分"), QRect(594, y, 16, 26));
    };
    personRow(QStringLiteral("男方"), 26, "男方姓名", QStringLiteral("帅哥"), "合婚男公农历", "合婚男年", "合婚男月",
              QStringLiteral("4"), "合婚男日", QStringLiteral("5"), "合婚男时", QStringLiteral("10"), "合婚男分");
    personRow(QStringLiteral("女方"), 62, "女方姓名", QStringLiteral("美女"), "合婚女公农历", "合婚女年", "合婚女月",
              QStringLiteral("6"), "合婚女日", QStringLiteral("14"), "合婚女时", QStringLiteral("4"), "合婚女分");
    // Header for the birthplace column, in the 20 pixels above the man's row, so both birthplace
    // lists sit beside their person's row.
    label(group, QStringLiteral("出生地"), QRect(616, 6, 82, 20))->setAlignment(Qt::AlignCenter);
    m_manPlace = placeList(group, "男方出生地", QRect(616, 26, 82, 26));
    m_womanPlace = placeList(group, "女方出生地", QRect(616, 62, 82, 26));
    QPushButton* matchButton = commandButton(group, "超级按钮6", QStringLiteral("开始合婚"), QRect(704, 42, 78, 32));

    // personRow does not return the controls it makes, so they are found again by objectName. The
    // names below must match the ones passed to personRow.
    const auto find = [group](const char* name) { return named<QComboBox>(group, name); };
    const auto findEdit = [group](const char* name) { return named<QLineEdit>(group, name); };
    m_manName = findEdit("男方姓名");
    m_womanName = findEdit("女方姓名");
    m_manKind = find("合婚男公农历");
    m_womanKind = find("合婚女公农历");
    m_manYear = find("合婚男年");
    m_manMonth = find("合婚男月");
    m_manDay = find("合婚男日");
    m_manHour = find("合婚男时");
    m_manMinute = findEdit("合婚男分");
    m_womanYear = find("合婚女年");
    m_womanMonth = find("合婚女月");
    m_womanDay = find("合婚女日");
    m_womanHour = find("合婚女时");
    m_womanMinute = findEdit("合婚女分");
    followLunarYear(m_manMonth, m_manKind, m_manYear);
    followLunarYear(m_womanMonth, m_womanKind, m_womanYear);

    m_matchClockTime = clockTimeBox(page, "夏令时选择框2", QRect(10, 417, 160, 24));
    m_matchReport = reportBox(page, "八字编辑框2", QRect(6, 110, 788, 304));
    exportButtons(page, reportSource(), 22)->setGeometry(QRect(534, 418, 260, 22));
    useColumnFont(m_matchReport);
    m_matchingNotice = std::make_unique<PageNotice>(page, "提示标签3", "旧结果标签3", QRect(10, 108, 780, 0));
    m_matchingNotice->shrinkWhenShown({m_matchReport});
    m_matchingNotice->setResults({m_matchReport});
    // Stays hidden; only CompatibilityReport writes to it, from the result's boxDate.
    m_matchBirthBox = new LunarDateEdit(page);
    m_matchBirthBox->setObjectName(QStringLiteral("农历日期框4"));
    m_matchBirthBox->hide();
    // Each name edit reports its changes through the page's namesChanged signal.
    connect(matchButton, &QPushButton::clicked, this, &MatchPage::CompatibilityReport);
    for (QLineEdit* name : {m_manName, m_womanName})
        connect(name, &QLineEdit::textChanged, this, &MatchPage::namesChanged);
}

MatchPage::~MatchPage() = default;

ReportSource MatchPage::reportSource() {
    return reportSourceOf(ReportPage::Match, this);
}

void MatchPage::showPlacesInScript() {
    showPlacesOf(m_manPlace);
    showPlacesOf(m_womanPlace);
}

QStringList MatchPage::names() const {
    return {m_manName->text(), m_womanName->text()};
}

// The stored document is cleared first. When the core refuses the entries, document() is then
// nullptr instead of the previous report's document.
const documents::Document* MatchPage::run(QString* error) {
    m_document.reset();
    CompatibilityReport();
    return freshDocument(document(), *m_matchingNotice, error);
}

void MatchPage::CompatibilityReport() {
    // The summer-time box is read once and passed to both partners, so both births are read under
    // the same choice.
    const bool clockTime = m_matchClockTime->isChecked();
    matching::CompatibilityRequest request;
    try {
        // readPartner throws InputError on a bad entry. The man is read first, so a bad man's row
        // stops the command before the woman's row is read.
        request.man = readPartner("男方", text(m_manName),
                                  {text(m_manKind), text(m_manYear), text(m_manMonth), text(m_manDay), text(m_manHour),
                                   text(m_manMinute), text(m_manPlace)},
                                  clockTime);
        request.woman = readPartner("女方", text(m_womanName),
                                    {text(m_womanKind), text(m_womanYear), text(m_womanMonth), text(m_womanDay),
                                     text(m_womanHour), text(m_womanMinute), text(m_womanPlace)},
                                    clockTime);
    } catch (const calendar::InputError& e) {
        // The second argument is true when the box still holds an earlier report, which the notice
        // can then mark as the previous one.
        m_matchingNotice->show(shown(e.what()), !m_matchReport->toPlainText().isEmpty());
        return;
    }
    // The moment is taken only after both births were read; the core uses it for the luck pillars.
    request.now = m_clock();
    const matching::CompatibilityResult result = matching::CompatibilityReport(request);
    if (!result.ok()) {
        m_matchingNotice->show(shown(result.error), !m_matchReport->toPlainText().isEmpty());
        return;
    }
    // The callback reruns this same command, so the notes can redo the report.
    showBirthNotes(*m_matchingNotice, result.solarLines, result.warnings, result.summerTime, m_matchClockTime,
                   [this] { CompatibilityReport(); });
    // The document is built from the same request and result as the text shown, so an export
    // matches the report box.
    m_document = documents::matchDocument(request, result);
    m_matchReport->setPlainText(shown(result.report));
    // The page converts in its own box; the 生辰八字 page's box is the user's.
    if (result.boxDate)
        m_matchBirthBox->setByDate(result.boxDate->year, result.boxDate->month, result.boxDate->day);
}

namespace {

// Both people of the 合婚 page, their births and birthplaces, and the summer-time box: keys added after the
// first files.
// clang-format off
constexpr FormKey kMatchKeys[] = {
    {"hh", "nanm", "男方姓名", true}, {"hh", "nangnl", "合婚男公农历", true},
    {"hh", "nann", "合婚男年", true}, {"hh", "nany", "合婚男月", true}, {"hh", "nanr", "合婚男日", true},
    {"hh", "nans", "合婚男时", true}, {"hh", "nanf", "合婚男分", true}, {"hh", "nancsd", "男方出生地", true},
    {"hh", "nvm", "女方姓名", true}, {"hh", "nvgnl", "合婚女公农历", true},
    {"hh", "nvn", "合婚女年", true}, {"hh", "nvy", "合婚女月", true}, {"hh", "nvr", "合婚女日", true},
    {"hh", "nvs", "合婚女时", true}, {"hh", "nvf", "合婚女分", true}, {"hh", "nvcsd", "女方出生地", true},
    {"xlsj", "hh", "夏令时选择框2", true},
};
// clang-format on

} // namespace

// The static table: every birth entry in section "hh", and the summer-time box under section
// "xlsj" with key "hh". The settings file reads and writes the entries in this order.
std::span<const FormKey> MatchPage::rememberedKeys() {
    return kMatchKeys;
}

} // namespace xichen::app
