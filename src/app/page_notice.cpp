/*
 * Keeps a page's message label and its 以下为上一次的结果 line, and moves the page's other controls to make
 * room. show() and showNotes() both go through showText(). showText() sets the text and the
 * label's geometry, greys the registered results while the message is stale, and calls place() to
 * shift the controls by the message height plus a gap. Notes fold into one line with a 展开 link.
 * The label's link handler flips m_open and redraws. place() saves the controls' geometry the
 * first time it runs and always offsets from it, so repeated calls never add up.
 */
#include "app/page_notice.h"

#include <QFontMetrics>
#include <QGraphicsColorizeEffect>
#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace xichen::app {
namespace {

// The fixed height of the stale line, added under the message's own height.
constexpr int kStaleLineHeight = 18;
constexpr int kGap = 4;

} // namespace

PageNotice::PageNotice(QWidget* page, const char* messageName, const char* staleName, QRect slot) : m_slot(slot) {
    m_message = new QLabel(page);
    m_message->setObjectName(QString::fromUtf8(messageName));
    m_message->setProperty("status", true);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();
    // The hrefs "open" and "close" fold or unfold the notes; any other href (showNotesFolded
    // writes "fix") calls the caller's callback, when there is one.
    QObject::connect(m_message, &QLabel::linkActivated, m_message, [this](const QString& link) {
        if (link == QLatin1String("open") || link == QLatin1String("close")) {
            m_open = link == QLatin1String("open");
            showNotesFolded();
        } else if (m_onLink) {
            m_onLink();
        }
    });
    m_staleLine = new QLabel(QStringLiteral("以下为上一次的结果"), page);
    m_staleLine->setObjectName(QString::fromUtf8(staleName));
    m_staleLine->setProperty("stale", true);
    m_staleLine->hide();
}

void PageNotice::showNotes(const QStringList& notes, const QString& link, std::function<void()> onLink) {
    if (notes.isEmpty()) {
        clear();
        return;
    }
    m_notes = notes;
    m_link = link;
    m_onLink = std::move(onLink);
    // New notes always start folded.
    m_open = false;
    showNotesFolded();
}

void PageNotice::showNotesFolded() {
    const QString linkHtml =
        m_link.isEmpty() ? QString() : QStringLiteral(" <a href=\"fix\">%1</a>").arg(m_link.toHtmlEscaped());
    QStringList lines;
    for (const QString& note : m_notes)
        lines << note.toHtmlEscaped();
    // Plain text used only to measure whether one note and its link fit on a single line of the
    // slot.
    const QString whole = QStringLiteral("注意：") + m_notes.join(QStringLiteral(" ")) + QStringLiteral(" ") + m_link;
    const QFontMetrics metrics(m_message->font());
    // Two or more notes always fold, however short they are.
    const bool oneLine = m_notes.size() == 1 && metrics.horizontalAdvance(whole) <= m_slot.width();
    QString html;
    if (oneLine) {
        html = QStringLiteral("注意：") + lines.front() + linkHtml;
    } else if (!m_open) {
        const QString open = QStringLiteral("展开（%1条）").arg(m_notes.size());
        // Width left for the first note: the slot less the 展开 link, the correction link and a
        // 16-pixel margin, never under 40. With a 780-pixel slot and 120 pixels of links, the note
        // gets 644 pixels.
        const int room = m_slot.width() - metrics.horizontalAdvance(open + QStringLiteral("  ") + m_link) - 16;
        // Elided before escaping, so the cut is measured on the visible characters rather than on
        // HTML entities.
        html = metrics.elidedText(QStringLiteral("注意：") + m_notes.front(), Qt::ElideRight, std::max(room, 40))
                   .toHtmlEscaped() +
               QStringLiteral(" <a href=\"open\">%1</a>").arg(open) + linkHtml;
    } else {
        html = QStringLiteral("注意：") + lines.join(QStringLiteral("<br>")) + linkHtml +
               QStringLiteral(" <a href=\"close\">收起</a>");
    }
    // The open notes' frame first, so that their height is measured inside it.
    m_message->setProperty("open", m_open && !oneLine);
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    // showText() sets AutoText and the plain look, so rich text and the note look must be set
    // after it.
    showText(html, false);
    m_message->setTextFormat(Qt::RichText);
    m_message->setToolTip(m_notes.join(QStringLiteral("\n")));
    setNoteLook(true);
    // One line of room under the entries, folded or open: open notes lie over the results.
    if (!m_open || oneLine)
        m_foldedHeight = m_message->height();
    else
        place(m_foldedHeight + kGap);
}

void PageNotice::setNoteLook(bool note) {
    // Skips the re-polish when the look is already right.
    if (m_message->property("note").toBool() == note)
        return;
    m_message->setProperty("note", note);
    m_message->setProperty("status", !note);
    m_message->setTextInteractionFlags(note ? Qt::TextBrowserInteraction : Qt::TextSelectableByMouse);
    // Unpolish and polish make the style sheet read the changed dynamic properties again.
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
}

void PageNotice::show(const QString& message, bool resultsShown) {
    // A plain message drops the frame of open notes.
    if (m_message->property("open").toBool()) {
        m_message->setProperty("open", false);
        m_message->style()->unpolish(m_message);
        m_message->style()->polish(m_message);
    }
    m_open = false;
    showText(message, resultsShown);
}

void PageNotice::showText(const QString& message, bool resultsShown) {
    setNoteLook(false);
    m_message->setAutoFillBackground(false);
    m_message->setTextFormat(Qt::AutoText);
    m_message->setText(message);
    m_message->setToolTip(message);
    // Results are marked stale only when there is a message and earlier results are still shown.
    m_stale = !message.isEmpty() && resultsShown;
    for (QWidget* result : m_results) {
        if (m_stale) {
            // Each result gets its own effect; setGraphicsEffect replaces any earlier one, and
            // nullptr removes it.
            auto* grey = new QGraphicsColorizeEffect(result);
            grey->setColor(QColor(0x9a, 0x94, 0x8c));
            grey->setStrength(0.85);
            result->setGraphicsEffect(grey);
        } else {
            result->setGraphicsEffect(nullptr);
        }
    }
    if (message.isEmpty()) {
        m_message->hide();
        m_staleLine->hide();
        place(0);
        return;
    }
    // The label's height is that of its text wrapped at the slot's width.
    const int textHeight = m_message->heightForWidth(m_slot.width());
    m_message->setGeometry(m_slot.x(), m_slot.y(), m_slot.width(), textHeight);
    m_message->show();
    m_message->raise();
    int height = textHeight;
    if (m_stale) {
        m_staleLine->setGeometry(m_slot.x(), m_slot.y() + textHeight, m_slot.width(), kStaleLineHeight);
        m_staleLine->show();
        m_staleLine->raise();
        height += kStaleLineHeight;
    } else {
        m_staleLine->hide();
    }
    place(height + kGap);
}

void PageNotice::place(int height) {
    // The homes are filled once, in the order m_moved then m_shrunk, and the indexes below read
    // them back in that order.
    if (m_homes.isEmpty())
        for (const QList<QWidget*>* group : {&m_moved, &m_shrunk})
            for (QWidget* control : *group)
                m_homes << control->geometry();
    qsizetype i = 0;
    for (QWidget* control : m_moved)
        control->setGeometry(m_homes[i++].translated(0, height));
    for (QWidget* control : m_shrunk)
        control->setGeometry(m_homes[i++].adjusted(0, height, 0, 0));
}

QString PageNotice::message() const {
    return m_message->text();
}

} // namespace xichen::app
