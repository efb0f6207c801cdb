// The sentences and rows of the rule catalogue: each rule's answer turned into its RuleFinding.
#pragma once

#include "analysis/records.h"
#include "analysis/rules.h"

#include <optional>
#include <string_view>
#include <vector>

namespace xichen::analysis {

/// Which rules an analysis runs: all 39, or the 15 of the quick form.
enum class Catalogue { Detailed, Quick };

/// Runs the catalogue over the couple and the day, in catalogue order; 37 to 39 findings for the
/// detailed form, 14 or 15 for the quick one.
std::vector<RuleFinding> runCatalogue(Catalogue catalogue, const CoupleContext& c, const DayContext& d);

} // namespace xichen::analysis
