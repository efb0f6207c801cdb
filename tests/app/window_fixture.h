// Helpers of the window tests: a window on a settings file of its own, and its controls by form name.
#pragma once

#include "app/main_window.h"
#include "calendar/birth.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace xichen::app::testing {

inline calendar::Moment fixedNow() {
    return {2024, 5, 1, 12, 0, 0};
}

using calendar::gregorianBirth;

/// The couple the form holds on a first start: a groom of 1990-04-05 10:16 whose parents are 龙 and 蛇, a
/// bride of 1980-06-14 03:19, no names.
inline calendar::Couple firstStartCouple() {
    calendar::Couple c;
    c.groom = gregorianBirth(1990, 4, 5, 10, 16);
    c.bride = gregorianBirth(1980, 6, 14, 3, 19);
    c.parents = {calendar::animalOf("龙"), calendar::animalOf("蛇")};
    return c;
}

/// A window whose settings file lies in a folder of its own.
class WindowFixture {
public:
    WindowFixture() { QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10)); }

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("jrsj.ini")); }

    MainWindow& open() {
        m_window = std::make_unique<MainWindow>(settingsPath(), nullptr, fixedNow);
        return *m_window;
    }
    /// Closes the window as the user would (the settings file is written) and destroys it.
    void close() {
        if (m_window)
            m_window->close();
        m_window.reset();
    }
    MainWindow& window() { return *m_window; }

    template <typename T> T* control(const char* name) { return m_window->findChild<T*>(QString::fromUtf8(name)); }
    QString text(const char* name) {
        if (auto* list = control<QComboBox>(name))
            return list->currentText();
        if (auto* edit = control<QLineEdit>(name))
            return edit->text();
        return QStringLiteral("<no control %1>").arg(QString::fromUtf8(name));
    }
    void choose(const char* name, const QString& item) {
        auto* list = control<QComboBox>(name);
        QVERIFY2(list, name);
        const int index = list->findText(item);
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no item %2").arg(QString::fromUtf8(name), item)));
        list->setCurrentIndex(index);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace xichen::app::testing
