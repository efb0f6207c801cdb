// Captions whose runs of blanks hold controls, as "选择时间：         时        分       秒" holds the hour,
// minute and second lists: the caption keeps its text as written and draws it piece by piece, each
// run of blanks widened until its control fits.
#pragma once

#include <QCheckBox>
#include <QList>
#include <QWidget>

namespace xichen::app {

/// Lays out the pieces of a caption: text runs and gaps (three or more blanks after some text).
class GapLayout {
public:
    /// Places `controls` (siblings of the caption) over the gaps, in order, for a caption whose text
    /// starts at `origin` in the parent's coordinates with the given font; returns the text's width.
    static int place(const QString& text, const QFont& font, QPoint origin, int height, const QList<QWidget*>& controls,
                     QList<QPair<int, QString>>* pieces = nullptr);
};

class GapCaption : public QWidget {
    Q_OBJECT
public:
    GapCaption(const QString& text, QWidget* parent);
    QString text() const { return m_text; }
    /// Places the controls over the gaps and sizes the caption to the whole line.
    void setControls(const QList<QWidget*>& controls);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QList<QPair<int, QString>> m_pieces;
};

/// A check box whose caption holds a control in its gap ("显示评分高于        分的吉日").
class GapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    GapCheckBox(const QString& text, QWidget* parent);
    void setControls(const QList<QWidget*>& controls);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int textLeft() const;
    QList<QPair<int, QString>> m_pieces;
};

} // namespace xichen::app
