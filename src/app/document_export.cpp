#include "app/document_export.h"

#include "documents/html.h"
#include "documents/icalendar.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace xichen::app {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The document's HTML in a text document for the device (null: the screen), in the page's face.
void load(QTextDocument& text, const documents::Document& document) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(10.5);
    text.setDefaultFont(font);
    text.setDocumentMargin(0);
    text.setHtml(fromUtf8(documents::renderHtml(document)));
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("无法写入文件 %1：%2").arg(QFileInfo(path).fileName(), file.errorString());
    return {};
}

QString writePdf(const documents::Document& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件 %1：%2").arg(QFileInfo(path).fileName(), file.errorString());
    {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("喜辰通 " XICHEN_VERSION));
        pdf.setTitle(fromUtf8(document.title));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                                      QPageLayout::Millimeter));
        paintPages(document, pdf);
    }
    if (!file.commit())
        return QStringLiteral("无法写入文件 %1：%2").arg(QFileInfo(path).fileName(), file.errorString());
    return {};
}

// One long picture, laid out 720 pixels wide and drawn at 1.5 times that: 1080 pixels, the width
// phones share.
QString writePng(const documents::Document& document, const QString& path) {
    constexpr qreal kScale = 1.5;
    QTextDocument text;
    load(text, document);
    text.setTextWidth(kPictureWidth / kScale);
    const int height = qCeil(text.size().height() * kScale);
    QImage image(kPictureWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(kScale, kScale);
        text.drawContents(&painter);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return QStringLiteral("无法写入文件 %1：%2").arg(QFileInfo(path).fileName(), file.errorString());
    return {};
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
    return std::nullopt;
}

void paintPages(const documents::Document& document, QPagedPaintDevice& device) {
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&device);
    load(text, document);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal mm = device.logicalDpiX() / 25.4;
    const qreal footer = 8 * mm; // the band under the body that holds the page number
    const QSizeF body(page.width(), page.height() - footer);
    text.setPageSize(body);
    const int pages = text.pageCount();

    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPointSizeF(8);
    const QString title = QStringLiteral("喜辰通 · ") + fromUtf8(document.title);
    QPainter painter(&device);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        const QRectF shown(0, i * body.height(), body.width(), body.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        context.palette.setColor(QPalette::Text, Qt::black);
        text.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(small);
        painter.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 0.3 * mm));
        const qreal y = body.height() + 2 * mm;
        painter.drawLine(QPointF(0, y), QPointF(body.width(), y));
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF band(0, y + 1 * mm, body.width(), footer - 3 * mm);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("第 %1 页，共 %2 页").arg(i + 1).arg(pages));
    }
}

QString exportDocument(const documents::Document& document, const QString& path, ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf: return writePdf(document, path);
    case ExportFormat::Png: return writePng(document, path);
    case ExportFormat::Html: return writeBytes(path, QByteArray::fromStdString(documents::renderHtml(document)));
    case ExportFormat::Icalendar:
        return writeBytes(path, QByteArray::fromStdString(documents::renderIcalendar(document)));
    }
    return {};
}

} // namespace xichen::app
