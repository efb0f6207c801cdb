/*
 * Writes a Document's events as an iCalendar stream. Each property is its name, a colon and its
 * value, passed through foldIcalLine into CRLF lines; text values are escaped first by
 * escapeIcalText. An event with a start becomes a timed event in UTC lasting its minutes; one
 * without becomes an all-day event that ends, exclusively, on the next day.
 */
#include "documents/icalendar.h"

#include <cstdio>

namespace xichen::documents {
namespace {

constexpr std::size_t kMaxOctets = 75;

// A UTF-8 continuation byte has its top bits 10, so a cut placed before one would split a
// character.
bool continuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

std::string dateValue(const calendar::Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

// The moment of China Standard Time (UTC+8) in UTC: "20250101T040000Z".
std::string utcValue(const calendar::Moment& cst) {
    // The eight-hour shift is applied to the moment's seconds count, not to its hour field, and
    // momentOf turns the result back into a moment.
    const calendar::Moment m = calendar::momentOf(calendar::secondsOf(cst) - 8 * 3600);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", m.year % 10000, m.month % 100, m.day % 100,
                  m.hour % 100, m.minute % 100, m.second % 100);
    return text;
}

} // namespace

std::string escapeIcalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case ',':
            out += "\\,";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            // A lone CR becomes \n, while a CR followed by LF is dropped and the LF gives the \n,
            // so "a\r\nb" escapes to "a\nb" with a single escaped break.
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                out += "\\n";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

std::string foldIcalLine(std::string_view line) {
    std::string out;
    std::size_t limit = kMaxOctets; // the first line holds 75 octets, a continuation its space and 74
    // A 100-byte ASCII line gives a first piece of 75 bytes, then CRLF and a space, and the
    // remaining 25 bytes fit within 74, which ends the loop.
    while (line.size() > limit) {
        std::size_t cut = limit;
        // This backs the cut up to the first byte of a character; in a three-byte Chinese
        // character it moves back at most two bytes. line[cut] is in range because the line is
        // longer than the limit.
        while (cut > 0 && continuationByte(line[cut]))
            --cut;
        (out += line.substr(0, cut)) += "\r\n ";
        line.remove_prefix(cut);
        // After the first line the limit drops to 74, because the leading space of a continuation
        // counts toward its 75 octets.
        limit = kMaxOctets - 1;
    }
    return (out += line) += "\r\n";
}

std::string renderIcalendar(const Document& d) {
    std::string out;
    const auto property = [&out](std::string_view name, std::string_view value) {
        out += foldIcalLine(std::string(name) + ":" + std::string(value));
    };
    property("BEGIN", "VCALENDAR");
    property("VERSION", "2.0");
    property("PRODID", "-//xichentong//" + programLine() + "//ZH");
    property("CALSCALE", "GREGORIAN");
    property("METHOD", "PUBLISH");
    property("X-WR-CALNAME", escapeIcalText(d.title));
    // Every event gets the same DTSTAMP, taken from computedAt, so rendering the same document
    // twice gives identical output.
    const std::string stamp = utcValue(d.computedAt);
    for (const Event& e : d.events) {
        property("BEGIN", "VEVENT");
        property("UID", e.uid);
        property("DTSTAMP", stamp);
        if (e.start) {
            property("DTSTART", utcValue(*e.start));
            property("DTEND", utcValue(calendar::momentOf(calendar::secondsOf(*e.start) + e.minutes * 60)));
        } else {
            property("DTSTART;VALUE=DATE", dateValue(e.date));
            // DTEND of a date value is exclusive, hence the next day number: a day on 31 January
            // ends on 1 February.
            property("DTEND;VALUE=DATE", dateValue(calendar::dateOf(calendar::dayNumber(e.date) + 1)));
        }
        property("SUMMARY", escapeIcalText(e.summary));
        property("DESCRIPTION", escapeIcalText(e.description));
        // TRANSPARENT marks the events as not taking up busy time.
        property("TRANSP", "TRANSPARENT");
        property("END", "VEVENT");
    }
    property("END", "VCALENDAR");
    return out;
}

} // namespace xichen::documents
