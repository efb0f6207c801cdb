// The controls the window's pages are made of: lists, entries, labels, buttons and report boxes with their
// form names, the lists' items, and the small behaviours several pages share (a month list that follows its
// calendar kind, a birthplace list, the notes about births).
#pragma once

#include "app/qt_text.h"

#include <QComboBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace xichen::app {

class PageNotice;

namespace form {

/// The years of the calendar's whole range: births, the wedding and the scan.
extern const QStringList kYears;
extern const QStringList kMonths;
extern const QStringList kDays;
extern const QStringList kHours;
extern const QStringList kMinutes;
/// The calendar-kind lists of the analysis page, and the wider ones of the 合婚 page.
extern const QStringList kKinds;
extern const QStringList kWideKinds;
extern const QStringList kAnimals;
extern const QStringList kThresholds;

/// A month list that follows its calendar-kind list and year list: for a lunar entry it offers the
/// year's leap month after its namesake ("闰4" after "4"); for a Gregorian one the twelve months. The
/// month chosen stays chosen (a leap month the new year lacks falls back to its namesake).
void followLunarYear(QComboBox* month, const QComboBox* kind, const QComboBox* year);

/// A birthplace for true solar time: an editable list of the calendar's places; a longitude in degrees
/// may be typed instead. Empty (the first item): Beijing time as entered.
QComboBox* placeList(QWidget* parent, const char* name, QRect geometry);

/// Whether the births were read off a clock of China's 1986-1991 summer time: the page's entries are then
/// converted to Beijing standard time. Remembered in the settings file.
QCheckBox* clockTimeBox(QWidget* parent, const char* name, QRect geometry);

/// A birthplace list's places in the script shown (臺北, 烏魯木齊): its entry, text the user may type,
/// holds a place's name as the list writes it, and the core reads either script.
void showPlacesOf(QComboBox* places);

/// The control of the given form name below `parent`.
template <typename Control> Control* named(QWidget* parent, const char* name) {
    return parent->findChild<Control*>(QString::fromUtf8(name));
}

/// Gives a list view the titles and widths of the core's column table, in order.
template <typename Columns> void setColumns(QTreeWidget* view, const Columns& columns) {
    QStringList titles;
    for (const auto& column : columns)
        titles << qtText(column.title);
    view->setHeaderLabels(titles);
    int c = 0;
    for (const auto& column : columns)
        view->setColumnWidth(c++, column.width);
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QString& first, QRect geometry);
QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry);
QLabel* label(QWidget* parent, const QString& text, QRect geometry, const char* name = nullptr);
QPushButton* commandButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
QPlainTextEdit* reportBox(QWidget* parent, const char* name, QRect geometry);
/// The chart and compatibility reports line their columns up with blanks, a Chinese character being two
/// blanks wide: a monospaced CJK face keeps those columns straight.
void useColumnFont(QPlainTextEdit* box);
QTreeWidget* listView(QWidget* parent, const char* name, QRect geometry);

/// A core text as a control shows it: the reports' "\r\n" line ends become plain line breaks.
QString shown(std::string_view text);
/// The text a list or an entry holds, as the core reads it.
std::string text(const QComboBox* list);
std::string text(const QLineEdit* edit);

/// Shows a command's lines on true solar time and its warnings on the page's notice line. With a
/// 夏令时 warning, its link ticks the page's clock-time box and reruns the command; with the box ticked,
/// the link unticks it and reruns. The box is remembered, so the correction holds for later runs.
void showBirthNotes(PageNotice& notice, const std::vector<std::string>& solarLines,
                    const std::vector<std::string>& warnings, bool summerTime, QCheckBox* clockTime,
                    std::function<void()> rerun);

} // namespace form
} // namespace xichen::app
