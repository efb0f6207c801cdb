/*
 * A tool window that shows the almanac's page for one day. The constructor builds the widgets once
 * and never rebuilds them. showDay fills them from almanac::dayPage and almanac::luckyHours for a
 * date and the partners' year branches. Each 宜 and 忌 item keeps its joined reasons in
 * Qt::UserRole, so the currentItemChanged handler can put the clicked item's reasons in the reason
 * label, and reason() reads that label back.
 */
#include "app/almanac_panel.h"
#include "app/qt_text.h"

#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <tuple>

namespace xichen::app {
namespace {

// Converts each part with qtText and joins the results with the separator; an empty vector gives
// an empty string, so an item with no reasons gets an empty tooltip.
template <typename Text> QString joined(const std::vector<Text>& parts, const QString& separator) {
    QStringList out;
    for (const auto& part : parts)
        out << qtText(part);
    return out.join(separator);
}

// The "header" property is the only thing that sets these captions apart from the other labels;
// they are parented to the panel, so Qt deletes them with it.
QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setProperty("header", true);
    return l;
}

} // namespace

// Qt::Tool makes this a separate tool window owned by the given widget rather than a child drawn
// inside it; the analysis page moves it beside the main window before showing it.
AlmanacPanel::AlmanacPanel(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("黄历窗"));
    setWindowTitle(QStringLiteral("黄历"));
    resize(380, 640);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setProperty("welcome", true);
    m_facts = new QLabel(this);
    m_facts->setWordWrap(true);
    m_facts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_yi = new QListWidget(this);
    m_ji = new QListWidget(this);
    // Both lists flow left to right and wrap, so short acts sit side by side in rows; the height
    // cap keeps a long 宜 or 忌 list from pushing the hours and note off the window.
    for (QListWidget* list : {m_yi, m_ji}) {
        list->setFlow(QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setSpacing(2);
        list->setMaximumHeight(96);
    }
    m_yi->setObjectName(QStringLiteral("黄历宜"));
    m_ji->setObjectName(QStringLiteral("黄历忌"));
    m_reason = new QLabel(QStringLiteral("点一项宜或忌，看它的缘由。"), this);
    m_reason->setWordWrap(true);
    m_reason->setMinimumHeight(40);
    m_hours = new QListWidget(this);
    m_hours->setObjectName(QStringLiteral("吉时"));
    m_hours->setMaximumHeight(130);
    m_hours->setWordWrap(true);
    m_hours->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The month note is fixed text from the almanac, set once here; showDay never changes it.
    m_note = new QLabel(qtText(almanac::kMonthNote), this);
    m_note->setWordWrap(true);
    m_note->setProperty("hint", true);
    layout->addWidget(m_title);
    layout->addWidget(m_facts);
    layout->addWidget(caption(this, QStringLiteral("宜")));
    layout->addWidget(m_yi);
    layout->addWidget(caption(this, QStringLiteral("忌")));
    layout->addWidget(m_ji);
    layout->addWidget(m_reason);
    layout->addWidget(caption(this, QStringLiteral("吉时（两人的）")));
    layout->addWidget(m_hours);
    layout->addWidget(m_note);
    layout->addStretch(1);
    for (QListWidget* list : {m_yi, m_ji})
        connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            // item is null when a list loses its current item, for example when showDay clears it,
            // so the label is left alone then; showDay resets the text itself.
            if (item)
                m_reason->setText(item->text() + QStringLiteral("：") + item->data(Qt::UserRole).toString());
        });
}

// When dayPage has no page for the date, nothing on the panel changes and false is returned; the
// analysis page uses that result to hide its 黄历 button.
bool AlmanacPanel::showDay(const calendar::Date& day, std::optional<calendar::Branch> groom,
                           std::optional<calendar::Branch> bride) {
    const std::optional<almanac::DayPage> page = almanac::dayPage(day);
    if (!page)
        return false;
    const almanac::DayPage& p = *page;
    // The title is the ISO date followed by the names of the day's pillar and the month's pillar.
    m_title->setText(QStringLiteral("%1 %2日 %3月")
                         .arg(qtText(calendar::isoText(p.date)), qtText(p.day.name()), qtText(p.month.name())));
    QStringList facts;
    facts << QStringLiteral("建除：%1日　值神：%2（%3）")
                 .arg(qtText(p.dutyName), qtText(p.dayGod),
                      p.dayGodYellow ? QStringLiteral("黄道") : QStringLiteral("黑道"));
    facts << QStringLiteral("冲%1（%2）煞%3　%4宿（%5）")
                 .arg(qtText(p.clash.animal()), qtText(p.clashPillar.name()), qtText(p.sha), qtText(p.mansionName),
                      p.mansionLucky ? QStringLiteral("吉") : QStringLiteral("凶"));
    facts << QStringLiteral("彭祖百忌：%1 %2").arg(qtText(p.pengzuStem), qtText(p.pengzuBranch));
    facts << QStringLiteral("喜神%1 福神%2 财神%3 阳贵%4 阴贵%5　胎神：%6")
                 .arg(qtText(p.directions.joy), qtText(p.directions.fortune), qtText(p.directions.wealth),
                      qtText(p.directions.yangNoble), qtText(p.directions.yinNoble), qtText(p.fetus));
    QStringList good, bad;
    for (const auto& g : p.goodGods)
        good << qtText(g.name);
    for (const auto& g : p.badGods)
        bad << qtText(g.name);
    facts << QStringLiteral("吉神宜趋：%1").arg(good.isEmpty() ? QStringLiteral("—") : good.join(QLatin1Char(' ')));
    facts << QStringLiteral("凶神宜忌：%1").arg(bad.isEmpty() ? QStringLiteral("—") : bad.join(QLatin1Char(' ')));
    facts << QStringLiteral("等第：%1%2")
                 .arg(qtText(almanac::gradeName(p.grade)),
                      p.gradeReason.empty() ? QString() : "（" + qtText(p.gradeReason) + "）");
    m_facts->setText(facts.join(QLatin1Char('\n')));
    // Each tuple pairs a list with a pointer to its verdicts and its text colour; the pointer
    // avoids copying the page's vectors into the initializer list.
    for (auto [list, verdicts, colour] :
         {std::tuple{m_yi, &p.yi, QColor(0xc0, 0x22, 0x2a)}, std::tuple{m_ji, &p.ji, QColor(Qt::black)}}) {
        list->clear();
        for (const almanac::ActVerdict& v : *verdicts) {
            auto* item = new QListWidgetItem(qtText(v.act), list);
            item->setForeground(colour);
            // The reasons are joined with 、 and kept in Qt::UserRole, which the click handler
            // reads, and the same text is also used as the tooltip.
            item->setData(Qt::UserRole, joined(v.why, QStringLiteral("、")));
            item->setToolTip(item->data(Qt::UserRole).toString());
        }
    }
    // The previous day's reason no longer belongs to any shown item, so the hint comes back on
    // every new page.
    m_reason->setText(QStringLiteral("点一项宜或忌，看它的缘由。"));
    m_hours->clear();
    // Either branch may be nullopt when the caller could not read that partner's year pillar;
    // luckyHours takes them as they are.
    const std::vector<almanac::LuckyHour> hours = almanac::luckyHours(p, groom, bride);
    for (const almanac::LuckyHour& h : hours)
        new QListWidgetItem(
            QStringLiteral("%1时 %2–%3　%4")
                .arg(qtText(h.branch.name()), qtText(h.from), qtText(h.to), joined(h.why, QStringLiteral("、"))),
            m_hours);
    // When there are no hours, one line says so, so the list is never blank after a successful
    // page.
    if (hours.empty())
        new QListWidgetItem(QStringLiteral("本日无合适的吉时"), m_hours);
    return true;
}

// Returns the label's current text, which is the hint until an item is clicked.
QString AlmanacPanel::reason() const {
    return m_reason->text();
}

} // namespace xichen::app
