/*
 * Writes CSV text: a field that starts with =, +, - or @ and is not a plain signed integer gets a
 * leading quote, and the field is then wrapped in double quotes, with inner quotes doubled, only
 * when it holds a comma, a quote, CR or LF.
 */
#include "documents/csv.h"

namespace xichen::documents {
namespace {

bool plainNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view text) {
    std::string field;
    // "-3" passes plainNumber and stays as it is; "-3.5", "=A1" and a lone "-" are not plain
    // numbers, so they become "'-3.5", "'=A1" and "'-".
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos && !plainNumber(text))
        field = "'";
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string out = "\"";
    for (const char ch : field) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out += '"';
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        (out += i ? "," : "") += csvField(fields[i]);
    return out += "\r\n";
}

} // namespace xichen::documents
