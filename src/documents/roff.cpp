/*
 * Escapes text for roff: every backslash and hyphen is escaped, and a period or apostrophe that
 * starts a line is preceded by \&, where a line starts at the beginning of the text or just after
 * a newline.
 */
#include "documents/roff.h"

namespace xichen::documents {

std::string roffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

} // namespace xichen::documents
