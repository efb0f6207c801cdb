// A result's document leaving the window: printed, or written as PDF, a long PNG, HTML or iCalendar.
// The printed page, the PDF and the picture are laid out by Qt from the document's HTML, so the web
// page and the paper share one layout.
#pragma once

#include "documents/document.h"

#include <QString>
#include <optional>

class QPagedPaintDevice;

namespace xichen::app {

enum class ExportFormat { Pdf, Png, Html, Icalendar };

/// The format a file name asks for by its extension (.pdf, .png, .html or .htm, .ics), any case.
std::optional<ExportFormat> exportFormatOf(const QString& path);

/// Lays the document out on the device's pages (A4 for the PDF) and paints them: the body, then on
/// every page a footer with the report's title and the page number.
void paintPages(const documents::Document& document, QPagedPaintDevice& device);

/// Writes the document to `path` whole or not at all (see writeFileWhole: a file replaced keeps its
/// mode, group, ACL and other names). Returns the reason when it could not be written ("磁盘已满"), else
/// an empty text.
QString exportDocument(const documents::Document& document, const QString& path, ExportFormat format);

/// The width of the picture for phones, in pixels.
inline constexpr int kPictureWidth = 1080;

} // namespace xichen::app
