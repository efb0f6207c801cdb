/*
 * Saves the texts of named form controls into the settings file, restores them from it, and
 * reports characters that the file's GBK cannot hold. entriesInFileOrder flattens every part's
 * table into control/key pairs sorted by section, and all three public functions use it, so they
 * visit entries in the same order. controlText and setControlText convert between a control's
 * state and its text according to the control's type. Saving rebuilds the file inside
 * writeSettingsFile's callback through ProfileFile. Restoring first calls tidySettingsFolder with
 * the journal folder and only then reads the file.
 */
#include "app/form_state.h"

#include "app/lunar_date_edit.h"
#include "app/profile_file.h"
#include "app/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace xichen::app {
namespace {

// findChild searches every descendant of root by object name. A missing control, or a type not
// listed here, gives the empty text.
QString controlText(const QWidget* root, const char* name) {
    const QWidget* control = root->findChild<QWidget*>(QString::fromUtf8(name));
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    // A date box is stored in the form "1980年6月14日23时59分59秒", which parseDateTimeText reads back.
    if (const auto* box = qobject_cast<const LunarDateEdit*>(control))
        return dateTimeText(box->date());
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void setControlText(QWidget* root, const char* name, const QString& text) {
    QWidget* control = root->findChild<QWidget*>(QString::fromUtf8(name));
    // An editable list takes any text. A fixed list selects the exact match, and a text that is
    // not in the list gives index -1, which leaves no current item.
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->isEditable())
            list->setCurrentText(text); // a birthplace: a place of the list or a typed longitude
        else
            list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* box = qobject_cast<LunarDateEdit*>(control)) {
        // A malformed or invalid date text leaves the box as it is.
        if (const auto m = parseDateTimeText(text))
            box->setDate(*m);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        // Only exactly "1" checks the box; any other text, including empty text, unchecks it.
        check->setChecked(text == QStringLiteral("1"));
    }
}

std::string localPath(const QString& path) {
    // The path is converted to the local file-name encoding for the std::string file functions.
    return QFile::encodeName(path).toStdString();
}

/// The name of an entry for the status line: the name boxes by what they hold, others by their form name.
QString entryName(const FormKey& entry) {
    const QString control = QString::fromUtf8(entry.control);
    if (control == QStringLiteral("编辑框6"))
        return QStringLiteral("新郎姓名");
    if (control == QStringLiteral("编辑框7"))
        return QStringLiteral("新娘姓名");
    return control;
}

// lost holds the characters that were replaced on conversion; an empty string means nothing was
// lost. Each loss adds one sentence to the message.
void noteLoss(QString& message, const FormKey& entry, const std::string& lost) {
    if (lost.empty())
        return;
    message += QStringLiteral("%1中的“%2”不能以 GBK 存入设置文件，存入时换为“?”。")
                   .arg(entryName(entry), QString::fromStdString(lost));
}

/// One remembered entry and the part whose control holds it.
struct Entry {
    const FormKey* key;
    QWidget* root;
};

/// The parts' entries in the order the file holds them: by section (kSettingsSections), then by part and table.
std::vector<Entry> entriesInFileOrder(std::span<const RememberedPart> parts) {
    // A section's rank is its index in kSettingsSections. A section that is not listed ranks as
    // the array's length, 12, so it sorts after every listed one; "hh", for example, ranks 9.
    const auto rank = [](const char* section) {
        const auto* at = std::find_if(std::begin(kSettingsSections), std::end(kSettingsSections),
                                      [section](const char* s) { return std::string_view(s) == section; });
        return at - std::begin(kSettingsSections);
    };
    std::vector<Entry> entries;
    for (const RememberedPart& part : parts)
        for (const FormKey& key : part.keys)
            entries.push_back({&key, part.root});
    // The sort must be stable: within a section it keeps the order of the parts and of each table,
    // and the file's key order depends on that.
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const Entry& a, const Entry& b) { return rank(a.key->section) < rank(b.key->section); });
    return entries;
}

} // namespace

QString defaultSettingsPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // An installed program has its desktop entry in the share folder beside its bin folder; its folder
    // (/usr/bin) belongs to the system even where the user, root, could write it.
    const bool installed = QFileInfo::exists(programDir + QStringLiteral("/../share/applications/xichentong.desktop"));
    // A copy that is not installed and sits in a writable folder keeps its settings file beside
    // the program.
    if (!installed && QFileInfo(programDir).isWritable())
        return programDir + QStringLiteral("/jrsj.ini");
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The folder is created now so that the later write finds it; mkpath also succeeds when the
    // folder already exists.
    QDir().mkpath(configDir);
    return configDir + QStringLiteral("/jrsj.ini");
}

QString journalFolder() {
    // The journal folder is only named here; nothing creates it.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/journal");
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
    // The pattern is built once. The time groups nest, so seconds need minutes and minutes need
    // hours. For "1980年6月14日", captures 4 to 6 are empty and toInt gives 0, so the time is
    // 00:00:00. Blanks around the text are allowed.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const calendar::Moment m{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                             match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()};
    // Numbers that match the pattern but name no real moment, such as month 13, are rejected by
    // calendar::isValid.
    if (!calendar::isValid(m))
        return std::nullopt;
    return m;
}

SettingsOutcome SaveFormState(std::span<const RememberedPart> parts, const QString& path) {
    const std::vector<Entry> entries = entriesInFileOrder(parts);
    QString losses;
    const std::string problem =
        writeSettingsFile(localPath(path), localPath(journalFolder()), [&](std::string_view bytes) {
            ProfileFile file = ProfileFile::fromBytes(bytes);
            // losses is cleared on each call, so if the callback runs more than once, only the
            // last run's losses are reported.
            losses.clear();
            for (const Entry& entry : entries)
                noteLoss(losses, *entry.key,
                         file.setValue(entry.key->section, entry.key->key,
                                       controlText(entry.root, entry.key->control).toStdString()));
            return file.toBytes();
        });
    // ok follows only the write's problem text. Character losses add to the message but do not
    // make ok false.
    return {problem.empty(), QString::fromStdString(problem) + losses};
}

SettingsOutcome RestoreFormState(std::span<const RememberedPart> parts, const QString& path) {
    tidySettingsFolder(localPath(path), localPath(journalFolder()));
    const SettingsRead read = readSettingsFile(localPath(path));
    // ok is false only when the read is Refused. A file that is simply missing keeps ok true and
    // its message, and no control is changed.
    SettingsOutcome outcome{read.status != SettingsRead::Status::Refused, QString::fromStdString(read.problem)};
    if (read.status != SettingsRead::Status::Read)
        return outcome;
    try {
        const ProfileFile file = ProfileFile::fromBytes(read.bytes);
        for (const Entry& entry : entriesInFileOrder(parts))
            if (!entry.key->added || file.has(entry.key->section, entry.key->key))
                setControlText(entry.root, entry.key->control,
                               QString::fromStdString(file.value(entry.key->section, entry.key->key)));
    } catch (const std::exception& e) {
        return {false, QStringLiteral("设置文件 %1 无法读取（%2），本次不保存输入。")
                           .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.what()))};
    }
    return outcome;
}

// Each entry is converted to GBK only to collect what would be lost; nothing is written.
QString FormStateLosses(std::span<const RememberedPart> parts) {
    QString message;
    for (const Entry& entry : entriesInFileOrder(parts)) {
        std::string lost;
        try {
            gbkFromUtf8(controlText(entry.root, entry.key->control).toStdString(), &lost);
        } catch (const std::exception&) {
            // A conversion that throws ends the check and returns no message at all.
            return {};
        }
        noteLoss(message, *entry.key, lost);
    }
    return message;
}

} // namespace xichen::app
