/*
 * Maps each article title to a text file compiled in as a resource: a title's position in the
 * fixed list gives the file's number, and articleText reads that file as UTF-8.
 */
#include "app/articles.h"

#include <QFile>

namespace xichen::app {

const QStringList& articleTitles() {
    static const QStringList titles{
        QStringLiteral("黄历名词解释"),
        QStringLiteral("如何正确使用你手中的日历"),
        QStringLiteral("用事的择日方法"),
        QStringLiteral("民间黄历应用"),
        QStringLiteral("十二建星吉凶内涵详解"),
        QStringLiteral("择日的重要性"),
        QStringLiteral("嫁娶择日要论"),
        QStringLiteral("择吉（择日）解灾"),
        QStringLiteral("何谓天地间的神煞"),
        QStringLiteral("生辰八字配对合婚"),
        QStringLiteral("黄道吉日"),
        QStringLiteral("结婚安床有什么讲究"),
        QStringLiteral("结婚当天新娘注意事项"),
        QStringLiteral("现代婚礼习俗有哪些"),
        QStringLiteral("铺床吉祥语推荐"),
        QStringLiteral("结婚当天新郎接亲流程"),
        QStringLiteral("伴郎在婚礼上要做什么"),
        QStringLiteral("结婚要避开哪些日子"),
    };
    return titles;
}

std::optional<QString> articleText(const QString& title) {
    const qsizetype index = articleTitles().indexOf(title);
    if (index < 0)
        return std::nullopt;
    // The number is the title's index plus one, padded to two digits: index 0 opens
    // ":/articles/01.txt" and index 17 opens ":/articles/18.txt".
    QFile file(QStringLiteral(":/articles/%1.txt").arg(index + 1, 2, 10, QLatin1Char('0')));
    // A known title whose file cannot be opened gives an empty string, not nullopt, so callers can
    // still tell an unknown title apart.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace xichen::app
