#include "app/screenshots.h"

#include "app/analysis_page.h"
#include "app/case_book_window.h"
#include "app/chart_page.h"
#include "app/comparison_dialog.h"
#include "app/document_export.h"
#include "app/lunar_date_edit.h"
#include "app/main_window.h"
#include "app/match_page.h"
#include "app/month_grid.h"
#include "app/picking_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>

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

QString saveScreenshots(MainWindow& window, const QString& folder) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法建立文件夹 %1").arg(folder);
    // Each picture is written whole or not at all, as every export is; the first failure is the one told.
    QString error;
    const auto save = [&error, &folder](const QImage& image, const QString& name) {
        const QString failed = exportImage(image, folder + QLatin1Char('/') + name);
        if (error.isEmpty())
            error = failed;
    };
    window.analysisPage().DetailedAnalysis();
    save(grabShaped(window), QStringLiteral("analysis.png"));
    window.pickingPage().DayScan();
    window.chartPage().FourPillarReading();
    window.matchPage().CompatibilityReport();
    const int buttonOfPage[8] = {1, 3, 2, 4, 5, 6, 7, 8};
    for (int page = 0; page < 8; ++page) {
        window.showPageOfButton(buttonOfPage[page]);
        save(grabShaped(window), QStringLiteral("page%1.png").arg(page));
    }
    // The picking page's 日历 view over a span across the year's end, with the first kept days of its
    // second month chosen, the hover text of one of them, and the 对比 window of those days.
    window.showPageOfButton(2);
    window.findChild<QCheckBox*>(QStringLiteral("跨年选择框"))->setChecked(true);
    auto* threshold = window.findChild<QComboBox*>(QStringLiteral("显示分数界线"));
    threshold->setCurrentIndex(threshold->findText(QStringLiteral("90")));
    window.pickingPage().DayScan();
    window.findChild<QAbstractButton*>(QStringLiteral("日历按钮"))->click();
    auto* monthGrid = window.findChild<MonthGrid*>(QStringLiteral("日历视图"));
    monthGrid->step(1);
    const picking::YearMonth shown = monthGrid->month();
    std::vector<calendar::Date> kept;
    for (int d = 1; d <= calendar::daysInMonth(shown.year, shown.month) && kept.size() < 3; ++d)
        if (const CalendarDay* day = monthGrid->day({shown.year, shown.month, d}); day && day->kept)
            kept.push_back(day->date);
    for (const calendar::Date& d : kept)
        monthGrid->toggleChosen(d);
    save(grabShaped(window), QStringLiteral("picking-calendar.png"));
    if (!kept.empty()) {
        const QRect cell = monthGrid->cellRect(kept.front());
        QToolTip::showText(monthGrid->mapToGlobal(cell.center()), monthGrid->hoverText(kept.front()), monthGrid);
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                save(top->grab().toImage(), QStringLiteral("picking-hover.png"));
        QToolTip::hideText();
    }
    window.pickingPage().CompareChosenDays();
    if (auto* comparison = window.findChild<ComparisonDialog*>()) {
        QApplication::processEvents();
        save(comparison->grab().toImage(), QStringLiteral("picking-compare.png"));
        comparison->close();
    }

    // The 案例簿 window, when there is a book (a screenshot never makes one): a search, a case opened into the
    // pages and analysed, its history grown by one.
    if (QFileInfo::exists(defaultCaseBookFile())) {
        CaseBookWindow& book = window.caseBook();
        book.show();
        book.findChild<QLineEdit*>(QStringLiteral("案例查找框"))->setText(QStringLiteral("丽"));
        auto* list = book.findChild<QTreeWidget*>(QStringLiteral("案例列表"));
        if (list->topLevelItemCount() > 0) {
            list->setCurrentItem(list->topLevelItem(0));
            book.findChild<QAbstractButton*>(QStringLiteral("打开案例按钮"))->click();
            window.showPageOfButton(1);
            window.analysisPage().DetailedAnalysis();
            save(grabShaped(window), QStringLiteral("case-opened.png"));
        }
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        save(book.grab().toImage(), QStringLiteral("cases.png"));
        book.close();
    }

    // The month grid of the lunar date box, as its drop-down shows it.
    LunarCalendarGrid grid;
    grid.setSelectedDate(QDate(2025, 5, 20));
    grid.resize(420, 320);
    grid.show();
    QApplication::processEvents();
    save(grid.grab().toImage(), QStringLiteral("calendar.png"));
    return error;
}

} // namespace xichen::app
