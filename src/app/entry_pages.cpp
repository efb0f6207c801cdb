/*
 * Forwards each call to the pages the struct holds, skipping the null ones, so an export that
 * starts only some pages calls only those.
 */
#include "app/entry_pages.h"

#include "app/analysis_page.h"
#include "app/chart_page.h"
#include "app/match_page.h"
#include "app/picking_page.h"
#include "app/script_view.h"

namespace xichen::app {

// A page that is absent leaves no part, so the list can be shorter than five but keeps the
// settings file's order.
std::vector<RememberedPart> EntryPages::remembered() const {
    std::vector<RememberedPart> parts;
    if (analysis)
        parts.push_back(analysis->remembered());
    if (match)
        parts.push_back(match->remembered());
    if (chart)
        parts.push_back(chart->remembered());
    if (picking)
        parts.push_back(picking->remembered());
    if (script)
        parts.push_back(script->remembered());
    return parts;
}

// Only the analysis and picking pages take start dates.
void EntryPages::showFirstStartDates(const calendar::Moment& now) const {
    if (analysis)
        analysis->showFirstStartDates(now);
    if (picking)
        picking->showFirstStartDates(now);
}

void EntryPages::showPlacesInScript() const {
    if (analysis)
        analysis->showPlacesInScript();
    if (match)
        match->showPlacesInScript();
    if (chart)
        chart->showPlacesInScript();
}

// Names come from the analysis page, then the 合婚 page.
QStringList EntryPages::names() const {
    QStringList out;
    if (analysis)
        out << analysis->names();
    if (match)
        out << match->names();
    return out;
}

} // namespace xichen::app
