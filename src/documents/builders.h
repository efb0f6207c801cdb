// The documents of the commands' results, built from each request and its successful result.
#pragma once

#include "analysis/analysis.h"
#include "chart/four_pillar_reading.h"
#include "documents/document.h"
#include "matching/compatibility_report.h"
#include "picking/day_scan.h"

namespace xichen::documents {

enum class AnalysisForm { Detailed, Quick };

/// The analysis: the people, the verdict (how many rules are 吉 and 凶, the 凶 ones named), the
/// findings table, the advice and the report; one event on the wedding day.
Document analysisDocument(const analysis::AnalysisResult& result, AnalysisForm form,
                          const calendar::Moment& computedAt);

/// The scan of a span of months (perhaps across years, with filters): the days it kept, the couple, the
/// threshold and the filters, all as the result holds them.
Document scanDocument(const picking::SpanScanResult& result, const calendar::Moment& computedAt);

/// Two to four days side by side: the days' heads (score, weekday, lunar day, day pillar, holiday) and
/// each rule's 吉 or 凶 per day; one event per day. The couple and the days are the result's.
Document comparisonDocument(const picking::CompareResult& result, const calendar::Moment& computedAt);

/// The four-pillar reading in its monospaced columns; computed at the request's current moment.
Document chartDocument(const chart::FourPillarReadingRequest& request, const chart::FourPillarReadingResult& result);

/// The compatibility report in its monospaced columns; computed at the request's current moment.
Document matchDocument(const matching::CompatibilityRequest& request, const matching::CompatibilityResult& result);

} // namespace xichen::documents
