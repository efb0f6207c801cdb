// The pages whose entries the settings file remembers, as the window and `xichentong --export` both start
// them: the window has them all, an export only those its document needs.
#pragma once

#include "app/form_keys.h"
#include "calendar/civil_time.h"

#include <QStringList>
#include <vector>

namespace xichen::app {

class AnalysisPage;
class ChartPage;
class MatchPage;
class PickingPage;
class ScriptChoice;

struct EntryPages {
    AnalysisPage* analysis = nullptr;
    MatchPage* match = nullptr;
    ChartPage* chart = nullptr;
    PickingPage* picking = nullptr;
    ScriptChoice* script = nullptr;

    /// The pages' remembered entries, in the order a section of the settings file writes them: the analysis
    /// page, the 合婚 page, the 八字 page, the picking page, the script list.
    std::vector<RememberedPart> remembered() const;
    /// Without a settings file: the wedding date is today and the scan spans this year's months.
    void showFirstStartDates(const calendar::Moment& now) const;
    /// The birthplace lists in the script the window shows.
    void showPlacesInScript() const;
    /// The names typed on the pages, which stay as typed whatever the script shown.
    QStringList names() const;
};

} // namespace xichen::app
