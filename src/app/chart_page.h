// The page 生辰八字: one person's birth (the date box, the time to the second, the sex, a birthplace and the
// summer-time box), the four-pillar reading of it and its document.
#pragma once

#include "app/form_keys.h"
#include "app/report_page.h"
#include "calendar/civil_time.h"
#include "documents/document.h"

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

class ChartPage : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the page with its first values; `clock` gives the current moment (the luck pillars).
    explicit ChartPage(Clock clock, QWidget* parent = nullptr);
    ~ChartPage() override;

    /// Reads the birth on the page as a typed record, runs the four-pillar reading and shows its report;
    /// entries the core refuses leave the report as it was, marked as the previous one, and say why.
    void FourPillarReading();

    /// Runs the reading afresh, as its button does: its new document, or nullptr when the core refused the
    /// entries, `error` then holding the page's message.
    const documents::Document* run(QString* error = nullptr);
    /// The document of the last reading; nullptr before one.
    const documents::Document* document() const { return m_document ? &*m_document : nullptr; }
    PageNotice& notice() { return *m_chartNotice; }
    /// What the page's export buttons act on.
    ReportSource reportSource();
    /// The entries of the page the settings file remembers (section, key, control), in the order the page
    /// writes them; and the page with that table, which the settings file is read into and written from.
    static std::span<const FormKey> rememberedKeys();
    RememberedPart remembered() { return {this, rememberedKeys()}; }
    /// The birthplace list's places in the script shown.
    void showPlacesInScript();

private:
    Clock m_clock;
    std::optional<documents::Document> m_document;
    LunarDateEdit* m_birthBox = nullptr; // 农历日期框2
    QComboBox *m_chartHour = nullptr, *m_chartMinute = nullptr, *m_chartSecond = nullptr, *m_sex = nullptr;
    QCheckBox* m_customUseful = nullptr;
    QLineEdit* m_useful = nullptr;
    QComboBox* m_chartPlace = nullptr;       // 出生地
    QCheckBox* m_chartClockTime = nullptr;   // 夏令时选择框3
    QPlainTextEdit* m_chartReport = nullptr; // 八字编辑框3
    std::unique_ptr<PageNotice> m_chartNotice;
};

} // namespace xichen::app
