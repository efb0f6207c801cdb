// The script the window shows its texts in: 简体 as the core writes them, or 繁體 (Taiwan or Hong Kong)
// converted at the moment they are shown. The controls keep the Simplified texts the commands put in them
// (the settings file, the lists and the commands read those back); only what is painted is converted:
//  - plain texts that the style draws (labels, buttons, check boxes, group titles, lists, tables, headers,
//    tool tips, the current entry of a drop-down list) by ScriptStyle;
//  - rich-text and selectable labels and text boxes (reports, articles, help pages) are converted in place just before
//    they are painted, their Simplified text kept aside so that the choice can be undone;
//  - controls that paint their own texts ask inShownScript(); line edits' placeholders and windows' titles
//    are converted in place, their Simplified texts kept aside; what a user typed is never converted;
//  - Qt's own dialogs use Qt's Chinese translations, Simplified or Traditional.
#pragma once

#include "app/form_keys.h"
#include "traditional/traditional.h"

#include <QComboBox>
#include <QProxyStyle>
#include <functional>

class QWidget;

namespace xichen::app {

/// The script the window shows; Simplified until changed.
traditional::Script shownScript();

/// Changes the shown script and repaints every window of the program. The first change to Traditional
/// loads OpenCC's dictionaries; when they cannot be loaded the window stays Simplified and the reason is
/// returned (empty on success).
QString setShownScript(traditional::Script script);

/// The names the user typed (the couple's): wherever a converted text holds one, it stays as typed.
void keepAsTyped(const QStringList& names);

/// `text` as the window shows it now.
QString inShownScript(const QString& text);

/// Makes the program paint its texts in the shown script: installs ScriptStyle over the current style and
/// the watcher of rich texts. Called once by the main window; later calls do nothing.
void installScriptView();

/// While one lives, texts are painted as they are written (inShownScript returns them unchanged).
class ShownAsWritten {
public:
    ShownAsWritten();
    ~ShownAsWritten();
    ShownAsWritten(const ShownAsWritten&) = delete;
    ShownAsWritten& operator=(const ShownAsWritten&) = delete;

private:
    traditional::Script m_saved;
};

/// The list of the scripts, whose items are each written in their own script (简体, 繁體（台灣）,
/// 繁體（香港）): closed, it shows its item as its open list does, unconverted.
class ScriptChoice : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    /// The entry the settings file remembers of the list (the script shown); and the list's parent with that
    /// table, which the settings file is read into and written from.
    static std::span<const FormKey> rememberedKeys();
    RememberedPart remembered() { return {parentWidget(), rememberedKeys()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The list 文字选择 of the scripts, remembered in the settings file: choosing an item shows the program in its
/// script, and `changed` then gets what setShownScript said (empty on success; the list is back on 简体 if
/// not). An entry the list does not have (a file of the old program has none) leaves the program Simplified.
ScriptChoice* scriptChoice(QWidget* parent, std::function<void(const QString& problem)> changed = {});

/// The application style, with every plain text it draws converted to the shown script.
class ScriptStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ScriptStyle(const QString& baseStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace xichen::app
