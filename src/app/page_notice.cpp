#include "app/page_notice.h"

#include <QGraphicsColorizeEffect>
#include <QLabel>
#include <QWidget>

namespace xichen::app {
namespace {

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
    m_staleLine = new QLabel(QStringLiteral("以下为上一次的结果"), page);
    m_staleLine->setObjectName(QString::fromUtf8(staleName));
    m_staleLine->setProperty("stale", true);
    m_staleLine->hide();
}

void PageNotice::show(const QString& message, bool resultsShown) {
    m_message->setText(message);
    m_message->setToolTip(message);
    m_stale = !message.isEmpty() && resultsShown;
    for (QWidget* result : m_results) {
        if (m_stale) {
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
