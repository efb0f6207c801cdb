#include "app/form_state.h"

#include "app/lunar_date_edit.h"
#include "app/profile_file.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace xichen::app {
namespace {

/// More than any settings file the window writes; the rest of a larger file is not read.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString controlText(const QWidget* window, const char* name) {
    const QWidget* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* box = qobject_cast<const LunarDateEdit*>(control))
        return dateTimeText(box->date());
    return {};
}

void setControlText(QWidget* window, const char* name, const QString& text) {
    QWidget* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* box = qobject_cast<LunarDateEdit*>(control)) {
        if (const auto m = parseDateTimeText(text))
            box->setDate(*m);
    }
}

std::optional<std::string> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxFileBytes);
    return bytes.toStdString();
}

} // namespace

QString defaultSettingsPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // An installed program has its desktop entry in the share folder beside its bin folder; its folder
    // (/usr/bin) belongs to the system even where the user, root, could write it.
    const bool installed = QFileInfo::exists(programDir + QStringLiteral("/../share/applications/xichentong.desktop"));
    if (!installed && QFileInfo(programDir).isWritable())
        return programDir + QStringLiteral("/jrsj.ini");
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(configDir);
    return configDir + QStringLiteral("/jrsj.ini");
}

QString dateTimeText(const calendar::Moment& m) {
    return QStringLiteral("%1年%2月%3日%4时%5分%6秒")
        .arg(m.year)
        .arg(m.month)
        .arg(m.day)
        .arg(m.hour)
        .arg(m.minute)
        .arg(m.second);
}

std::optional<calendar::Moment> parseDateTimeText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const calendar::Moment m{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                             match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()};
    if (!calendar::isValid(m))
        return std::nullopt;
    return m;
}

bool SaveFormState(const QWidget* window, const QString& path) {
    ProfileFile file;
    if (const auto bytes = readFile(path))
        file = ProfileFile::fromBytes(*bytes);
    for (const FormKey& entry : kFormKeys)
        file.setValue(entry.section, entry.key, controlText(window, entry.control).toStdString());
    const std::string bytes = file.toBytes();

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool RestoreFormState(QWidget* window, const QString& path) {
    const auto bytes = readFile(path);
    if (!bytes)
        return false;
    const ProfileFile file = ProfileFile::fromBytes(*bytes);
    for (const FormKey& entry : kFormKeys)
        setControlText(window, entry.control, QString::fromStdString(file.value(entry.section, entry.key)));
    return true;
}

} // namespace xichen::app
