// xichentong: the desktop window of 喜辰通.
//
//   xichentong [--settings FILE] [--quit-after-paint] [--screenshots DIR]
//   xichentong [--settings FILE] --export FILE --page analysis|quick|scan|chart|match|compare [--days DAYS]
//   xichentong --help | --version
//
// The options and their texts live in window_options.cpp, which writes --help and the manual page.
// --settings uses FILE instead of jrsj.ini in the program's directory; --quit-after-paint ends the
// program as soon as the window has been painted once (to time the start-up); --screenshots saves a
// picture of every page (after an analysis, a scan and both readings) into DIR and ends. SIGTERM,
// SIGHUP, SIGINT and SIGQUIT save the entries, as closing the window does, and end the program. --export runs the
// page's command on the remembered entries without showing the window and writes its document to FILE, as PDF, PNG,
// HTML or iCalendar by FILE's extension (the scan also as a CSV table, UTF-8 with a byte-order mark), then ends (exit 2
// and one line on stderr for bad input; a scan that keeps no day still writes its file, and says so on stderr). The
// page compare (对比) sets the days of --days side by side.
#include "app/document_export.h"
#include "app/document_script.h"
#include "app/end_signals.h"
#include "app/form_state.h"
#include "app/main_window.h"
#include "app/page_export.h"
#include "app/qt_text.h"
#include "app/screenshots.h"
#include "app/script_view.h"
#include "app/window_options.h"
#include "calendar/input_error.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using xichen::app::MainWindow;

int fail(const QString& message, int code = 2) {
    std::fprintf(stderr, "xichentong: error: %s\n", message.toUtf8().constData());
    return code;
}

// Writes the document of one page for the remembered entries; the window is never shown. `days` is the text of
// --days (nullopt without it), which the page compare needs and no other page takes.
int exportPage(const QString& settingsPath, const QString& file, const QString& pageName,
               const std::optional<QString>& days) {
    static const std::map<QString, xichen::app::ReportPage> pages = {
        {QStringLiteral("analysis"), xichen::app::ReportPage::Analysis},
        {QStringLiteral("quick"), xichen::app::ReportPage::Quick},
        {QStringLiteral("scan"), xichen::app::ReportPage::Scan},
        {QStringLiteral("chart"), xichen::app::ReportPage::Chart},
        {QStringLiteral("match"), xichen::app::ReportPage::Match},
        {QStringLiteral("compare"), xichen::app::ReportPage::Comparison}};
    const auto page = pages.find(pageName);
    if (page == pages.end())
        return fail(
            QStringLiteral("未知的页面“%1”，应为 analysis、quick、scan、chart、match 或 compare").arg(pageName));
    const bool comparison = page->second == xichen::app::ReportPage::Comparison;
    if (comparison && !days)
        return fail(QStringLiteral("页面 compare 须以 --days 给出要对比的 2 至 4 个日子，如 --days "
                                   "2026-10-01,2026-10-04"));
    if (!comparison && days)
        return fail(QStringLiteral("--days 只用于页面 compare"));
    std::vector<xichen::calendar::Date> comparedDays;
    if (days) {
        std::string error;
        const auto list = xichen::app::parseDayList(days->toStdString(), error);
        if (!list)
            return fail(QString::fromStdString(error));
        comparedDays = *list;
    }
    const auto format = xichen::app::exportFormatOf(file);
    if (!format)
        return fail(QStringLiteral("无法识别文件 %1 的格式，扩展名应为 .pdf、.png、.html、.ics 或 .csv").arg(file));
    // The page alone (and what its document needs), not the window.
    xichen::app::ExportPages window(settingsPath, page->second, {}, std::move(comparedDays));
    // The bad lines of the user's holidays file are named as the tool names them, and left out.
    for (const QString& problem : window.holidayProblems())
        std::fprintf(stderr, "xichentong: 注意：%s\n", problem.toUtf8().constData());
    // The documents are written in the script the window shows (remembered with the entries).
    const xichen::traditional::Script script = xichen::app::shownScript();
    QString error;
    const xichen::documents::Document* document = window.run(&error);
    if (!document)
        return fail(error);
    if (*format == xichen::app::ExportFormat::Icalendar && document->events.empty() &&
        page->second != xichen::app::ReportPage::Scan)
        return fail(QStringLiteral("页面 %1 没有可写入日历的日子").arg(pageName));
    // A scan that keeps no day writes a calendar with no event or a table of its titles, and says why on
    // stderr, as the tool does; its other documents say it in their text.
    if (!window.noDayKept().isEmpty() &&
        (*format == xichen::app::ExportFormat::Icalendar || *format == xichen::app::ExportFormat::Csv))
        std::fprintf(stderr, "xichentong: 注意：%s\n", window.noDayKept().toUtf8().constData());
    if (*format == xichen::app::ExportFormat::Csv) {
        if (page->second != xichen::app::ReportPage::Scan)
            return fail(QStringLiteral("只有页面 scan 可存为表格（.csv）"));
        error = xichen::app::exportTable(xichen::app::tableInScript(window.scanTable(), script), file);
    } else {
        error = xichen::app::exportDocument(*document, file, *format, script);
    }
    return error.isEmpty() ? 0 : fail(error, 1);
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version need no window, so no display either.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version") {
            const std::string text = arg == "-h" || arg == "--help" ? xichen::app::windowHelp()
                                                                    : std::string("xichentong " XICHEN_VERSION "\n");
            if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
                return fail(QStringLiteral("无法写出帮助文字"), 1);
            return 0;
        }
    }
    // An export shows nothing, so it needs no display, and its only message is its own error line. Its
    // file's name must be UTF-8: any other bytes would reach Qt as another name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--export" && !arg.starts_with("--export="))
            continue;
        const std::string_view name = arg == "--export" ? (i + 1 < argc ? argv[i + 1] : "") : arg.substr(9);
        if (!xichen::calendar::isValidUtf8(name))
            return fail(QStringLiteral("文件名“%1”不是 UTF-8 文本，无法使用")
                            .arg(QString::fromStdString(xichen::calendar::shownInput(name))));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtFatalMsg || type == QtCriticalMsg)
                std::fprintf(stderr, "xichentong: %s\n", message.toUtf8().constData());
        });
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xichentong"));
    QApplication::setApplicationDisplayName(QStringLiteral("喜辰通"));
    QApplication::setApplicationVersion(QStringLiteral(XICHEN_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    // SIGTERM, SIGHUP, SIGINT and SIGQUIT save the entries as the close button does, then end the program; one that
    // comes while the window is being built waits for the event loop.
    xichen::app::EndSignals endSignals;

    // The options of window_options.cpp, where --help and the manual page read them too.
    QCommandLineParser parser;
    for (const xichen::app::WindowOption& option : xichen::app::windowOptions()) {
        QStringList names{xichen::app::qtText(option.name)};
        if (!option.shortName.empty())
            names.prepend(xichen::app::qtText(option.shortName));
        parser.addOption(
            QCommandLineOption(names, xichen::app::qtText(option.help), xichen::app::qtText(option.value)));
    }
    if (!parser.parse(QApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // The other mistakes: a value missing at the end, or one given to a switch.
            const QStringList arguments = QApplication::arguments();
            for (const xichen::app::WindowOption& option : xichen::app::windowOptions()) {
                const QString name = QStringLiteral("--") + xichen::app::qtText(option.name);
                if (!option.value.empty() && arguments.constLast() == name)
                    return fail(QStringLiteral("参数 %1 缺少值").arg(name));
                for (const QString& argument : arguments)
                    if (option.value.empty() && argument.startsWith(name + QLatin1Char('=')))
                        return fail(QStringLiteral("参数 %1 不带值").arg(name));
            }
            return fail(parser.errorText());
        }
        return fail(
            QStringLiteral("无法识别的参数 %1%2（xichentong --help 列出全部选项）")
                .arg(unknown.front().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.front()));
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("无法识别的参数 %1（xichentong --help 列出全部选项）")
                        .arg(parser.positionalArguments().front()));
    const QString settings = QStringLiteral("settings");
    const QString quitAfterPaint = QStringLiteral("quit-after-paint");
    const QString screenshots = QStringLiteral("screenshots");
    const QString exportFile = QStringLiteral("export");
    const QString page = QStringLiteral("page");
    const QString days = QStringLiteral("days");

    const QString settingsPath = parser.isSet(settings) ? parser.value(settings) : xichen::app::defaultSettingsPath();
    if (parser.isSet(exportFile) || parser.isSet(page)) {
        if (!parser.isSet(exportFile) || !parser.isSet(page))
            return fail(QStringLiteral("--export 与 --page 须一起使用"));
        return exportPage(settingsPath, parser.value(exportFile), parser.value(page),
                          parser.isSet(days) ? std::optional(parser.value(days)) : std::nullopt);
    }
    if (parser.isSet(days))
        return fail(QStringLiteral("--days 只用于 --export 的页面 compare"));

    MainWindow window(settingsPath);
    // Closing the window saves the entries once (quitting alone would close it too, and a save before
    // that would be a second one, with its messages twice).
    QObject::connect(&endSignals, &xichen::app::EndSignals::received, &window, [&window] {
        window.close();
        QApplication::quit();
    });
    if (parser.isSet(quitAfterPaint))
        window.setQuitAfterFirstPaint(true);
    window.show();
    if (parser.isSet(screenshots)) {
        const QString folder = parser.value(screenshots);
        QTimer::singleShot(0, &window, [&window, folder] {
            const QString error = xichen::app::saveScreenshots(window, folder);
            if (!error.isEmpty())
                fail(error, 1);
            QApplication::exit(error.isEmpty() ? 0 : 1);
        });
    }
    return app.exec();
}
