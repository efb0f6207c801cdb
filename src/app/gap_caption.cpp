/*
 * Lays out captions in which runs of blanks hold sibling controls, and paints the remaining text.
 * GapLayout::place walks the text, moves each control over its gap and records the x position of
 * each text piece. GapCaption and GapCheckBox call place from setControls, keep the pieces, resize
 * themselves to the laid-out width and draw the pieces in paintEvent. place uses pos(), font() and
 * height() as they are at the time of the call, so setControls must come after the widget has its
 * geometry and font.
 */
#include "app/gap_caption.h"
#include "app/script_view.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace xichen::app {

int GapLayout::place(const QString& text, const QFont& font, QPoint origin, int height, const QList<QWidget*>& controls,
                     QList<QPair<int, QString>>* pieces) {
    const QFontMetrics metrics(font);
    int x = 0;
    qsizetype control = 0;
    qsizetype i = 0;
    // The text is split into alternating runs, each either all blanks or containing no blank.
    while (i < text.size()) {
        qsizetype j = i;
        if (text[i] == QLatin1Char(' ')) {
            while (j < text.size() && text[j] == QLatin1Char(' '))
                ++j;
        } else {
            while (j < text.size() && text[j] != QLatin1Char(' '))
                ++j;
        }
        const QString piece = text.mid(i, j - i);
        // A run is a gap only if it has at least three blanks, does not start the text and still
        // has a control left for it. Other blank runs only add their own width.
        const bool gap = piece.startsWith(QLatin1Char(' ')) && piece.size() >= 3 && i > 0 && control < controls.size();
        int width = metrics.horizontalAdvance(piece);
        if (gap) {
            QWidget* w = controls[control++];
            // The gap is widened to the control's width plus 8, and the control is centred in it
            // both ways. For example, a 40 px gap and a 60 px control give a width of 68, with the
            // control 4 px in.
            width = qMax(width, w->width() + 8);
            w->move(origin.x() + x + (width - w->width()) / 2, origin.y() + (height - w->height()) / 2);
            // The control is raised so that it stays above the caption drawn beneath it.
            w->raise();
        } else if (pieces && !piece.startsWith(QLatin1Char(' '))) {
            pieces->push_back({x, piece});
        }
        x += width;
        i = j;
    }
    return x;
}

GapCaption::GapCaption(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    // Mouse events pass through the caption to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GapCaption::setControls(const QList<QWidget*>& controls) {
    m_pieces.clear();
    const int width = GapLayout::place(m_text, font(), pos(), height(), controls, &m_pieces);
    resize(width, height());
}

void GapCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const auto& [x, piece] : m_pieces)
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, inShownScript(piece));
}

GapCheckBox::GapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

// The pieces start where the style would put the check box's own label.
int GapCheckBox::textLeft() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).x();
}

void GapCheckBox::setControls(const QList<QWidget*>& controls) {
    m_pieces.clear();
    const int left = textLeft();
    const int width = GapLayout::place(text(), font(), pos() + QPoint(left, 0), height(), controls, &m_pieces);
    resize(left + width, height());
}

void GapCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The label text is cleared so that the style draws only the indicator, and the pieces are
    // drawn afterwards at their laid-out positions.
    option.text.clear();
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    const int left = textLeft();
    painter.setPen(palette().color(QPalette::WindowText));
    for (const auto& [x, piece] : m_pieces)
        painter.drawText(QRect(left + x, 0, width() - left - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         inShownScript(piece));
}

bool GapCheckBox::hitButton(const QPoint& pos) const {
    // The whole widget area toggles the box, including text pieces and gaps that no raised control
    // covers.
    return rect().contains(pos);
}

} // namespace xichen::app
