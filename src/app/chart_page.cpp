/*
 * Builds the 生辰八字 page from fixed-position controls and turns its entries into a
 * chart::FourPillarReadingRequest when the button is pressed or run() is called. FourPillarReading
 * reads the date box, the three time lists, sex, the 用神 entry, birthplace and clock-time box, and
 * asks the core for a reading. On success it stores the document, shows the report and writes the
 * 用神 text and the box date back. A refused birthplace or reading goes to the PageNotice instead,
 * and the earlier report stays on screen. rememberedKeys supplies the table the settings file uses
 * for this page.
 */
#include "app/chart_page.h"

#include "app/form_controls.h"
#include "app/gap_caption.h"
#include "app/lunar_date_edit.h"
#include "app/page_notice.h"
#include "calendar/birth.h"
#include "calendar/birth_moment.h"
#include "calendar/input_error.h"
#include "chart/four_pillar_reading.h"
#include "documents/builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace xichen::app {
using namespace form;

// Every control gets an absolute geometry. The three time lists are given only their size here and
// are handed to the caption through setControls.
ChartPage::ChartPage(Clock clock, QWidget* parent) : QWidget(parent), m_clock(std::move(clock)) {
    QWidget* page = this;
    label(page, QStringLiteral("选择出生日期："), QRect(10, 10, 100, 26));
    m_birthBox = new LunarDateEdit(page);
    m_birthBox->setObjectName(QStringLiteral("农历日期框2"));
    m_birthBox->setGeometry(110, 10, 260, 26);
    // This date is shown until the user or a reading changes it.
    m_birthBox->setByDate(1980, 6, 14);

    auto* time = new GapCaption(QStringLiteral("选择时间：         时        分       秒"), page);
    time->setObjectName(QStringLiteral("时间标签"));
    time->setGeometry(392, 10, 300, 26);
    // Hours come from kHours and start at 9. Minutes and seconds share kMinutes and both start at
    // 30.
    m_chartHour = list(page, "时2", kHours, QStringLiteral("9"), QRect(0, 0, 48, 26));
    m_chartMinute = list(page, "分2", kMinutes, QStringLiteral("30"), QRect(0, 0, 48, 26));
    m_chartSecond = list(page, "秒1", kMinutes, QStringLiteral("30"), QRect(0, 0, 48, 26));
    time->setControls({m_chartHour, m_chartMinute, m_chartSecond});

    label(page, QStringLiteral("性别："), QRect(10, 46, 44, 26));
    m_sex =
        list(page, "性别", {QStringLiteral("男"), QStringLiteral("女")}, QStringLiteral("男"), QRect(54, 46, 52, 26));
    m_customUseful = new QCheckBox(QStringLiteral("定义用神"), page);
    m_customUseful->setObjectName(QStringLiteral("自定义用神选择框"));
    m_customUseful->setGeometry(130, 46, 86, 26);
    m_customUseful->setToolTip(QStringLiteral("勾选后，分析不改动右边框中您自己填写的用神"));
    m_useful = edit(page, "定义用神", QString(), QRect(216, 46, 64, 26));
    label(page, QStringLiteral("出生地："), QRect(300, 46, 58, 26));
    m_chartPlace = placeList(page, "出生地", QRect(358, 46, 110, 26));
    m_chartClockTime = clockTimeBox(page, "夏令时选择框3", QRect(480, 46, 160, 26));
    m_useful->setAlignment(Qt::AlignCenter);
    QPushButton* chartButton =
        commandButton(page, "超级按钮5", QStringLiteral("分析生辰八字"), QRect(664, 44, 126, 30));

    m_chartReport = reportBox(page, "八字编辑框3", QRect(6, 82, 788, 332));
    exportButtons(page, reportSource(), 22)->setGeometry(QRect(534, 418, 260, 22));
    useColumnFont(m_chartReport);
    // The notice starts with zero height. The report is registered both as the box to shrink when
    // the notice shows and as the result it refers to.
    m_chartNotice = std::make_unique<PageNotice>(page, "提示标签4", "旧结果标签4", QRect(10, 80, 780, 0));
    m_chartNotice->shrinkWhenShown({m_chartReport});
    m_chartNotice->setResults({m_chartReport});
    // The button runs the same reading that run() calls.
    connect(chartButton, &QPushButton::clicked, this, &ChartPage::FourPillarReading);
}

ChartPage::~ChartPage() = default;

ReportSource ChartPage::reportSource() {
    return reportSourceOf(ReportPage::Chart, this);
}

void ChartPage::showPlacesInScript() {
    showPlacesOf(m_chartPlace);
}

const documents::Document* ChartPage::run(QString* error) {
    // Clearing the document first means a refused reading leaves document() null, so freshDocument
    // can tell a new result from the previous one.
    m_document.reset();
    FourPillarReading();
    return freshDocument(document(), *m_chartNotice, error);
}

void ChartPage::FourPillarReading() {
    chart::FourPillarReadingRequest request;
    const calendar::Date day = m_birthBox->box().shownDay();
    // A list that holds no number gives no valid time, and the reading says so.
    const auto number = [](const QComboBox* list) {
        bool ok = false;
        const int n = list->currentText().toInt(&ok);
        // For example, "09" gives 9, and an empty list text gives -1.
        return ok ? n : -1;
    };
    calendar::Birth& birth = request.birth;
    birth.year = day.year;
    birth.month = day.month;
    birth.day = day.day;
    birth.hour = number(m_chartHour);
    birth.minute = number(m_chartMinute);
    birth.second = number(m_chartSecond);
    birth.clockTime = m_chartClockTime->isChecked();
    request.sex = chart::sexOfText(text(m_sex));
    request.customUseful = m_customUseful->isChecked();
    request.usefulText = text(m_useful);
    // The clock's moment is sent along so the reading knows the current time for the luck pillars.
    request.now = m_clock();
    try {
        // The birthplace is parsed before the core is called. An InputError stops here, and no
        // request reaches the reading.
        request.birth.place = calendar::birthplaceOf(calendar::birthplaceEntry(text(m_chartPlace)));
    } catch (const calendar::InputError& e) {
        // The second argument says whether an earlier report is still on screen, so the notice can
        // treat it as the previous result.
        m_chartNotice->show(shown(e.what()), !m_chartReport->toPlainText().isEmpty());
        return;
    }
    const chart::FourPillarReadingResult result = chart::FourPillarReading(request);
    // A refusal from the core is reported the same way as a bad birthplace, and the old document
    // and report are left untouched.
    if (!result.ok()) {
        m_chartNotice->show(shown(result.error), !m_chartReport->toPlainText().isEmpty());
        return;
    }
    // The solar line is passed as a one-element list only when it is non-empty. The lambda lets
    // the notice run the reading again.
    showBirthNotes(*m_chartNotice,
                   result.solarLine.empty() ? std::vector<std::string>{} : std::vector{result.solarLine},
                   result.warnings, result.summerTime, m_chartClockTime, [this] { FourPillarReading(); });
    // m_document is replaced only here, after the reading succeeded.
    m_document = documents::chartDocument(request, result);
    m_chartReport->setPlainText(shown(result.report));
    // If the result carries no 用神, the text the user typed stays as it was.
    if (result.useful)
        m_useful->setText(shown(*result.useful));
    // The date box is reset to the result's boxDate, so the date shown matches the one the reading
    // used.
    m_birthBox->setByDate(result.boxDate.year, result.boxDate.month, result.boxDate.day);
}

namespace {

// The birth of the 八字 page, its birthplace and (added later) its summer-time box.
// clang-format off
constexpr FormKey kChartKeys[] = {
    {"bz", "scbzrq", "农历日期框2"}, {"bz", "scbzsj", "时2"}, {"bz", "scbzfz", "分2"}, {"bz", "scbzxb", "性别"},
    {"zt", "bz", "出生地"},
    {"xlsj", "bz", "夏令时选择框3", true},
};
// clang-format on

} // namespace

// The table is a static array, so the returned span stays valid for the whole program. Each entry
// gives section, key and control name, in the order the page writes them.
std::span<const FormKey> ChartPage::rememberedKeys() {
    return kChartKeys;
}

} // namespace xichen::app
