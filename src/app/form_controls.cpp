#include "app/form_controls.h"

#include "app/page_notice.h"
#include "app/script_view.h"
#include "calendar/birth_moment.h"
#include "calendar/calendar_component.h"
#include "calendar/lunar_entry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace xichen::app::form {

namespace {

QStringList numbers(int first, int last) {
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

} // namespace

const QStringList kYears = numbers(calendar::kFirstDay.year, calendar::kLastDay.year);
const QStringList kMonths = numbers(1, 12);
const QStringList kDays = numbers(1, 31);
const QStringList kHours = numbers(0, 23);
const QStringList kMinutes = numbers(0, 59);
const QStringList kKinds{QStringLiteral("公历(阳历)"), QStringLiteral("农历(阴历)")};
const QStringList kWideKinds{QStringLiteral("公历（阳历）"), QStringLiteral("农历（阴历）")};
const QStringList kAnimals{QStringLiteral("鼠"), QStringLiteral("牛"), QStringLiteral("虎"), QStringLiteral("兔"),
                           QStringLiteral("龙"), QStringLiteral("蛇"), QStringLiteral("马"), QStringLiteral("羊"),
                           QStringLiteral("猴"), QStringLiteral("鸡"), QStringLiteral("狗"), QStringLiteral("猪")};
const QStringList kThresholds{QStringLiteral("100"), QStringLiteral("95"), QStringLiteral("92"), QStringLiteral("90"),
                              QStringLiteral("85"),  QStringLiteral("80"), QStringLiteral("75"), QStringLiteral("70"),
                              QStringLiteral("65"),  QStringLiteral("60")};

/// A month list that follows its calendar-kind list and year list: for a lunar entry it offers the
/// year's leap month after its namesake ("闰4" after "4"); for a Gregorian one the twelve months. The
/// month chosen stays chosen (a leap month the new year lacks falls back to its namesake).
void followLunarYear(QComboBox* month, const QComboBox* kind, const QComboBox* year) {
    const QString gregorian = kind->itemText(0);
    const auto refill = [month, kind, year, gregorian] {
        QStringList items;
        if (kind->currentText() == gregorian) {
            items = kMonths;
        } else {
            for (const calendar::LunarMonthEntry& m : calendar::monthsOfLunarYear(year->currentText().toInt()))
                items << QString::fromStdString(calendar::lunarMonthEntryText(m));
        }
        QStringList shown;
        for (int i = 0; i < month->count(); ++i)
            shown << month->itemText(i);
        if (shown == items)
            return;
        const QString keep = month->currentText();
        month->clear();
        month->addItems(items);
        int index = month->findText(keep);
        if (index < 0 && keep.startsWith(QStringLiteral("闰")))
            index = month->findText(keep.mid(1));
        month->setCurrentIndex(index);
    };
    QObject::connect(kind, &QComboBox::currentIndexChanged, month, refill);
    QObject::connect(year, &QComboBox::currentIndexChanged, month, refill);
}

/// A birthplace for true solar time: an editable list of the calendar's places; a longitude in degrees
/// may be typed instead. Empty (the first item): Beijing time as entered.
QComboBox* placeList(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(QString());
    for (const calendar::Place& place : calendar::BirthPlaces()) {
        const QString name = qtText(place.name);
        box->addItem(inShownScript(name), name);
    }
    box->setCurrentIndex(0);
    box->lineEdit()->setPlaceholderText(QStringLiteral("北京时间"));
    box->setToolTip(QStringLiteral("按真太阳时计算：选出生的城市，或填出生地的经度（度，东经为正，如 87.6）；"
                                   "留空则按所填的北京时间计算"));
    box->setMaxVisibleItems(16);
    box->setGeometry(geometry);
    return box;
}

/// Whether the births were read off a clock of China's 1986-1991 summer time: the page's entries are then
/// converted to Beijing standard time. Remembered in the settings file.
QCheckBox* clockTimeBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QCheckBox(QStringLiteral("按夏令时钟表时间"), parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setToolTip(QStringLiteral("1986～1991 年夏令时期间出生、所填为当时钟表上的时间时勾选：先减去一小时，"
                                   "换成北京时间再排八字"));
    box->setGeometry(geometry);
    return box;
}

/// A birthplace list's places in the script shown (臺北, 烏魯木齊): its entry, text the user may type,
/// holds a place's name as the list writes it, and the core reads either script.
void showPlacesOf(QComboBox* places) {
    if (!places)
        return;
    const QString entry = places->currentText();
    for (int i = 1; i < places->count(); ++i) {
        const QString before = places->itemText(i);
        const QString simplified = places->itemData(i).toString();
        const QString shown = inShownScript(simplified);
        if (before != shown)
            places->setItemText(i, shown);
        if (entry != shown && (entry == simplified || entry == before))
            places->setEditText(shown);
    }
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QString& first, QRect geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->addItems(items);
    box->setCurrentIndex(box->findText(first));
    box->setMaxVisibleItems(16);
    box->setGeometry(geometry);
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(geometry);
    return box;
}

QLabel* label(QWidget* parent, const QString& text, QRect geometry, const char* name) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(geometry);
    return l;
}

QPushButton* commandButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setProperty("command", true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(true); // Enter on a focused button runs it
    b->setGeometry(geometry);
    return b;
}

QPlainTextEdit* reportBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setGeometry(geometry);
    return box;
}

// The chart and compatibility reports line their columns up with blanks, a Chinese character being two
// blanks wide: a monospaced CJK face keeps those columns straight.
void useColumnFont(QPlainTextEdit* box) {
    QFont font = box->font();
    font.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans Mono CJK TC"),
                      QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    box->setFont(font);
}

QTreeWidget* listView(QWidget* parent, const char* name, QRect geometry) {
    auto* view = new QTreeWidget(parent);
    view->setObjectName(QString::fromUtf8(name));
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAllColumnsShowFocus(true);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    view->header()->setMinimumSectionSize(1);
    view->header()->setSectionsMovable(false);
    view->setGeometry(geometry);
    return view;
}

QString shown(std::string_view text) {
    QString s = qtText(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string text(const QComboBox* list) {
    return list->currentText().toStdString();
}

std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void showBirthNotes(PageNotice& notice, const std::vector<std::string>& solarLines,
                    const std::vector<std::string>& warnings, bool summerTime, QCheckBox* clockTime,
                    std::function<void()> rerun) {
    QStringList notes;
    for (const auto* lines : {&solarLines, &warnings})
        for (const std::string& line : *lines)
            notes << shown(line);
    QString link;
    if (clockTime->isChecked())
        link = QStringLiteral("改回按北京时间");
    else if (summerTime)
        link = QStringLiteral("按当时的钟表时间（夏令时）改正");
    notice.showNotes(notes, link, [clockTime, rerun = std::move(rerun)] {
        clockTime->setChecked(!clockTime->isChecked());
        rerun();
    });
}

} // namespace xichen::app::form
