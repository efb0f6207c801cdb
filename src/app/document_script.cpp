/*
 * Converts a document's texts into the Traditional script the window shows, leaving the user's
 * typed names as typed. typedNames collects those names from the people table's 姓名 column.
 * textInScript converts only the stretches of a text between occurrences of the kept names.
 * documentInScript applies it to every text field of a copy, htmlInScript to the whole rendered
 * HTML, and icalendarInScript renders the converted copy. For Simplified each function hands back
 * its input unconverted.
 */
#include "app/document_script.h"

#include "documents/html.h"
#include "documents/icalendar.h"

#include <algorithm>

namespace xichen::app {
namespace {

// Converts the column titles and every cell's text in place; a cell's other fields are left as
// they are.
void convertTable(documents::Table& table, const std::vector<std::string>& keep, traditional::Script script) {
    for (std::string& column : table.columns)
        column = textInScript(column, keep, script);
    for (auto& row : table.rows)
        for (documents::Cell& cell : row)
            cell.text = textInScript(cell.text, keep, script);
}

} // namespace

std::vector<std::string> typedNames(const documents::Document& document) {
    std::vector<std::string> names;
    const auto& columns = document.people.columns;
    const auto column = std::find(columns.begin(), columns.end(), "姓名");
    if (column == columns.end())
        return names;
    // Rows shorter than this index and empty cells are skipped, so no empty name ever becomes a
    // kept text.
    const auto index = static_cast<std::size_t>(column - columns.begin());
    for (const auto& row : document.people.rows)
        if (index < row.size() && !row[index].text.empty())
            names.push_back(row[index].text);
    return names;
}

// Example with keep {"张三", "张三丰"} and text "张三说张三丰": at 0 only "张三" begins, so it is copied and
// from becomes 2; at 3 both begin and the longer "张三丰" wins; "说" is converted between them, and
// the loop ends at 6.
std::string textInScript(std::string_view text, const std::vector<std::string>& keep, traditional::Script script) {
    if (script == traditional::Script::Simplified)
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        // The earliest kept text, the longest of those that begin there (a name holding another stays whole).
        std::size_t at = std::string_view::npos, length = 0;
        // Since `at` starts at npos, any found position beats it; a tie counts only for a real
        // match, and then only if the name is longer.
        for (const std::string& name : keep)
            if (const std::size_t found = name.empty() ? std::string_view::npos : text.find(name, from);
                found < at || (found == at && found != std::string_view::npos && name.size() > length))
                at = found, length = name.size();
        // With no kept name left, npos as the length takes the rest of the text.
        if (const std::string_view plain = text.substr(from, at == std::string_view::npos ? at : at - from);
            !plain.empty())
            out += traditional::convert(plain, script);
        if (at == std::string_view::npos)
            break;
        out.append(text.substr(at, length));
        from = at + length;
    }
    return out;
}

documents::Document documentInScript(const documents::Document& document, traditional::Script script) {
    // The copy is made before the Simplified check, so the caller always gets its own document.
    documents::Document d = document;
    if (script == traditional::Script::Simplified)
        return d;
    // Names come from the unconverted document, so they match the text the kept spans are searched
    // in.
    const std::vector<std::string> keep = typedNames(document);
    const auto convert = [&](std::string& text) { text = textInScript(text, keep, script); };
    convert(d.title);
    convertTable(d.people, keep, script);
    for (documents::Fact& fact : d.request) {
        convert(fact.label);
        convert(fact.value);
    }
    for (documents::Section& section : d.sections) {
        convert(section.heading);
        for (std::string& paragraph : section.paragraphs)
            convert(paragraph);
        if (section.table)
            convertTable(*section.table, keep, script);
        for (std::string& note : section.notes)
            convert(note);
    }
    for (documents::Event& event : d.events) {
        convert(event.summary);
        convert(event.description);
    }
    return d;
}

std::string htmlInScript(const documents::Document& document, traditional::Script script,
                         const std::vector<std::string>* names) {
    // The HTML is rendered from the Simplified document and converted afterwards.
    std::string html = documents::renderHtml(document);
    if (script == traditional::Script::Simplified)
        return html;
    // The page's own words (headings, footer) are in the HTML only: it is converted whole, names kept as
    // the HTML writes them.
    std::vector<std::string> keep;
    // Names are escaped so that the kept texts match the bytes the HTML holds.
    for (const std::string& name : names ? *names : typedNames(document))
        keep.push_back(documents::escapeHtml(name));
    html = textInScript(html, keep, script);
    // Only the first such tag is replaced; Hong Kong gets zh-HK and any other non-Simplified
    // script zh-TW.
    constexpr std::string_view kSimplified = "<html lang=\"zh-CN\">";
    if (const std::size_t at = html.find(kSimplified); at != std::string::npos)
        html.replace(at, kSimplified.size(),
                     script == traditional::Script::HongKong ? "<html lang=\"zh-HK\">" : "<html lang=\"zh-TW\">");
    return html;
}

// The rows are taken by value, converted in place and returned; no names are kept.
std::vector<std::vector<std::string>> tableInScript(std::vector<std::vector<std::string>> rows,
                                                    traditional::Script script) {
    for (auto& row : rows)
        for (std::string& cell : row)
            cell = textInScript(cell, {}, script);
    return rows;
}

std::string icalendarInScript(const documents::Document& document, traditional::Script script) {
    // Unlike htmlInScript, the document is converted before rendering, so the rendered text itself
    // is never converted.
    return documents::renderIcalendar(documentInScript(document, script));
}

} // namespace xichen::app
