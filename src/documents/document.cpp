/*
 * Holds the pieces every rendering shares: the program line, the footer lines stamped with the
 * document's computedAt, a report split into lines, and a per-day event UID made from the date and
 * a 64-bit hash of the couple text.
 */
#include "documents/document.h"

#include <cstdint>
#include <cstdio>

namespace xichen::documents {

std::string programLine() {
    return std::string("喜辰通 ") + XICHEN_VERSION;
}

std::vector<std::string> footerLines(const Document& document) {
    const calendar::Moment& m = document.computedAt;
    char time[8];
    // The % 100 keeps each field to at most two digits, so "HH:MM" plus its terminator always fits
    // time[8]; 8 hours 5 minutes prints "08:05".
    std::snprintf(time, sizeof time, "%02d:%02d", m.hour % 100, m.minute % 100);
    return {programLine(), "历法：GB/T 33661-2017《农历的编算和颁行》；时间为北京时间（东八区）；节气与朔由 ERFA 计算",
            "计算日期：" + std::to_string(m.year) + "年" + std::to_string(m.month) + "月" + std::to_string(m.day) +
                "日 " + time};
}

std::vector<std::string> reportLines(std::string_view report, BlankLines blank) {
    std::vector<std::string> lines;
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        std::string_view line = report.substr(0, end);
        // Stripping one trailing CR makes "\r\n" and "\n" reports give the same lines.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line counts as blank when it holds only spaces; under Keep it is kept even then.
        if (blank == BlankLines::Keep || line.find_first_not_of(' ') != std::string_view::npos)
            lines.emplace_back(line);
        // A report without a final newline still yields its last line, and a trailing "\n" adds no
        // empty line because the loop stops on an empty remainder.
        if (end == std::string_view::npos)
            break;
        report.remove_prefix(end + 1);
    }
    return lines;
}

std::string eventUid(const calendar::Date& date, std::string_view couple) {
    std::uint64_t hash = 0xcbf29ce484222325u; // 64-bit FNV-1a
    for (const char ch : couple) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3u;
    }
    char text[64];
    // The UID is YYYYMMDD, a dash, then the hash as 16 hex digits, so the same couple text on the
    // same date always gives the same UID.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%016llx@xichentong", date.year % 10000, date.month % 100,
                  date.day % 100, static_cast<unsigned long long>(hash));
    return text;
}

} // namespace xichen::documents
