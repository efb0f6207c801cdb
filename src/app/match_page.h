// The page 八字合婚: a man's and a woman's births (names, calendars, dates and times, birthplaces and the
// summer-time box), the compatibility report of the two and its document.
#pragma once

#include "app/form_keys.h"
#include "app/report_page.h"
#include "calendar/civil_time.h"
#include "documents/document.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace xichen::app {

class LunarDateEdit;
class PageNotice;

class MatchPage : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the page with its first values; `clock` gives the current moment (the luck pillars).
    explicit MatchPage(Clock clock, QWidget* parent = nullptr);
    ~MatchPage() override;

    /// Reads both partners into typed records, runs the compatibility report and shows it; entries the
    /// core refuses leave the report as it was, marked as the previous one, and say why.
    void CompatibilityReport();

    /// Runs the compatibility report afresh, as its button does: its new document, or nullptr when the core
    /// refused the entries, `error` then holding the page's message.
    const documents::Document* run(QString* error = nullptr);
    /// The document of the last report; nullptr before one.
    const documents::Document* document() const { return m_document ? &*m_document : nullptr; }
    PageNotice& notice() { return *m_matchingNotice; }
    /// What the page's export buttons act on.
    ReportSource reportSource();
    /// The entries of the page the settings file remembers (section, key, control), in the order the page
    /// writes them; and the page with that table, which the settings file is read into and written from.
    static std::span<const FormKey> rememberedKeys();
    RememberedPart remembered() { return {this, rememberedKeys()}; }
    /// The birthplace lists' places in the script shown.
    void showPlacesInScript();
    /// The names as typed (they stay so in the reports whatever the script shown).
    QStringList names() const;

signals:
    /// A name was changed.
    void namesChanged();

private:
    Clock m_clock;
    std::optional<documents::Document> m_document;
    QLineEdit *m_manName = nullptr, *m_womanName = nullptr;
    QComboBox *m_manKind = nullptr, *m_womanKind = nullptr;
    QComboBox *m_manPlace = nullptr, *m_womanPlace = nullptr; // birthplaces for true solar time
    QCheckBox* m_matchClockTime = nullptr;                    // 夏令时选择框2
    QComboBox *m_manYear = nullptr, *m_manMonth = nullptr, *m_manDay = nullptr, *m_manHour = nullptr;
    QComboBox *m_womanYear = nullptr, *m_womanMonth = nullptr, *m_womanDay = nullptr, *m_womanHour = nullptr;
    QLineEdit *m_manMinute = nullptr, *m_womanMinute = nullptr;
    QPlainTextEdit* m_matchReport = nullptr; // 八字编辑框2
    std::unique_ptr<PageNotice> m_matchingNotice;
    LunarDateEdit* m_matchBirthBox = nullptr; // 农历日期框4, hidden: the woman's birthday
};

} // namespace xichen::app
