/*
 * Renders a Document as one HTML page: a head with the inline almanac style, a red banner with the
 * title, then the people table, the request facts, each section and the footer lines, in that
 * order. Every text taken from the document goes through escapeInto before it reaches the output.
 * A table cell gets the good or bad class from its verdict. A table is written either as a grid
 * or, when its layout is Rows, by rowsAsParagraphs, and both writers put a row's note directly
 * after that row.
 */
#include "documents/html.h"

namespace xichen::documents {
namespace {

// Red and gold as almanacs print them; 吉 red, 凶 black.
constexpr std::string_view kStyle = R"(
@page { size: A4 portrait; margin: 16mm 14mm 18mm 14mm; }
body { font-family: "DejaVu Sans", "Noto Sans CJK SC", "Source Han Sans SC", "Microsoft YaHei", sans-serif; color: #222;
       font-size: 10.5pt; line-height: 145%; margin: 0 auto; max-width: 980px; padding: 16px; background: #fff; }
table { border-collapse: collapse; }
.banner { width: 100%; background-color: #a4161a; border-bottom: 3px solid #d4a017; }
.banner td { padding: 10px 14px; background-color: #a4161a; border-bottom: 3px solid #d4a017; }
.program { color: #f3d27a; font-size: 12pt; font-weight: bold; letter-spacing: 2px; }
.title { color: #ffffff; font-size: 18pt; font-weight: bold; }
h2 { color: #a4161a; font-size: 12.5pt; margin: 14px 0 4px 0; padding-bottom: 2px; border-bottom: 1px solid #d4a017; }
p { margin: 1px 0; }
.facts td { padding: 2px 10px 2px 0; vertical-align: top; }
.facts .label { color: #7a5b00; white-space: nowrap; }
.grid { width: 100%; }
.grid th, .grid td { font-size: 9pt; }
.grid th { background-color: #f6ead0; color: #5a3e00; font-weight: bold; border: 1px solid #c9a64b; padding: 3px 4px; }
.grid td { border: 1px solid #d8c28a; padding: 2px 4px; vertical-align: top; line-height: 120%; }
.grid .good { color: #c0161e; font-weight: bold; }
.grid .bad { color: #000000; font-weight: bold; }
.mono { font-family: "Noto Sans Mono CJK SC", "Noto Sans CJK SC", monospace; font-size: 9pt; line-height: 115%;
        margin: 0; white-space: pre-wrap; }
.note { color: #555; font-size: 9pt; }
.footer { margin-top: 18px; border-top: 2px solid #d4a017; color: #555; font-size: 8.5pt; }

@media print { body { max-width: none; padding: 0; font-size: 9.5pt; } thead { display: table-header-group; } }
@media screen and (max-width: 600px) { .mono { white-space: pre; overflow-x: auto; }
  .grid { display: block; overflow-x: auto; } .grid th, .grid td { min-width: 4em; } .grid td:last-child { min-width: 12em; } }
)";

// Appends to the caller's string, so the page is built in one buffer. Both quote characters are
// escaped as well, so the same text can also stand inside a double- or single-quoted attribute
// value.
void escapeInto(std::string& out, std::string_view text) {
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += ch;
        }
    }
}

// A neutral verdict yields an empty view, so the tag gets no class attribute; rowsAsParagraphs
// tests that emptiness to tell a coloured cell from a plain one.
std::string_view cellClass(Verdict verdict) {
    switch (verdict) {
    case Verdict::Good:
        return R"( class="good")";
    case Verdict::Bad:
        return R"( class="bad")";
    case Verdict::Neutral:
        break;
    }
    return {};
}

void heading(std::string& out, std::string_view text, bool newPage = false) {
    // With newPage set, the section's heading forces a new printed page through page-break-before.
    out += newPage ? "<h2 style=\"page-break-before: always\">" : "<h2>";
    escapeInto(out, text);
    out += "</h2>\n";
}

// A table as paragraphs, one a row, apart from each other: its first cell (bold when neither good nor bad),
// then each other cell after its column's title; a good or bad cell in the grid's colours (inside a block of
// the grid's class); the row's note after it.
void rowsAsParagraphs(std::string& out, const Table& t) {
    out += "<div class=\"grid\">\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        out += "<p style=\"margin-top: 6px\">";
        bool first = true;
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            const Cell& cell = t.rows[r][c];
            // An empty cell prints nothing, not even its column title or a separator.
            if (cell.text.empty())
                continue;
            // The ideographic space goes before the next printed cell, so a row whose first cell
            // is empty still starts with no separator.
            if (!first)
                out += "　";
            first = false;
            // Cell 0 never gets a title. A cell beyond the column count, or under an empty title,
            // is printed bare.
            if (c > 0 && c < t.columns.size() && !t.columns[c].empty()) {
                escapeInto(out, t.columns[c]);
                out += "：";
            }
            const std::string_view look = cellClass(cell.verdict);
            // Only a neutral first cell is bolded as the row's label; a coloured first cell keeps
            // its colour span instead.
            const bool label = c == 0 && look.empty();
            if (label)
                out += "<b>";
            else if (!look.empty())
                ((out += "<span") += look) += '>';
            escapeInto(out, cell.text);
            if (label)
                out += "</b>";
            else if (!look.empty())
                out += "</span>";
        }
        out += "</p>\n";
        // rowNotes may be shorter than rows; a row past its end, or with an empty note, gets no
        // note paragraph.
        if (r < t.rowNotes.size() && !t.rowNotes[r].empty()) {
            out += "<p class=\"note\">";
            escapeInto(out, t.rowNotes[r]);
            out += "</p>\n";
        }
    }
    out += "</div>\n";
}

void table(std::string& out, const Table& t) {
    // The Rows layout is written entirely by rowsAsParagraphs, which never reads widths.
    if (t.layout == TableLayout::Rows)
        return rowsAsParagraphs(out, t);
    out += "<table class=\"grid\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>";
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        const std::string& column = t.columns[c];
        // Widths apply only to the first widths.size() columns; with widths {20, 80} and three
        // columns, the third header has no width.
        out += c < t.widths.size() ? "<th width=\"" + std::to_string(t.widths[c]) + "%\">" : "<th>";
        escapeInto(out, column);
        out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        out += "<tr>";
        // Cells are written as the row holds them; a row with fewer cells than columns simply ends
        // early.
        for (const Cell& c : t.rows[r]) {
            (out += "<td") += cellClass(c.verdict);
            out += '>';
            escapeInto(out, c.text);
            out += "</td>";
        }
        out += "</tr>\n";
        if (r < t.rowNotes.size() && !t.rowNotes[r].empty()) {
            // The note's cell spans every column, so it runs across the whole table under its row.
            out += "<tr><td class=\"note\" colspan=\"" + std::to_string(t.columns.size()) + "\">";
            escapeInto(out, t.rowNotes[r]);
            out += "</td></tr>\n";
        }
    }
    out += "</tbody></table>\n";
}

void paragraph(std::string& out, std::string_view text, std::string_view cls = {}) {
    // The class name goes into the attribute as given; the only caller here passes "note".
    out += cls.empty() ? "<p>" : "<p class=\"" + std::string(cls) + "\">";
    escapeInto(out, text);
    out += "</p>\n";
}

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    // The text's size is only a lower bound, since escaping can only lengthen it.
    out.reserve(text.size());
    escapeInto(out, text);
    return out;
}

std::string renderHtml(const Document& d) {
    std::string out;
    out.reserve(16384);
    out += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    // The browser title joins the program line and the document title with a middle dot.
    escapeInto(out, programLine());
    out += " · ";
    escapeInto(out, d.title);
    out += "</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n";
    out += "<table class=\"banner\" width=\"100%\" cellspacing=\"0\" cellpadding=\"10\"><tr>"
           "<td bgcolor=\"#a4161a\"><span class=\"program\">喜辰通</span><br>\n<span class=\"title\">";
    escapeInto(out, d.title);
    out += "</span></td></tr></table>\n";

    // The people heading appears only when the table has rows; the request heading likewise needs
    // at least one fact.
    if (!d.people.rows.empty()) {
        heading(out, "人物");
        table(out, d.people);
    }
    if (!d.request.empty()) {
        heading(out, "所求");
        out += "<table class=\"facts\" cellspacing=\"0\" cellpadding=\"2\">\n";
        for (const Fact& f : d.request) {
            out += "<tr><td class=\"label\">";
            escapeInto(out, f.label);
            out += "</td><td>";
            escapeInto(out, f.value);
            out += "</td></tr>\n";
        }
        out += "</table>\n";
    }
    for (const Section& s : d.sections) {
        heading(out, s.heading, s.newPage);
        // Monospaced lines share one pre block, one line each, so the report's columns and kept
        // blank lines survive. Prose lines each become a paragraph of their own.
        if (s.style == TextStyle::Monospaced) {
            out += "<pre class=\"mono\">";
            for (const std::string& line : s.paragraphs) {
                escapeInto(out, line);
                out += '\n';
            }
            out += "</pre>\n";
        } else {
            for (const std::string& line : s.paragraphs)
                paragraph(out, line);
        }
        // Within a section the order is paragraphs, then the optional table, then the notes.
        if (s.table)
            table(out, *s.table);
        for (const std::string& note : s.notes)
            paragraph(out, note, "note");
    }
    out += "<div class=\"footer\">\n";
    // The footer comes from footerLines, so its computation date is the document's computedAt.
    for (const std::string& line : footerLines(d))
        paragraph(out, line);
    out += "</div>\n</body>\n</html>\n";
    return out;
}

} // namespace xichen::documents
