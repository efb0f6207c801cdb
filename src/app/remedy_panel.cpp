/*
 * Holds the remedy texts and the panel that shows them. The texts are read from the resource file
 * once, on the first lookup, into a table keyed by item name, and remedyText looks items up in it.
 * The panel is built hidden; open fills its title and an HTML body, centres it over its parent,
 * shows it and puts focus on the close button. The button or Escape hides it again, and the next
 * open fills it afresh.
 */
#include "app/remedy_panel.h"

#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace xichen::app {
namespace {

/// The sections of the remedy file: a line "【item】" opens the text of that item.
QHash<QString, QString> readRemedies() {
    QHash<QString, QString> texts;
    // A resource that cannot be opened leaves the table empty, so every lookup then gives nullopt.
    QFile file(QStringLiteral(":/articles/remedies.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QString item;
    QStringList lines;
    // Text before the first header is dropped, since no item is set yet. The join is trimmed, so
    // blank lines around a section vanish: "【A】", " x ", "" gives A → "x".
    const auto flush = [&] {
        if (!item.isEmpty())
            texts.insert(item, lines.join(QLatin1Char('\n')).trimmed());
        lines.clear();
    };
    // A "\r\n" file leaves a '\r' on each line, which trimmed() removes.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("【")) && trimmed.endsWith(QStringLiteral("】"))) {
            flush();
            // 【 and 】 are one UTF-16 unit each, so this keeps just the name between them.
            item = trimmed.mid(1, trimmed.size() - 2);
        } else if (!item.isEmpty()) {
            lines << trimmed;
        }
    }
    // The last section has no header after it, so it is stored here.
    flush();
    return texts;
}

} // namespace

std::optional<QString> remedyText(const QString& item) {
    // A function-local static, so the file is read once, on the first call, and never again.
    static const QHash<QString, QString> texts = readRemedies();
    const auto found = texts.constFind(item);
    if (found == texts.constEnd())
        return std::nullopt;
    return *found;
}

RemedyPanel::RemedyPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("解煞面板"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(
        QStringLiteral("QFrame#解煞面板 { background: #fffaf0; border: 2px solid #a3151d; border-radius: 6px; }"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("解煞面板标题"));
    m_title->setProperty("caption", true);
    m_title->setGeometry(14, 8, 420, 24);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("解煞说明框"));
    m_text->setOpenLinks(false);
    m_close = new QPushButton(QStringLiteral("知道了"), this);
    m_close->setObjectName(QStringLiteral("解煞面板关闭"));
    m_close->setProperty("command", true);
    m_close->setAutoDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void RemedyPanel::open(const QString& item, bool bad, const QString& verdict, const QString& remedy) {
    m_title->setText(QStringLiteral("解煞方法 · %1").arg(item));
    QString body;
    if (bad) {
        // The section from the file wins; the row's own remedy column is used only when the file
        // has no section for the item.
        body = remedyText(item).value_or(remedy);
    } else {
        body = QStringLiteral("这一项的结果为“%1”，无需化解。").arg(verdict);
    }
    // One paragraph a line; the closing line about customs in a quieter ink.
    QString html;
    // Blank lines are skipped, so "last line" means the last line with text. A single line never
    // gets the quieter colour.
    const QStringList lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i)
        html += QStringLiteral("<p style=\"margin: 0 0 6px 0; %1\">%2</p>")
                    .arg(i + 1 == lines.size() && lines.size() > 1 ? QStringLiteral("color: #8a6a3a;") : QString(),
                         lines[i].toHtmlEscaped());
    m_text->setHtml(html);

    const QWidget* page = parentWidget();
    const QSize size(560, 236);
    // The panel is centred across the parent's width and fixed 124 pixels from its top, so it
    // needs a parent widget.
    setGeometry((page->width() - size.width()) / 2, 124, size.width(), size.height());
    m_title->setGeometry(14, 8, size.width() - 28, 24);
    m_text->setGeometry(12, 36, size.width() - 24, size.height() - 84);
    m_close->setGeometry(size.width() - 112, size.height() - 42, 98, 30);
    show();
    raise();
    // The button is autoDefault, so Enter closes the panel once it has focus.
    m_close->setFocus(Qt::OtherFocusReason);
}

QString RemedyPanel::text() const {
    return m_text->toPlainText();
}

// Escape hides the panel; every other key goes to QFrame.
void RemedyPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace xichen::app
