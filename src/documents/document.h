// The document of a result: what a printed page, a web page or a calendar file shows of one analysis,
// scan or reading. Builders fill it from a command's request and result with the reports' own texts;
// renderers turn it into HTML, iCalendar or CSV.
#pragma once

#include "calendar/civil_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::documents {

/// How a table cell reads in an almanac: good (吉, printed red), bad (凶, printed black) or neither.
enum class Verdict { Neutral, Good, Bad };

struct Cell {
    std::string text;
    Verdict verdict = Verdict::Neutral;
};

/// How a table is laid out: a grid of columns, or, for a column too narrow for a grid (the picture for
/// phones), each row as a paragraph of its cells, each after its column's title, in the cells' colours.
enum class TableLayout { Grid, Rows };

struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
    std::vector<int> widths; // each column's share of the width in percent; empty: as the texts ask
    /// A line under a row across the whole width (row by row; empty or missing: none), such as the
    /// remedy of a 凶 finding.
    std::vector<std::string> rowNotes{};
    TableLayout layout = TableLayout::Grid;
};

/// A labelled line about the people or the request: "新郎" → "张三 公历 1988年3月12日8时30分 …".
struct Fact {
    std::string label;
    std::string value;
};

/// Prose paragraphs wrap; monospaced ones keep the report's own columns (the chart and the
/// compatibility reports).
enum class TextStyle { Prose, Monospaced };

/// A headed part of the document: paragraphs, then an optional table, then notes.
struct Section {
    std::string heading;
    std::vector<std::string> paragraphs;
    TextStyle style = TextStyle::Prose;
    std::optional<Table> table;
    std::vector<std::string> notes;
    bool newPage = false; // printed from the top of a page
};

/// An all-day calendar event (a wedding day or a picked day). The UID stays the same for the same
/// couple and day, so a calendar that imports the file twice keeps one event.
struct Event {
    calendar::Date date;
    std::string uid;
    std::string summary;
    std::string description;
    /// The start on the local clock (China Standard Time), for an event of `minutes`; none: all day. A start
    /// of 23:00 belongs to the evening before `date` (the 子 hour opens the day).
    std::optional<calendar::Moment> start;
    int minutes = 120;
};

struct Document {
    std::string title;         // "结婚吉日分析（详细分析）"
    Table people;              // one row a person: names, births as entered and their pillars
    std::vector<Fact> request; // what was asked
    std::vector<Section> sections;
    std::vector<Event> events;   // what the iCalendar file holds; empty for the readings
    calendar::Moment computedAt; // China Standard Time
};

/// The program's name and version: "喜辰通 1.0.0".
std::string programLine();

/// The lines that make a result reproducible: the program and its version, the calendar rules and
/// the date of computation.
std::vector<std::string> footerLines(const Document& document);

/// The report's lines without their line ends ("\r\n" or "\n"); blank lines dropped unless kept
/// (a monospaced report's blank lines are part of its layout; a last empty line is never kept).
enum class BlankLines { Drop, Keep };
std::vector<std::string> reportLines(std::string_view report, BlankLines blank = BlankLines::Drop);

/// A stable identifier of one day for one couple: the same entries give the same UID.
std::string eventUid(const calendar::Date& date, std::string_view couple);

} // namespace xichen::documents
