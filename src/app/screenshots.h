// Pictures of every page for the documentation: the window fills its pages by running each command
// on the form's current entries, then each page is grabbed with the window's outline as transparency.
#pragma once

#include <QString>

namespace xichen::app {

class MainWindow;

/// Saves page0.png … page7.png, analysis.png (the analysis page after a detailed analysis),
/// picking-calendar.png, picking-hover.png and picking-compare.png (the picking page's 日历 view over a
/// span, the hover text of a day and the 对比 window) and calendar.png (the month grid of the lunar date
/// box) into `folder`, each written whole or not at all like every export. Returns why a picture could
/// not be written (the first such reason), else an empty text.
QString saveScreenshots(MainWindow& window, const QString& folder);

} // namespace xichen::app
