// The message line of a page: a message about an entry, right under the page's entries and buttons.
// While the page still shows the results of an earlier command, the line 以下为上一次的结果 follows the
// message and those results are greyed, so that they are never taken for fresh ones. The message
// makes room for itself: the controls below it move down by its height.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace xichen::app {

class PageNotice {
public:
    /// `messageName` is the form name of the message label, `staleName` that of the 以下为上一次的结果
    /// label; `slot` is where the message begins (its height grows with the text).
    PageNotice(QWidget* page, const char* messageName, const char* staleName, QRect slot);

    /// Controls that move down by the message's height.
    void moveWhenShown(QList<QWidget*> controls) { m_moved = std::move(controls); }
    /// Controls whose top moves down by the message's height while their bottom stays.
    void shrinkWhenShown(QList<QWidget*> controls) { m_shrunk = std::move(controls); }
    /// The results of the page, greyed while they are the previous ones.
    void setResults(QList<QWidget*> results) { m_results = std::move(results); }

    /// Shows the message; `resultsShown` tells whether the page still shows results of an earlier
    /// command (they are then marked as the previous ones). An empty message clears the line.
    void show(const QString& message, bool resultsShown);
    /// Shows notes about fresh results (the births' warnings), in the note colour; `link`, when not empty,
    /// ends them with a link that calls `onLink` (a one-click correction). None: the line clears. Notes
    /// that take more than one line fold into one line, the first note cut short and 展开 to open them:
    /// open, they lie over the results (which keep their place and height) until 收起.
    void showNotes(const QStringList& notes, const QString& link = {}, std::function<void()> onLink = {});
    /// Whether folded notes are open.
    bool notesOpen() const { return m_open; }
    void clear() { show(QString(), false); }

    bool stale() const { return m_stale; }
    /// The message shown; empty when the line is clear.
    QString message() const;

private:
    void place(int height);
    void setNoteLook(bool note);
    void showNotesFolded();
    void showText(const QString& message, bool resultsShown);

    QLabel* m_message;
    QLabel* m_staleLine;
    QRect m_slot;
    QList<QWidget*> m_moved;
    QList<QWidget*> m_shrunk;
    QList<QWidget*> m_results;
    QList<QRect> m_homes; // the geometry of m_moved then m_shrunk while no message is shown
    bool m_stale = false;
    std::function<void()> m_onLink;
    QStringList m_notes; // the notes shown, and the link that ends them
    QString m_link;
    bool m_open = false;
    int m_foldedHeight = 0; // the height of the folded line
};

} // namespace xichen::app
