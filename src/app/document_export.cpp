#include "app/document_export.h"
#include "app/qt_text.h"

#include "app/document_script.h"
#include "app/file_write.h"
#include "app/form_state.h"
#include "documents/csv.h"
#include "documents/html.h"
#include "documents/icalendar.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace xichen::app {
namespace {

// The page's face: Latin letters and digits from DejaVu Sans, whose glyphs the PDF's text layer names
// correctly (the CJK face's Latin glyphs reached through its layout tables come out nameless), and
// Chinese from Noto Sans CJK.
QFont pageFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(points);
    return font;
}

// The document's HTML in a text document.
void load(QTextDocument& text, const documents::Document& document, traditional::Script script,
          const std::vector<std::string>* names = nullptr) {
    const QFont font = pageFont(10.5);
    text.setDefaultFont(font);
    text.setDocumentMargin(0);
    text.setHtml(qtText(htmlInScript(document, script, names)));
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
    const FileWritten written =
        writeFileWhole(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()),
                       QFile::encodeName(journalFolder()).toStdString());
    if (written.ok())
        return {};
    QString reason = QString::fromStdString(reasonOf(written.error));
    if (written.swapped)
        reason = QStringLiteral("写入时被换成了另一个文件");
    else if (written.journal)
        reason = QStringLiteral("无法写入保存日志：") + reason;
    else if (written.pending)
        reason += QStringLiteral("，下次启动时补写");
    return QStringLiteral("无法写入文件 %1：%2").arg(QFileInfo(path).fileName(), reason);
}

// The CJK faces draw a radical (U+2E80-U+2FDF, 辰 as ⾠) and its ideograph with one glyph, and the PDF
// writer names each glyph by its lowest code point: a text search in the PDF would then miss 辰. This
// maps each radical the face draws like an ideograph (U+4E00-U+9FFF) to that ideograph.
QHash<char32_t, char32_t> ideographsOfRadicals() {
    QHash<char32_t, char32_t> ideographs;
    for (const QString& face : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")}) {
        const QRawFont font = QRawFont::fromFont(QFont(face));
        if (!font.isValid())
            continue;
        const auto glyphs = [&font](char32_t first, char32_t last) {
            QList<char32_t> chars; // all in the basic plane: one QChar each
            for (char32_t c = first; c <= last; ++c)
                chars << c;
            const QString text = QString::fromUcs4(chars.constData(), chars.size());
            QList<quint32> indexes(text.size());
            int count = static_cast<int>(text.size());
            font.glyphIndexesForChars(text.constData(), count, indexes.data(), &count);
            return std::pair{chars, indexes};
        };
        const auto [unified, unifiedGlyphs] = glyphs(0x4E00, 0x9FFF);
        QHash<quint32, char32_t> ideographOfGlyph;
        for (qsizetype i = 0; i < unified.size(); ++i)
            ideographOfGlyph.insert(unifiedGlyphs[i], unified[i]);
        const auto [radicals, radicalGlyphs] = glyphs(0x2E80, 0x2FDF);
        for (qsizetype i = 0; i < radicals.size(); ++i)
            if (const auto ideograph = ideographOfGlyph.constFind(radicalGlyphs[i]);
                radicalGlyphs[i] != 0 && ideograph != ideographOfGlyph.cend())
                ideographs.insert(radicals[i], *ideograph);
    }
    return ideographs;
}

// Rewrites, in place and at the same length, the radicals among the code points of the PDF's
// ToUnicode maps ("[<559C> <2FA0> …]" → "[<559C> <8FB0> …]"); the writer leaves those maps uncompressed.
void nameGlyphsByIdeographs(QByteArray& pdf) {
    static const QHash<char32_t, char32_t> ideographs = ideographsOfRadicals();
    for (qsizetype begin = pdf.indexOf("begincmap"); begin >= 0; begin = pdf.indexOf("begincmap", begin)) {
        const qsizetype end = pdf.indexOf("endcmap", begin);
        if (end < 0)
            return;
        bool inArray = false;
        for (qsizetype i = begin; i + 6 <= end; ++i) {
            if (pdf[i] == '[' || pdf[i] == ']')
                inArray = pdf[i] == '[';
            if (!inArray || pdf[i] != '<' || pdf[i + 5] != '>')
                continue;
            bool ok = false;
            const char32_t code = QByteArray(pdf.constData() + i + 1, 4).toUInt(&ok, 16);
            if (const auto ideograph = ideographs.constFind(code); ok && ideograph != ideographs.cend())
                pdf.replace(i + 1, 4, QByteArray::number(*ideograph, 16).toUpper());
        }
        begin = end;
    }
}

QString writePdf(const documents::Document& document, const QString& path, traditional::Script script) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("喜辰通 " XICHEN_VERSION));
        pdf.setTitle(qtText(textInScript(document.title, {}, script)));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                                      QPageLayout::Millimeter));
        paintPages(document, pdf, script);
    }
    nameGlyphsByIdeographs(bytes);
    return writeBytes(path, bytes);
}

constexpr int kMaxPictureHeight = 32000;

} // namespace

namespace {

// The picture for phones: one column laid out at a phone's 390 pixels and drawn 1080 pixels wide, so that
// its smallest text (8.5 points, about 11 pixels) stands about 31 pixels high.
constexpr qreal kPhoneWidth = 390;

// A character of a monospaced line (one code point), the column it starts at and the columns it takes (a
// Latin letter one, a Chinese character two).
struct Glyph {
    QString text;
    int column = 0;
    int width = 0;
};
using GlyphLine = std::vector<Glyph>;

bool isBlank(const Glyph& glyph) {
    return glyph.text == QLatin1String(" ") || glyph.text == QStringLiteral("\u3000");
}

int widthOf(const GlyphLine& line) {
    return line.empty() ? 0 : line.back().column + line.back().width;
}

// The width of the line without its blanks at the end.
int inkedWidth(const GlyphLine& line) {
    for (auto glyph = line.rbegin(); glyph != line.rend(); ++glyph)
        if (!isBlank(*glyph))
            return glyph->column + glyph->width;
    return 0;
}

// The monospaced face of the picture for phones, the columns a line of it holds there, and the columns each
// character takes (measured against a digit's advance, so that the face's fallbacks count as they are drawn).
struct PhoneMonospace {
    int columns = 0;
    QFont font;
};

const PhoneMonospace& phoneMonospace() {
    static const PhoneMonospace measured = [] {
        documents::Document probe;
        probe.sections.push_back({"等宽", {std::string(400, '0')}, documents::TextStyle::Monospaced, std::nullopt, {}});
        QTextDocument text;
        load(text, probe, traditional::Script::Simplified, nullptr);
        text.setTextWidth(kPhoneWidth);
        text.size(); // laid out
        PhoneMonospace out{50, QFont()};
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            if (block.text().startsWith(QStringLiteral("0000")) && block.layout()->lineCount() > 0) {
                out.columns = block.layout()->lineAt(0).textLength();
                out.font = block.begin().fragment().charFormat().font();
            }
        return out;
    }();
    return measured;
}

GlyphLine glyphsOf(const std::string& line, const QFontMetricsF& metrics) {
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
    GlyphLine glyphs;
    int column = 0;
    for (const char32_t code : qtText(line).toUcs4()) {
        const QString text = QString::fromUcs4(&code, 1);
        const int width = std::max(0, qRound(metrics.horizontalAdvance(text) / digit));
        glyphs.push_back({text, column, width});
        column += width;
    }
    return glyphs;
}

std::string textOf(const GlyphLine& glyphs) {
    QString text;
    for (const Glyph& glyph : glyphs)
        text += glyph.text;
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QChar(0x3000)))
        text.chop(1);
    return text.toStdString();
}

// A rule drawn with runs of one character at its ends ("-----★-★-★---大运分析---★-★-★-----", "******"),
// shortened by those runs, the longer first, to `columns`: a rule is a line, not text to wrap.
void shortenRule(GlyphLine& line, int columns) {
    static const QString kFillers = QStringLiteral("-*=_~\u2500\u2014");
    const auto runAt = [&line](bool front) {
        const QString& first = front ? line.front().text : line.back().text;
        std::size_t n = 0;
        while (kFillers.contains(first) && n < line.size() &&
               (front ? line[n] : line[line.size() - 1 - n]).text == first)
            ++n;
        return n >= 3 ? n : 0;
    };
    if (line.empty())
        return;
    std::size_t lead = runAt(true), trail = lead == line.size() ? 0 : runAt(false);
    int width = widthOf(line);
    std::size_t front = 0, back = 0;
    while (width > columns && std::max(lead, trail) > 3) {
        if (lead >= trail)
            width -= line[front++].width, --lead;
        else
            width -= line[line.size() - 1 - back++].width, --trail;
    }
    GlyphLine kept(line.begin() + static_cast<std::ptrdiff_t>(front), line.end() - static_cast<std::ptrdiff_t>(back));
    int column = 0;
    for (Glyph& glyph : kept) {
        glyph.column = column;
        column += glyph.width;
    }
    line = std::move(kept);
}

// Lines of a monospaced report that sit together (no blank line between them) laid out again for lines of
// `columns`: cut between its columns into blocks one under the other, each block after the first led by
// the lines' first column (the row titles, "年龄：") when the lines are several, or indented by it when the
// line is one; a column wider than a line stays whole and wraps as text does.
void narrowGroup(std::vector<GlyphLine>& group, int columns, std::vector<std::string>& out) {
    for (GlyphLine& line : group)
        if (widthOf(line) > columns)
            shortenRule(line, columns);
    int widest = 0;
    for (const GlyphLine& line : group)
        widest = std::max(widest, inkedWidth(line));
    if (widest <= columns) {
        for (const GlyphLine& line : group)
            out.push_back(textOf(line));
        return;
    }
    // Where a column may begin: at a character of each line that reaches so far, after a blank or a colon,
    // and before something other than a blank in one line at least; after a colon or a gap of two blanks or
    // more in one line at least (prose parts its words with one blank: "凡命带将星, 如无破坏, …").
    const auto glyphAt = [](const GlyphLine& line, int column) -> const Glyph* {
        const auto found = std::lower_bound(line.begin(), line.end(), column,
                                            [](const Glyph& g, int c) { return g.column + g.width <= c; });
        return found != line.end() && found->column <= column ? &*found : nullptr;
    };
    std::vector<int> starts;
    for (int column = 1; column < widest; ++column) {
        bool apart = true, begins = false, gap = false;
        for (const GlyphLine& line : group) {
            if (column >= widthOf(line))
                continue;
            const Glyph* at = glyphAt(line, column);
            const Glyph* before = glyphAt(line, column - 1);
            const bool colon = before && (before->text == QStringLiteral("：") || before->text == QLatin1String(":"));
            if (!at || at->column != column || !before || !(isBlank(*before) || colon)) {
                apart = false;
                break;
            }
            begins = begins || !isBlank(*at);
            const Glyph* twoBefore = before->column > 0 ? glyphAt(line, before->column - 1) : nullptr;
            gap = gap || colon || (!isBlank(*at) && twoBefore && isBlank(*twoBefore));
        }
        if (apart && begins && gap)
            starts.push_back(column);
    }
    const int title = !starts.empty() && starts.front() * 2 <= columns ? starts.front() : 0;
    const auto slice = [](const GlyphLine& line, int from, int to) {
        GlyphLine part;
        for (const Glyph& glyph : line)
            if (glyph.column >= from && glyph.column < to)
                part.push_back(glyph);
        return part;
    };
    const auto inked = [&](int from, int to) {
        int width = 0;
        for (const GlyphLine& line : group) {
            const GlyphLine part = slice(line, from, to);
            width = std::max(width, part.empty() ? 0 : inkedWidth(part) - from);
        }
        return width;
    };
    starts.push_back(widest);
    // A column wider than a line: prose, not a table; it wraps as text does.
    for (std::size_t i = 0; i < starts.size(); ++i)
        if (const int from = i == 0 ? title : starts[i - 1]; title + inked(from, starts[i]) > columns) {
            for (const GlyphLine& line : group)
                out.push_back(textOf(line));
            return;
        }
    for (int from = title, block = 0; from < widest; ++block) {
        int to = -1;
        for (const int end : starts) {
            if (end <= from)
                continue;
            if (to < 0 || title + inked(from, end) <= columns)
                to = end;
            else
                break;
        }
        if (block > 0 && group.size() > 1)
            out.emplace_back();
        for (const GlyphLine& line : group) {
            GlyphLine shown = slice(line, block == 0 ? 0 : from, to);
            if (block > 0) {
                GlyphLine lead = group.size() > 1 ? slice(line, 0, title) : GlyphLine();
                if (group.size() == 1)
                    for (int i = 0; i < title; ++i)
                        lead.push_back({QStringLiteral(" "), i, 1});
                shown.insert(shown.begin(), lead.begin(), lead.end());
            }
            out.push_back(textOf(shown));
        }
        from = to;
    }
}

// A monospaced report's lines for the picture for phones (see narrowGroup); blank lines stay.
std::vector<std::string> narrowed(const std::vector<std::string>& lines) {
    const PhoneMonospace& mono = phoneMonospace();
    const QFontMetricsF metrics(mono.font);
    std::vector<std::string> out;
    std::vector<GlyphLine> group;
    const auto flush = [&] {
        if (!group.empty())
            narrowGroup(group, mono.columns, out);
        group.clear();
    };
    for (const std::string& line : lines) {
        GlyphLine glyphs = glyphsOf(line, metrics);
        if (inkedWidth(glyphs) == 0) {
            flush();
            out.push_back(line);
        } else {
            group.push_back(std::move(glyphs));
        }
    }
    flush();
    return out;
}

// A table laid out as the picture lays it out, at the phone's width: the lines each of its cells takes
// there (a note across the whole grid, such as a remedy, left out: it wraps as text does), and the width
// each column's text asks for on one line.
struct GridOnAPhone {
    std::vector<std::vector<int>> lines; // [row][column]; 0 for a cell left out
    std::vector<qreal> natural;          // [column]
};

std::optional<GridOnAPhone> gridOnAPhone(const documents::Table& table, traditional::Script script) {
    documents::Document probe;
    documents::Table grid = table;
    grid.layout = documents::TableLayout::Grid;
    probe.sections.push_back({"", {}, documents::TextStyle::Prose, std::move(grid), {}});
    QTextDocument text;
    load(text, probe, script, nullptr);
    text.setTextWidth(kPhoneWidth);
    text.size();                   // laid out
    QTextTable* laidOut = nullptr; // the last table: after the banner's
    for (QTextFrame* frame : text.rootFrame()->childFrames())
        if (auto* found = qobject_cast<QTextTable*>(frame))
            laidOut = found;
    const int columns = static_cast<int>(table.columns.size());
    if (!laidOut || laidOut->columns() != columns || columns == 0)
        return std::nullopt;
    GridOnAPhone out;
    out.natural.assign(static_cast<std::size_t>(columns), 0);
    for (int r = 0; r < laidOut->rows(); ++r) {
        out.lines.emplace_back(static_cast<std::size_t>(columns), 0);
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = laidOut->cellAt(r, c);
            if (!cell.isValid() || cell.column() != c || (columns > 1 && cell.columnSpan() > 1))
                continue;
            for (QTextBlock block = cell.firstCursorPosition().block();
                 block.isValid() && block.position() <= cell.lastCursorPosition().position(); block = block.next()) {
                if (!block.layout())
                    continue;
                out.lines.back()[static_cast<std::size_t>(c)] += block.layout()->lineCount();
                out.natural[static_cast<std::size_t>(c)] =
                    std::max(out.natural[static_cast<std::size_t>(c)], block.layout()->maximumWidth());
            }
        }
    }
    return out;
}

// Whether a table stands on the phone's line as a grid, and how: as it is when no cell wraps; else, with
// the columns after the first as wide as their texts ask and the first (the rows' titles, "十二建星黄黑日分析")
// given the rest, when every cell after the first column stands on one line and each row's title on three
// at most. Short cells in few columns fit (吉日对比 of two or three days: a rule a row, 吉/凶/未判 under each day);
// the findings, with their long explanations, do not. Measured as the picture lays the table out.
std::optional<std::vector<int>> phoneGridWidths(const documents::Table& table, traditional::Script script) {
    const auto fits = [](const GridOnAPhone& grid, int titleLines) {
        for (const std::vector<int>& row : grid.lines)
            for (std::size_t c = 0; c < row.size(); ++c)
                if (row[c] > (c == 0 ? titleLines : 1))
                    return false;
        return true;
    };
    const std::optional<GridOnAPhone> asItIs = gridOnAPhone(table, script);
    if (!asItIs)
        return std::nullopt;
    if (fits(*asItIs, 1))
        return table.widths;
    const std::size_t columns = table.columns.size();
    if (columns < 2)
        return std::nullopt;
    // Each later column's share in whole percent, from what its text asks, widened a percent at a time
    // while a cell of it wraps (its padding and borders); the first column the rest.
    std::vector<int> widths(columns, 0);
    for (std::size_t c = 1; c < columns; ++c)
        widths[c] = qCeil(100 * asItIs->natural[c] / kPhoneWidth);
    for (;;) {
        int later = 0;
        for (std::size_t c = 1; c < columns; ++c)
            later += widths[c];
        // A first column narrower than a third of its longest title would wrap that title over three lines.
        if (later >= 100 || (100 - later) * kPhoneWidth / 100 < asItIs->natural[0] / 3)
            return std::nullopt;
        widths[0] = 100 - later;
        documents::Table given = table;
        given.widths = widths;
        const std::optional<GridOnAPhone> shared = gridOnAPhone(given, script);
        if (!shared)
            return std::nullopt;
        std::vector<bool> wraps(columns, false);
        for (const std::vector<int>& row : shared->lines)
            for (std::size_t c = 1; c < columns; ++c)
                wraps[c] = wraps[c] || row[c] > 1;
        if (std::find(wraps.begin(), wraps.end(), true) == wraps.end())
            return fits(*shared, 3) ? std::optional(widths) : std::nullopt;
        for (std::size_t c = 1; c < columns; ++c)
            widths[c] += wraps[c] ? 1 : 0;
    }
}

} // namespace

documents::Document phoneDocument(const documents::Document& document, traditional::Script script) {
    documents::Document phone = document;
    if (!phone.request.empty()) {
        documents::Section asked{"所求", {}, documents::TextStyle::Prose, std::nullopt, {}};
        for (const documents::Fact& fact : phone.request)
            asked.paragraphs.push_back(fact.label + "：" + fact.value);
        phone.sections.insert(phone.sections.begin(), std::move(asked));
        phone.request.clear();
    }
    if (!phone.people.rows.empty()) {
        documents::Section people{"人物", {}, documents::TextStyle::Prose, std::move(phone.people), {}};
        phone.sections.insert(phone.sections.begin(), std::move(people));
        phone.people = {};
    }
    for (documents::Section& section : phone.sections) {
        if (section.table) {
            if (std::optional<std::vector<int>> widths = phoneGridWidths(*section.table, script))
                section.table->widths = std::move(*widths);
            else
                section.table->layout = documents::TableLayout::Rows;
        }
        if (section.style == documents::TextStyle::Monospaced)
            section.paragraphs = narrowed(section.paragraphs);
        section.newPage = false;
    }
    return phone;
}

namespace {

QString writePng(const documents::Document& document, const QString& path, traditional::Script script) {
    constexpr qreal kScale = kPictureWidth / kPhoneWidth;
    QTextDocument text;
    layOutPicture(text, document, script);
    const int height = qCeil(text.size().height() * kScale);
    QImage image = height <= kMaxPictureHeight ? QImage(kPictureWidth, height, QImage::Format_RGB32) : QImage();
    if (image.isNull())
        return QStringLiteral("图片太长（%1 像素高），无法保存；请缩小范围或提高分数界线，或改存 PDF。").arg(height);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(kScale, kScale);
        text.drawContents(&painter);
    }
    return exportImage(image, path);
}

} // namespace

std::optional<ExportFormat> exportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ExportFormat::Html;
    if (suffix == QLatin1String("ics"))
        return ExportFormat::Icalendar;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

QByteArray spreadsheetBytes(const std::vector<std::vector<std::string>>& rows) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const std::vector<std::string>& row : rows)
        bytes += QByteArray::fromStdString(documents::csvRecord(row));
    return bytes;
}

QString exportTable(const std::vector<std::vector<std::string>>& rows, const QString& path) {
    return writeBytes(path, spreadsheetBytes(rows));
}

QString exportImage(const QImage& image, const QString& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return QStringLiteral("无法写入文件 %1：图片无法编码").arg(QFileInfo(path).fileName());
    }
    return writeBytes(path, bytes);
}

namespace {

// The laid-out text as pages see it: the spans a page must not cut (each line of a paragraph and each
// table row with all its cells, top and bottom in the text's coordinates; a heading and a table's row of
// column titles reach down over the line or row after them, so that no page ends with one) and where a new
// page must begin (a heading printed from the top of a page).
struct PageLayout {
    std::vector<std::pair<qreal, qreal>> spans;
    std::vector<qreal> breaks;
    std::vector<std::pair<qreal, qreal>> titles; // the headings and rows of column titles, as laid out
    /// Each table's row of column titles (top and bottom) and the bottom of its last row: a page that begins
    /// inside the table's rows shows the titles again at its top, so that its columns keep their names.
    struct TableHead {
        qreal top = 0, bottom = 0, end = 0;
    };
    std::vector<TableHead> heads;
};

/// The row of column titles a page beginning at `top` repeats at its own top: that of the table whose rows
/// the page begins among; none (nullptr) when it begins outside a table or at one's titles.
const PageLayout::TableHead* repeatedHead(const PageLayout& layout, qreal top) {
    for (const PageLayout::TableHead& head : layout.heads)
        if (head.bottom <= top + 0.5 && top < head.end - 0.5)
            return &head;
    return nullptr;
}

// Whether a line is a rule of a report: a run of six or more of one of -*=_~─— at its start or its end
// ("-----★-★-★---大运分析---★-★-★-----", "凶煞分析 ------", "******"; "---说明：…" is text).
bool isRule(const QString& line) {
    static const QString kFillers = QStringLiteral("-*=_~\u2500\u2014");
    const QString text = line.trimmed();
    const auto run = [&text](qsizetype from, int step) {
        int n = 0;
        for (qsizetype i = from; i >= 0 && i < text.size() && text[i] == text[from]; i += step)
            ++n;
        return n;
    };
    return !text.isEmpty() && ((kFillers.contains(text.front()) && run(0, 1) >= 6) ||
                               (kFillers.contains(text.back()) && run(text.size() - 1, -1) >= 6));
}

PageLayout pageLayoutOf(QTextDocument& text, std::size_t footerBlocks) {
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    PageLayout out;
    std::vector<std::pair<qreal, qreal>>& spans = out.spans;
    QHash<QPair<const QTextTable*, int>, std::size_t> rows;
    std::vector<std::size_t> keptWithNext;           // the spans that go on the page of the span after them
    std::vector<std::size_t> blockSpans;             // where each block's spans begin
    QHash<const QTextTable*, std::size_t> heads;     // the span of each table's row of column titles
    QHash<const QTextTable*, std::size_t> firstRows; // and of the row under it
    QHash<const QTextTable*, qreal> tableEnds;       // and the bottom of its last row
    bool afterRule = false;                          // a rule, or a blank line under one
    bool afterBlank = false;                         // a blank line of the text
    bool afterTable = false;                         // the empty block the layout puts under a table is none
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.isEmpty())
            continue;
        blockSpans.push_back(spans.size());
        const QTextCursor cursor(block);
        if (const QTextTable* table = cursor.currentTable()) {
            const qreal pad = table->format().cellPadding() + table->format().border() + 1;
            const QTextTableCell cell = table->cellAt(cursor);
            const QPair<const QTextTable*, int> key(table, cell.row());
            // A row of one cell across a grid (the remedy under a 凶 finding) goes with the row above it.
            if (const auto above = rows.constFind({table, cell.row() - 1});
                table->columns() > 1 && cell.columnSpan() == table->columns() && above != rows.constEnd() &&
                !rows.contains(key))
                rows.insert(key, *above);
            if (const auto found = rows.constFind(key); found != rows.constEnd()) {
                auto& span = spans[*found];
                span = {std::min(span.first, rect.top() - pad), std::max(span.second, rect.bottom() + pad)};
            } else {
                if (key.second < table->format().headerRowCount())
                    keptWithNext.push_back(spans.size());
                rows.insert(key, spans.size());
                spans.emplace_back(rect.top() - pad, rect.bottom() + pad);
            }
            if (table->format().headerRowCount() == 1) {
                if (key.second <= 1 && !(key.second == 0 ? heads : firstRows).contains(table))
                    (key.second == 0 ? heads : firstRows).insert(table, rows.value(key));
                tableEnds[table] = std::max(tableEnds.value(table), spans[rows.value(key)].second);
            }
            afterBlank = false;
            afterTable = true;
            continue;
        }
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            out.breaks.push_back(rect.top());
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QRectF line = lines->lineAt(i).rect().translated(rect.topLeft());
            spans.emplace_back(line.top(), line.bottom());
        }
        // A heading, a rule that heads a part of a report with the blank lines under it, and a title line that
        // heads a block (one line after a blank line, with text right under it: "福星贵人。" over
        // what the star means) go with what follows.
        const bool blank = block.text().trimmed().isEmpty();
        const bool heading = block.blockFormat().headingLevel() > 0;
        const QTextBlock next = block.next();
        const bool title = afterBlank && !blank && !heading && lines && lines->lineCount() == 1 && next.isValid() &&
                           !next.text().trimmed().isEmpty() && !QTextCursor(next).currentTable() &&
                           next.blockFormat().headingLevel() == 0;
        afterBlank = blank && !afterTable;
        afterTable = false;
        afterRule = isRule(block.text()) || (afterRule && blank);
        if ((heading || afterRule || title) && !spans.empty())
            keptWithNext.push_back(spans.size() - 1);
    }
    // The document's footer (the program, the calendar rules, the date of computation) stays whole, and with
    // the line above it, so that no page holds the footer alone.
    std::vector<std::size_t> footer;
    if (footerBlocks > 0 && footerBlocks < blockSpans.size() && blockSpans[blockSpans.size() - footerBlocks] > 0)
        for (std::size_t i = blockSpans[blockSpans.size() - footerBlocks] - 1; i + 1 < spans.size(); ++i)
            footer.push_back(i);
    for (const std::size_t kept : keptWithNext)
        out.titles.push_back(spans[kept]);
    // The titles are repeated from the table's top edge, its border with them, down to the row under them (the
    // cells' own padding reaches below the titles' lines).
    for (auto head = heads.cbegin(); head != heads.cend(); ++head) {
        auto* table = const_cast<QTextTable*>(head.key());
        const qreal edge = layout->frameBoundingRect(table).top() + table->format().topMargin();
        const auto below = firstRows.constFind(table);
        // The line between the titles and the row under them is the first row's of the page: left out here.
        const qreal line = table->format().border() + 1;
        out.heads.push_back({std::min(spans[*head].first, edge - 6 * line),
                             below == firstRows.cend() ? spans[*head].second : spans[*below].first - line,
                             tableEnds.value(table)});
    }
    // From the last to the first, so that a heading over a table's titles reaches its first row.
    for (const std::vector<std::size_t>* kept : {&footer, &keptWithNext})
        for (auto span = kept->rbegin(); span != kept->rend(); ++span)
            if (*span + 1 < spans.size())
                spans[*span].second = std::max(spans[*span].second, spans[*span + 1].second);
    return out;
}

// Where each page ends: as low as the page reaches, but above any row or line it would cut; the last
// page ends with the last text, so that no page holds nothing.
std::vector<qreal> pageEnds(const PageLayout& text, qreal pageHeight) {
    const std::vector<std::pair<qreal, qreal>>& spans = text.spans;
    qreal end = 0;
    for (const auto& span : spans)
        end = std::max(end, span.second);
    std::vector<qreal> ends;
    for (qreal top = 0; top < end - 0.5;) {
        const PageLayout::TableHead* head = repeatedHead(text, top);
        qreal cut = top + pageHeight - (head ? head->bottom - head->top : 0);
        for (bool moved = true; moved && cut < end;) {
            moved = false;
            for (const auto& [first, last] : spans)
                if (first < cut - 0.5 && last > cut + 0.5 && first > top + 0.5) {
                    cut = first;
                    moved = true;
                }
        }
        for (const qreal at : text.breaks)
            if (at > top + 0.5 && at < cut)
                cut = at;
        cut = std::min(cut, end);
        ends.push_back(cut);
        top = cut;
    }
    if (ends.empty())
        ends.push_back(pageHeight);
    return ends;
}

// The document laid out for the device's pages: one long column of the body's width, and the body's size.
QSizeF layOut(QTextDocument& text, const documents::Document& document, QPagedPaintDevice& device,
              traditional::Script script) {
    text.documentLayout()->setPaintDevice(&device);
    load(text, document, script);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal footer = 8 * device.logicalDpiX() / 25.4; // the band under the body that holds the page number
    const QSizeF body(page.width(), page.height() - footer);
    text.setTextWidth(body.width());
    return body;
}

// Draws the part of the laid-out text from `shown.top()` to `shown.bottom()`. A PDF keeps the text of what
// was clipped away, so nothing outside is drawn: the layout draws every block its clip touches, even one
// that only touches its edge (the heading that opens the next page), hence the clip half a pixel in; and of
// a paragraph that began on the page before, it draws the line above the clip too, so such a paragraph is
// drawn here by its lines, those that start on this page, and the layout draws from below it.
void drawPage(QTextDocument& text, QPainter& painter, const QRectF& shown) {
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    qreal from = shown.top();
    std::vector<QTextBlock> cut;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() > shown.top())
            break;
        if (rect.bottom() > shown.top() + 0.5 && QTextCursor(block).currentFrame() == text.rootFrame()) {
            cut.push_back(block);
            from = std::max(from, rect.bottom());
        }
    }
    const QColor ink = Qt::black;
    if (from < shown.bottom() - 0.5) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(shown.left(), from, shown.width(), shown.bottom() - from).adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, ink);
        layout->draw(&painter, context);
    }
    for (const QTextBlock& block : cut) {
        const QTextLayout* lines = block.layout();
        const QPointF at = lines->position();
        painter.setPen(ink);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = at.y() + line.y();
            if (top >= shown.top() - 0.5 && top < shown.bottom() - 0.5)
                line.draw(&painter, at);
        }
    }
}

} // namespace

PageCuts pageCutsOf(const documents::Document& document, QPagedPaintDevice& device, traditional::Script script) {
    QTextDocument text;
    const QSizeF body = layOut(text, document, device, script);
    PageLayout layout = pageLayoutOf(text, documents::footerLines(document).size());
    PageCuts cuts;
    cuts.ends = pageEnds(layout, body.height());
    cuts.spans = std::move(layout.spans);
    cuts.pageHeight = body.height();
    cuts.titles = std::move(layout.titles);
    return cuts;
}

void paintPages(const documents::Document& document, QPagedPaintDevice& device, traditional::Script script) {
    QTextDocument text;
    const QSizeF body = layOut(text, document, device, script);
    const qreal mm = device.logicalDpiX() / 25.4;
    const qreal footer = 8 * mm;
    // One long column, cut into pages between rows and lines (a row never split across two pages).
    const PageLayout layout = pageLayoutOf(text, documents::footerLines(document).size());
    const std::vector<qreal> ends = pageEnds(layout, body.height());
    const int pages = static_cast<int>(ends.size());

    const QFont small = pageFont(8);
    const QString title = qtText(textInScript("喜辰通 · " + document.title, typedNames(document), script));
    const std::string pageNumber = textInScript("第 %1 页，共 %2 页", {}, script);
    QPainter painter(&device);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        const qreal top = i == 0 ? 0 : ends[static_cast<std::size_t>(i) - 1];
        // A page that begins among a table's rows shows the table's column titles first.
        qreal repeated = 0;
        if (const PageLayout::TableHead* head = repeatedHead(layout, top)) {
            painter.save();
            const QRectF titles(0, head->top, body.width(), head->bottom - head->top);
            painter.translate(0, -titles.top());
            painter.setClipRect(titles);
            // The titles' row alone: the table's cells, not the root frame's blocks above it (drawPage would
            // begin below those, whose margins may reach over the table's top).
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = titles.adjusted(0, 0.5, 0, -0.5);
            context.palette.setColor(QPalette::Text, Qt::black);
            text.documentLayout()->draw(&painter, context);
            painter.restore();
            repeated = titles.height();
        }
        painter.save();
        const QRectF shown(0, top, body.width(), ends[static_cast<std::size_t>(i)] - top);
        painter.translate(0, repeated - shown.top());
        painter.setClipRect(shown);
        drawPage(text, painter, shown);
        painter.restore();

        painter.setFont(small);
        painter.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 0.3 * mm));
        const qreal y = body.height() + 2 * mm;
        painter.drawLine(QPointF(0, y), QPointF(body.width(), y));
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF band(0, y + 1 * mm, body.width(), footer - 3 * mm);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, qtText(pageNumber).arg(i + 1).arg(pages));
    }
}

void layOutPicture(QTextDocument& text, const documents::Document& document, traditional::Script script) {
    const std::vector<std::string> names = typedNames(document);
    load(text, phoneDocument(document, script), script, &names);
    text.setTextWidth(kPhoneWidth);
    text.size(); // laid out, so that every fragment has its face and every block its lines
}

int smallestPictureText(const documents::Document& document) {
    QTextDocument text;
    layOutPicture(text, document);
    qreal smallest = 1e9;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment();
                fragment.isValid() && !fragment.text().trimmed().isEmpty())
                smallest = std::min(smallest, qreal(QFontInfo(fragment.charFormat().font()).pixelSize()));
    return qFloor(smallest * kPictureWidth / kPhoneWidth);
}

QString exportDocument(const documents::Document& document, const QString& path, ExportFormat format,
                       traditional::Script script) {
    switch (format) {
    case ExportFormat::Pdf:
        return writePdf(document, path, script);
    case ExportFormat::Png:
        return writePng(document, path, script);
    case ExportFormat::Html:
        return writeBytes(path, QByteArray::fromStdString(htmlInScript(document, script)));
    case ExportFormat::Icalendar:
        return writeBytes(path, QByteArray::fromStdString(icalendarInScript(document, script)));
    case ExportFormat::Csv: // a table, not a document: see exportTable
        return QStringLiteral("只有挑选吉日的结果可存为表格（CSV）");
    }
    return {};
}

} // namespace xichen::app
