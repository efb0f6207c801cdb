// The punishments (刑), clashes (冲) and combinations (合) among the four pillars of a chart.
#pragma once

#include "chart/birth_chart.h"

#include <string>

namespace xichen::chart {

/// Each finding (`RelationFinding`) is the labels of the pillars involved (年支月支… or 年干月干…)
/// followed by the finding text; empty when nothing is found.

/// " 寅巳申 三刑。", " 子卯 相刑。", " 辰辰 自刑。" and the like: the last matching line only.
std::string punishmentFinding(const BirthChart& chart);

/// The last branch clash (" 子午 相冲。") and then the last stem clash (" 甲庚 相冲。"), each with its labels.
std::string clashFinding(const BirthChart& chart);

/// The last branch combination (" 子丑合化土。") and then the last stem combination (" 甲己合化土。").
std::string combinationFinding(const BirthChart& chart);

} // namespace xichen::chart
