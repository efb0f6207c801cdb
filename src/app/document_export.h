// A result's document leaving the window: printed, or written as PDF, a long PNG, HTML or iCalendar.
// The printed page, the PDF and the picture are laid out by Qt from the document's HTML, so the web
// page and the paper share one layout.
#pragma once

#include "documents/document.h"
#include "traditional/traditional.h"

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QImage;
class QTextDocument;
class QPagedPaintDevice;

namespace xichen::app {

enum class ExportFormat { Pdf, Png, Html, Icalendar, Csv };

/// The format a file name asks for by its extension (.pdf, .png, .html or .htm, .ics, .csv), any case.
std::optional<ExportFormat> exportFormatOf(const QString& path);

/// Lays the document out on the device's pages (A4 for the PDF) and paints them: the body, then on
/// every page a footer with the report's title and the page number; all in `script`, the typed names
/// as typed.
void paintPages(const documents::Document& document, QPagedPaintDevice& device,
                traditional::Script script = traditional::Script::Simplified);

/// How paintPages cuts the document into the device's pages: the spans a page must not cut (each table
/// row, each line of a paragraph; top and bottom in the laid-out text's pixels), where each page ends,
/// and the height a page's body has; and the headings, rows of column titles, rules that head a part of a
/// report and title lines that head a block ("福星贵人。" over its text; top and bottom of each), which a
/// page never ends with.
struct PageCuts {
    std::vector<std::pair<double, double>> spans;
    std::vector<double> ends;
    double pageHeight = 0;
    std::vector<std::pair<double, double>> titles;
};
PageCuts pageCutsOf(const documents::Document& document, QPagedPaintDevice& device,
                    traditional::Script script = traditional::Script::Simplified);

/// Writes the document in `script` to `path` whole or not at all (see writeFileWhole: a file replaced
/// keeps its mode, group, ACL and other names). Returns the reason when it could not be written
/// ("磁盘已满"), else an empty text.
QString exportDocument(const documents::Document& document, const QString& path, ExportFormat format,
                       traditional::Script script = traditional::Script::Simplified);

/// The bytes of a table for a spreadsheet: UTF-8 after a byte-order mark (without it a spreadsheet on
/// Windows reads the Chinese as its local code page), then one CSV record a row.
QByteArray spreadsheetBytes(const std::vector<std::vector<std::string>>& rows);

/// Writes such a table to `path` whole or not at all; the reason when it could not, else an empty text.
QString exportTable(const std::vector<std::vector<std::string>>& rows, const QString& path);

/// Writes a picture to `path` as PNG, whole or not at all; the reason when it could not, else an empty text.
QString exportImage(const QImage& image, const QString& path);

/// The document as the picture for phones shows it: one column; a table whose cells all stand on one line
/// at the phone's width (measured in `script`, as the picture lays it out: short cells in few columns, such
/// as the days of 吉日对比) stays a grid, and each wider table's rows (the people's too) become paragraphs
/// of their cells after their columns' titles; either way in the cells' colours (吉 red, 凶 black, both
/// bold, as on paper); and each monospaced report's tables cut between their columns into blocks as wide as
/// the phone's line, so that no line of them wraps (a rule shortened to the line).
documents::Document phoneDocument(const documents::Document& document,
                                  traditional::Script script = traditional::Script::Simplified);

/// Lays the document out in `text` as the picture for phones shows it (see phoneDocument), at the phone's
/// width of 390 pixels, which the picture draws 1080 pixels wide.
void layOutPicture(QTextDocument& text, const documents::Document& document,
                   traditional::Script script = traditional::Script::Simplified);

/// The height in pixels of the smallest text of the document's picture for phones.
int smallestPictureText(const documents::Document& document);

/// The width of the picture for phones, in pixels.
inline constexpr int kPictureWidth = 1080;

} // namespace xichen::app
