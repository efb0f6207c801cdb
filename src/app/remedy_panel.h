// The remedy panel of the findings table: a double click on a row opens it over the table with the
// rule's meaning and the customs people follow to soften it (化解), or says that the row needs none.
// The texts are data/articles/remedies.txt, one section per rule, headed by the rule's item name.
#pragma once

#include <QFrame>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace xichen::app {

/// The remedy text of the rule whose findings row is named `item` (the 分析项目 column); nullopt when
/// there is none.
std::optional<QString> remedyText(const QString& item);

class RemedyPanel : public QFrame {
    Q_OBJECT
public:
    explicit RemedyPanel(QWidget* parent);

    /// Opens the panel for a row: its item name, whether its verdict is 凶, the verdict as the row shows it
    /// (吉, 凶, 平, 未判) and its remedy column.
    void open(const QString& item, bool bad, const QString& verdict, const QString& remedy);

    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_title;
    QTextBrowser* m_text;
    QPushButton* m_close;
};

} // namespace xichen::app
