// xichentong: the desktop window of 喜辰通.
//
//   xichentong [--settings FILE] [--quit-after-paint] [--screenshots DIR]
//
// --settings uses FILE instead of jrsj.ini in the program's directory; --quit-after-paint ends the
// program as soon as the window has been painted once (to time the start-up); --screenshots saves a
// picture of every page (after an analysis, a scan and both readings) into DIR and ends. SIGTERM and
// SIGHUP save the entries, as closing the window does, and end the program.
#include "app/end_signals.h"
#include "app/form_state.h"
#include "app/main_window.h"
#include "app/screenshots.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QStyleFactory>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xichentong"));
    QApplication::setApplicationDisplayName(QStringLiteral("喜辰通"));
    QApplication::setApplicationVersion(QStringLiteral(XICHEN_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    // SIGTERM and SIGHUP save the entries as the close button does, then end the program; one that
    // comes while the window is being built waits for the event loop.
    xichen::app::EndSignals endSignals;

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file to use."),
                                      QStringLiteral("file"));
    const QCommandLineOption quitAfterPaint(QStringLiteral("quit-after-paint"),
                                            QStringLiteral("End once the window has been painted."));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Save a picture of every page into the folder and end."),
                                         QStringLiteral("folder"));
    parser.addOptions({settings, quitAfterPaint, screenshots});
    parser.process(app);

    xichen::app::MainWindow window(parser.isSet(settings) ? parser.value(settings)
                                                          : xichen::app::defaultSettingsPath());
    QObject::connect(&endSignals, &xichen::app::EndSignals::received, &window, [&window] {
        window.saveSettings();
        QApplication::quit();
    });
    if (parser.isSet(quitAfterPaint))
        window.setQuitAfterFirstPaint(true);
    window.show();
    if (parser.isSet(screenshots)) {
        const QString folder = parser.value(screenshots);
        QTimer::singleShot(0, &window, [&window, folder] {
            xichen::app::saveScreenshots(window, folder);
            QApplication::quit();
        });
    }
    return app.exec();
}
