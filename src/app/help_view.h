// The HTML view of the help page: it shows the help bundled with the program and reaches nothing
// outside it (no network, no files of the system).
#pragma once

#include <QTextBrowser>

namespace xichen::app {

class HelpView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpView(QWidget* parent = nullptr);
    /// Whether the view still shows the blank page it starts with (about:blank, or nothing yet).
    bool blank() const;
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace xichen::app
