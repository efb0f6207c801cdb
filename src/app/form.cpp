// The form of the main window: the title bar, the navigation and the plain pages (articles, help, adviser,
// about) with their form names; the pages with a command build their own controls.
#include "app/analysis_page.h"
#include "app/articles.h"
#include "app/case_book_window.h"
#include "app/chart_page.h"
#include "app/form_controls.h"
#include "app/help_view.h"
#include "app/main_window.h"
#include "app/match_page.h"
#include "app/page_notice.h"
#include "app/script_view.h"
#include "app/skin.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

namespace xichen::app {
using namespace form;

// Lays the title bar out at fixed coordinates, with four round buttons on the right, the case-book
// button and script list left of them, the row of eight navigation buttons below, and the footer.
// Each click is handed to a MainWindow method such as showPageOfButton or caseBook.
void MainWindow::buildTitleBar() {
    auto* title = label(this, QStringLiteral("喜辰通 · 婚嫁择吉通书"), QRect(46, 4, 360, 24), "标题标签");
    title->setProperty("title", true);
    // Clicks on the title pass through to the window beneath instead of stopping at the label.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Only the first of the Look's five members, the face, is given, and there is no caption. The
    // callers space the 24-pixel buttons 28 apart: 698, 726, 754, 782.
    const auto titleButton = [this](const char* name, const QString& face, const QString& tip, int x) {
        auto* b = new PictureButton({face, {}, {}, {}, {}}, QString(), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(tip);
        b->setGeometry(x, 5, 24, 24);
        return b;
    };
    auto* adviser = titleButton("专家按钮", QStringLiteral("title_adviser.svg"), QStringLiteral("请专业人士把关"), 698);
    auto* about = titleButton("关于按钮", QStringLiteral("title_about.svg"), QStringLiteral("关于软件"), 726);
    auto* minimise = titleButton("最小化按钮", QStringLiteral("title_minimise.svg"), QStringLiteral("最小化"), 754);
    auto* close = titleButton("图形按钮1", QStringLiteral("title_close.svg"), QStringLiteral("关闭"), 782);
    // The adviser's case book, in a window of its own.
    auto* cases = new QPushButton(QStringLiteral("案例簿"), this);
    cases->setObjectName(QStringLiteral("案例簿按钮"));
    cases->setToolTip(QStringLiteral("案例簿：每对新人的出生资料、备注与历次分析"));
    cases->setGeometry(522, 7, 58, 22);
    // show alone would leave a book that is already open behind the main window; raise and
    // activateWindow bring it forward and give it the keyboard.
    connect(cases, &QPushButton::clicked, this, [this] {
        CaseBookWindow& book = caseBook();
        book.show();
        book.raise();
        book.activateWindow();
    });
    // The title buttons use the navigation buttons' 1-based numbers, so 7 and 8 open the same
    // pages as 专家咨询 and 关于软件.
    connect(adviser, &QAbstractButton::clicked, this, [this] { showPageOfButton(7); });
    connect(about, &QAbstractButton::clicked, this, [this] { showPageOfButton(8); });
    connect(minimise, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);

    // The script of every text the window shows, remembered in the settings file. An entry the list does
    // not have (a file of the old program has none) leaves the window in Simplified Chinese.
    installScriptView();
    // After any change of script, a problem the choice reports goes to the analysis page's notice
    // line, and the entry pages' place lists are redrawn in the new script either way.
    auto* script = m_scriptChoice = scriptChoice(this, [this](const QString& problem) {
        if (!problem.isEmpty())
            m_analysisPage->notice().show(problem, false);
        entryPages().showPlacesInScript();
    });
    script->setGeometry(586, 7, 104, 22);
    script->setToolTip(QStringLiteral("以简体或繁体中文（台湾、香港用字）显示"));

    struct Nav {
        const char* icon;
        const char* caption;
    };
    // Button k shows page: 1 → 0 吉日分析, 2 → 2 挑选吉日, 3 → 1 择吉常识, 4 → 3, 5 → 4, 6 → 5, 7 → 6, 8 → 7.
    const Nav navs[8] = {{"analysis.svg", "吉日分析"}, {"picking.svg", "挑选吉日"}, {"articles.svg", "择吉常识"},
                         {"matching.svg", "八字合婚"}, {"chart.svg", "生辰八字"},   {"help.svg", "使用帮助"},
                         {"adviser.svg", "专家咨询"},  {"about.svg", "关于软件"}};
    // Buttons are 93 wide on a 97 step, leaving 4-pixel gaps: the last, k = 7, starts at 684 and
    // ends at 777.
    for (int k = 0; k < 8; ++k) {
        PictureButton::Look look{QStringLiteral("nav_normal.svg"), QStringLiteral("nav_current.svg"),
                                 QString::fromUtf8(navs[k].icon), palette::kLightGold, palette::kRed};
        auto* b = new PictureButton(look, QString::fromUtf8(navs[k].caption), this);
        b->setObjectName(QStringLiteral("选项按钮%1").arg(k + 1));
        b->setGeometry(5 + 97 * k, 31, 93, 83);
        // k is captured by value, so each lambda keeps its own index and passes the 1-based button
        // number.
        connect(b, &QAbstractButton::clicked, this, [this, k] { showPageOfButton(k + 1); });
        m_navButtons[static_cast<std::size_t>(k)] = b;
    }

    // The footer spans x 24 to 584, and the version label takes 600 to 794, aligned right against
    // the window's edge.
    auto* footer = label(this, QStringLiteral("依传统择吉规则推算，结果仅供参考 · 所有计算均在本机完成"),
                         QRect(24, 576, 560, 20), "底部标签");
    footer->setProperty("footer", true);
    footer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* version =
        label(this, QStringLiteral("版本 %1").arg(QStringLiteral(XICHEN_VERSION)), QRect(600, 576, 194, 20));
    version->setProperty("footer", true);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The report entry is kept in m_reportEntry and sits first, in bold, ahead of one item per article
// title in articleTitles() order. Every kind of choice goes through ShowArticle.
void MainWindow::buildArticlePage(QWidget* page) {
    m_articleTree = new QTreeWidget(page);
    m_articleTree->setObjectName(QStringLiteral("树型框3"));
    m_articleTree->setGeometry(6, 6, 226, 430);
    m_articleTree->setHeaderHidden(true);
    m_articleTree->setRootIsDecorated(false);
    m_articleTree->setIconSize(QSize(16, 16));
    // One icon is built here and shared by every article item.
    const QIcon icon = pictureIcon(QStringLiteral("article.svg"), QSize(16, 16));
    m_reportEntry = new QTreeWidgetItem(m_articleTree, QStringList{QStringLiteral("分析报告")});
    m_reportEntry->setIcon(0, pictureIcon(QStringLiteral("report.svg"), QSize(16, 16)));
    m_reportEntry->setToolTip(0, QStringLiteral("上一次分析或挑选吉日的完整文字报告"));
    QFont bold = m_articleTree->font();
    bold.setBold(true);
    m_reportEntry->setFont(0, bold);
    for (const QString& title : articleTitles()) {
        auto* item = new QTreeWidgetItem(m_articleTree, QStringList{title});
        item->setIcon(0, icon);
        item->setToolTip(0, title);
    }
    m_articleCaption = label(page, QStringLiteral("    文章内容"), QRect(238, 6, 540, 22), "文章标题标签");
    m_articleCaption->setProperty("caption", true);
    m_reportBox = reportBox(page, "八字编辑框1", QRect(238, 30, 556, 406));

    // Activation, by Enter or the platform's click or double click, shows the article as a plain
    // click does.
    connect(m_articleTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowArticle(item); });
    connect(m_articleTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ShowArticle(item); });
    // Moving through the titles with the keyboard chooses them too; the first focus does not.
    connect(m_articleTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                // The first current item has no previous one, so gaining focus shows nothing. A
                // null current, as when the tree is cleared, is skipped too.
                if (current && previous)
                    ShowArticle(current);
            });
}

void MainWindow::buildHelpPage(QWidget* page) {
    auto* caption = label(page, QStringLiteral("使用帮助"), QRect(12, 6, 300, 28));
    caption->setProperty("pageTitle", true);
    auto* line =
        label(page, QStringLiteral("各页的用法都在下面，点目录中的标题可直接跳到相应的说明。"), QRect(12, 34, 700, 20));
    line->setProperty("hint", true);
    m_help = new HelpView(page);
    m_help->setObjectName(QStringLiteral("超文本浏览框1"));
    m_help->setGeometry(6, 58, 788, 378);
}

// Fills the adviser page with HTML from the application's resources. If the resource cannot be
// opened, the box stays empty.
void MainWindow::buildAdviserPage(QWidget* page) {
    auto* caption = label(page, QStringLiteral("请专业人士把关"), QRect(12, 6, 400, 28));
    caption->setProperty("pageTitle", true);
    auto* note = new QTextBrowser(page);
    note->setObjectName(QStringLiteral("专家说明框"));
    note->setGeometry(6, 40, 788, 396);
    // With links not opened, clicking one leaves the page in place instead of navigating the
    // browser away from it.
    note->setOpenLinks(false);
    QFile file(QStringLiteral(":/app/help/adviser.html"));
    if (file.open(QIODevice::ReadOnly))
        note->setHtml(QString::fromUtf8(file.readAll()));
}

void MainWindow::buildAboutPage(QWidget* page) {
    auto* art = new QLabel(page);
    art->setObjectName(QStringLiteral("关于图片"));
    art->setGeometry(24, 70, 234, 207);
    // The picture is drawn for the window's device pixel ratio, so it stays sharp on high-density
    // screens.
    art->setPixmap(picture(QStringLiteral("about.svg"), QSize(234, 207), devicePixelRatioF()));
    auto* text = new QTextBrowser(page);
    text->setObjectName(QStringLiteral("关于说明框"));
    text->setGeometry(282, 8, 512, 428);
    text->setOpenLinks(false);
    text->setFrameShape(QFrame::NoFrame);
    // The stylesheet drops the border and background, so the text sits directly on the page.
    text->setStyleSheet(QStringLiteral("QTextBrowser { border: none; background: transparent; }"));
    QFile file(QStringLiteral(":/app/help/about.html"));
    // The @VERSION@ placeholder is replaced with the same XICHEN_VERSION the footer shows.
    if (file.open(QIODevice::ReadOnly))
        text->setHtml(
            QString::fromUtf8(file.readAll()).replace(QStringLiteral("@VERSION@"), QStringLiteral(XICHEN_VERSION)));
}

} // namespace xichen::app
