#include "app/script_view.h"

#include "app/document_script.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

#include <type_traits>
#include <vector>

namespace xichen::app {
namespace {

traditional::Script g_script = traditional::Script::Simplified;
std::vector<std::string> g_typed; // the names the user typed: shown as typed in every script

// The same texts are painted again and again: each is converted once per script.
QHash<QString, QString>& conversions() {
    static QHash<QString, QString> cache;
    return cache;
}

// Dynamic properties of a rich label or a text box converted in place: its Simplified text, what was put in
// its place, and (a text box) whether a command changed the text since.
constexpr char kSimplified[] = "xichenSimplifiedText";
constexpr char kShown[] = "xichenShownText";
constexpr char kChanged[] = "xichenTextChanged";
bool g_converting = false; // the texts being changed are conversions, not a command's new text

// A rich-text label: its text is converted in place.
void syncLabel(QLabel* label) {
    const QString now = label->text();
    const QVariant shown = label->property(kShown);
    if (!shown.isValid() || shown.toString() != now)
        label->setProperty(kSimplified, now);
    const QString target = inShownScript(label->property(kSimplified).toString());
    label->setProperty(kShown, target);
    if (target != now)
        label->setText(target);
}

// The dynamic properties of a line edit's placeholder and of a window's title, converted in place as a
// rich label's text is.
constexpr char kSimplifiedPlaceholder[] = "xichenSimplifiedPlaceholder";
constexpr char kShownPlaceholder[] = "xichenShownPlaceholder";
constexpr char kSimplifiedTitle[] = "xichenSimplifiedTitle";
constexpr char kShownTitle[] = "xichenShownTitle";

void syncPlaceholder(QLineEdit* edit) {
    const QString now = edit->placeholderText();
    if (now.isEmpty() && !edit->property(kShownPlaceholder).isValid())
        return;
    const QVariant shown = edit->property(kShownPlaceholder);
    if (!shown.isValid() || shown.toString() != now)
        edit->setProperty(kSimplifiedPlaceholder, now);
    const QString target = inShownScript(edit->property(kSimplifiedPlaceholder).toString());
    edit->setProperty(kShownPlaceholder, target);
    if (target != now)
        edit->setPlaceholderText(target);
}

void syncTitle(QWidget* window) {
    const QString now = window->windowTitle();
    const QVariant shown = window->property(kShownTitle);
    if (!shown.isValid() || shown.toString() != now)
        window->setProperty(kSimplifiedTitle, now);
    const QString target = inShownScript(window->property(kSimplifiedTitle).toString());
    window->setProperty(kShownTitle, target);
    if (target != now)
        window->setWindowTitle(target);
}

// Qt's own texts (the file dialogs, the print preview) in Chinese: its translations of the script shown.
QTranslator* qtTranslator() {
    static QTranslator* translator = nullptr;
    if (!translator) {
        translator = new QTranslator(qApp);
        QCoreApplication::installTranslator(translator);
    }
    return translator;
}

void loadQtTranslations(traditional::Script script) {
    QTranslator* translator = qtTranslator();
    const QString name =
        script == traditional::Script::Simplified ? QStringLiteral("qtbase_zh_CN") : QStringLiteral("qtbase_zh_TW");
    // Loading replaces what the translator held; a machine without the translations keeps Qt's English.
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::removeTranslator(translator), QCoreApplication::installTranslator(translator);
}

// A text box: its document is converted in place, as plain text or as HTML.
template <typename Edit> void syncDocument(Edit* edit, bool rich) {
    QTextDocument* document = edit->document();
    if (!edit->property(kChanged).isValid()) {
        QObject::connect(document, &QTextDocument::contentsChanged, edit, [edit] {
            if (!g_converting)
                edit->setProperty(kChanged, true);
        });
        edit->setProperty(kChanged, true);
    }
    if (edit->property(kChanged).toBool()) {
        const QString simplified = rich ? document->toHtml() : document->toPlainText();
        edit->setProperty(kSimplified, simplified);
        edit->setProperty(kShown, simplified);
        edit->setProperty(kChanged, false);
    }
    const QString target = inShownScript(edit->property(kSimplified).toString());
    if (target == edit->property(kShown).toString())
        return;
    g_converting = true;
    if constexpr (std::is_same_v<Edit, QTextEdit>) {
        if (rich)
            edit->setHtml(target);
        else
            edit->setPlainText(target);
    } else {
        edit->setPlainText(target);
    }
    g_converting = false;
    edit->setProperty(kShown, target);
}

// Converts rich labels and text boxes just before they are painted.
class RichTextWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's title, painted by the desktop: converted when the window is shown or retitled.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && watched->isWidgetType())
            if (auto* window = static_cast<QWidget*>(watched); window->isWindow())
                syncTitle(window);
        if (event->type() != QEvent::Paint)
            return false;
        // A line edit paints its own placeholder; its text is the user's and stays as typed.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            syncPlaceholder(edit);
            return false;
        }
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            // The style draws a label's plain text, unless it can be selected: then, like rich text, the
            // label lays it out itself.
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich || (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
                syncLabel(label);
            return false;
        }
        QObject* owner = watched->parent();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(owner); plain && plain->viewport() == watched)
            syncDocument(plain, false);
        else if (auto* rich = qobject_cast<QTextEdit*>(owner); rich && rich->viewport() == watched)
            syncDocument(rich, rich->acceptRichText());
        return false;
    }
};

} // namespace

traditional::Script shownScript() {
    return g_script;
}

QString setShownScript(traditional::Script script) {
    if (script == g_script)
        return {};
    try {
        traditional::loadDictionaries(script);
    } catch (const traditional::DictionaryError& e) {
        return QString::fromUtf8(e.what());
    }
    g_script = script;
    conversions().clear();
    loadQtTranslations(script);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->isWindow())
            syncTitle(widget);
        widget->update();
    }
    return {};
}

void keepAsTyped(const QStringList& names) {
    std::vector<std::string> typed;
    for (const QString& name : names)
        if (!name.trimmed().isEmpty())
            typed.push_back(name.toStdString());
    if (typed == g_typed)
        return;
    g_typed = std::move(typed);
    conversions().clear();
    if (g_script != traditional::Script::Simplified)
        for (QWidget* widget : QApplication::allWidgets())
            widget->update();
}

QString inShownScript(const QString& text) {
    if (g_script == traditional::Script::Simplified || text.isEmpty())
        return text;
    auto& cache = conversions();
    if (const auto found = cache.constFind(text); found != cache.constEnd())
        return *found;
    if (cache.size() > 4096)
        cache.clear();
    const QByteArray utf8 = text.toUtf8();
    const QString converted = QString::fromStdString(
        textInScript(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), g_typed, g_script));
    cache.insert(text, converted);
    return converted;
}

void installScriptView() {
    if (qobject_cast<ScriptStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new ScriptStyle(QApplication::style()->name()));
    qApp->installEventFilter(new RichTextWatcher(qApp));
    loadQtTranslations(g_script);
}

ShownAsWritten::ShownAsWritten() : m_saved(g_script) {
    g_script = traditional::Script::Simplified;
}

ShownAsWritten::~ShownAsWritten() {
    g_script = m_saved;
}

void ScriptChoice::paintEvent(QPaintEvent* event) {
    const ShownAsWritten asWritten;
    QComboBox::paintEvent(event);
}

ScriptStyle::ScriptStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void ScriptStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, inShownScript(text), textRole);
}

void ScriptStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == CE_ItemViewItem && g_script != traditional::Script::Simplified) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            QStyleOptionViewItem shown(*item);
            shown.text = inShownScript(item->text);
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

ScriptChoice* scriptChoice(QWidget* parent, std::function<void(const QString& problem)> changed) {
    auto* script = new ScriptChoice(parent);
    script->setObjectName(QStringLiteral("文字选择"));
    script->addItems({QStringLiteral("简体"), QStringLiteral("繁體（台灣）"), QStringLiteral("繁體（香港）")});
    QObject::connect(script, &QComboBox::currentIndexChanged, script, [script, changed](int index) {
        if (index < 0) {
            script->setCurrentIndex(0);
            return;
        }
        constexpr traditional::Script kScripts[] = {traditional::Script::Simplified, traditional::Script::Taiwan,
                                                    traditional::Script::HongKong};
        const QString problem = setShownScript(kScripts[index]);
        if (!problem.isEmpty()) {
            const QSignalBlocker blocker(script);
            script->setCurrentIndex(0);
        }
        if (changed)
            changed(problem);
    });
    return script;
}

namespace {

// The script the window shows: 简体, 繁體（台灣）or 繁體（香港）.
constexpr FormKey kScriptKeys[] = {{"xs", "wz", "文字选择"}};

} // namespace

std::span<const FormKey> ScriptChoice::rememberedKeys() {
    return kScriptKeys;
}

} // namespace xichen::app
