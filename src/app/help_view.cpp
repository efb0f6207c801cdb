/*
 * Lets the browser show only about:blank and bundled qrc resources, with every link opening inside
 * the view.
 */
#include "app/help_view.h"

namespace xichen::app {
namespace {

const QUrl kBlank(QStringLiteral("about:blank"));

} // namespace

HelpView::HelpView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

bool HelpView::blank() const {
    return source().isEmpty() || source() == kBlank;
}

QVariant HelpView::loadResource(int type, const QUrl& name) {
    // Any scheme other than qrc loads as nothing.
    if (name == kBlank)
        return QString();
    if (name.scheme() != QStringLiteral("qrc"))
        return {};
    return QTextBrowser::loadResource(type, name);
}

} // namespace xichen::app
