#include "app/screenshots.h"

#include "app/lunar_date_edit.h"
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

namespace xichen::app {
namespace {

QImage grabShaped(MainWindow& window) {
    // Let the views finish their delayed layouts (scroll bars, column widths) first.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window.outline();
    if (!shape.isEmpty()) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!shape.contains(QPoint(x, y)))
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return image;
}

} // namespace

bool saveScreenshots(MainWindow& window, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    window.DetailedAnalysis();
    ok = grabShaped(window).save(folder + QStringLiteral("/analysis.png")) && ok;
    window.DayScan();
    window.FourPillarReading();
    window.CompatibilityReport();
    const int buttonOfPage[8] = {1, 3, 2, 4, 5, 6, 7, 8};
    for (int page = 0; page < 8; ++page) {
        window.showPageOfButton(buttonOfPage[page]);
        ok = grabShaped(window).save(folder + QStringLiteral("/page%1.png").arg(page)) && ok;
    }
    // The month grid of the lunar date box, as its drop-down shows it.
    LunarCalendarGrid grid;
    grid.setSelectedDate(QDate(2025, 5, 20));
    grid.resize(420, 320);
    grid.show();
    QApplication::processEvents();
    ok = grid.grab().save(folder + QStringLiteral("/calendar.png")) && ok;
    return ok;
}

} // namespace xichen::app
