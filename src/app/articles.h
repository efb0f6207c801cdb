// The article library of the page 择吉常识: eighteen fixed articles on date selection and wedding customs,
// kept as UTF-8 files under data/articles and compiled into the program.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace xichen::app {

/// The titles in the order of the article tree.
const QStringList& articleTitles();

/// The article whose title equals `title` exactly (lines ending in "\r\n"); nullopt for any other text.
std::optional<QString> articleText(const QString& title);

} // namespace xichen::app
