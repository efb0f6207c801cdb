/*
 * Renders the SVG pictures stored under the resource prefix :/app/ and paints PictureButton from
 * them. renderSvg is the one renderer: it draws into a transparent image sized in device pixels,
 * then tags the image with the device pixel ratio so it paints at its logical size. picture caches
 * each rendering and tintedIcon recolours an icon through its alpha. keyedPicture renders a
 * picture twice to separate it from its magenta key. PictureButton's paint event layers the face,
 * the tinted icon, the converted caption and the hover veil.
 */
#include "app/skin.h"
#include "app/script_view.h"

#include <QEnterEvent>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace xichen::app {

namespace {

QImage renderSvg(const QByteArray& svg, QSize size, qreal devicePixelRatio) {
    // At ratio 2, a 93x83 button face becomes a 186x166 image; setDevicePixelRatio below makes it
    // paint at 93x83 again.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QByteArray pictureData(const QString& name) {
    QFile file(QStringLiteral(":/app/") + name);
    // A resource that cannot be opened gives empty bytes; the image renderSvg returns is still of
    // the requested size and was filled transparent first.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QImage renderPicture(const QString& name, QSize size, qreal devicePixelRatio) {
    return renderSvg(pictureData(name), size, devicePixelRatio);
}

QImage keyedPicture(const QString& name, QSize size) {
    QByteArray svg = pictureData(name);
    QImage keyed = renderSvg(svg, size, 1.0).convertToFormat(QImage::Format_RGB32);
    // QByteArray::replace changes svg in place, so this second rendering draws every #ff00ff as
    // #00ff00. The first rendering above already used the untouched bytes.
    const QImage probe = renderSvg(svg.replace("#ff00ff", "#00ff00"), size, 1.0).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        const auto* probeLine = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // The share of key colour: magenta has no green, the probe's green is full.
            const double key = qBound(0.0, (qGreen(probeLine[x]) - qGreen(line[x])) / 255.0, 1.0);
            if (key >= 0.5) {
                line[x] = qRgb(255, 0, 255);
            } else if (key > 0) {
                // Takes the key's share out of a blended edge pixel. With key 0.4, red becomes
                // (200 − 0.4·255) / 0.6 ≈ 163 and green becomes 100 / 0.6 ≈ 167, so the pixel
                // keeps its own colour without the magenta.
                const auto unblend = [key](int channel, int keyChannel) {
                    return qBound(0, qRound((channel - key * keyChannel) / (1 - key)), 255);
                };
                line[x] = qRgb(unblend(qRed(line[x]), 255), unblend(qGreen(line[x]), 0), unblend(qBlue(line[x]), 255));
            }
        }
    }
    return keyed;
}

QPixmap picture(const QString& name, QSize size, qreal devicePixelRatio) {
    // Keyed by name, pixel size and device pixel ratio (as "background.svg@93x83@2"). Nothing
    // removes entries, so each combination is rendered once per process.
    static QHash<QString, QPixmap> cache;
    const QString key =
        QStringLiteral("%1@%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QPixmap pixmap = QPixmap::fromImage(renderPicture(name, size, devicePixelRatio));
    cache.insert(key, pixmap);
    return pixmap;
}

QPixmap tintedIcon(const QString& name, QSize size, const QColor& colour, qreal devicePixelRatio) {
    QImage image = renderPicture(QStringLiteral("icons/") + name, size, devicePixelRatio);
    QPainter painter(&image);
    // SourceIn keeps the icon's alpha and replaces its colour, so every pixel of the shape takes
    // `colour` at its own coverage.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon pictureIcon(const QString& name, QSize size) {
    QIcon icon;
    // Both a 1x and a 2x pixmap go in, so QIcon can choose the sharper one on high-density
    // screens.
    icon.addPixmap(picture(name, size, 1.0));
    icon.addPixmap(picture(name, size, 2.0));
    return icon;
}

PictureButton::PictureButton(const Look& look, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), m_look(look) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

QSize PictureButton::sizeHint() const {
    return QSize(93, 83);
}

void PictureButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    const bool enabled = isEnabled();
    // The disabled face is used only when the button is disabled and a disabled face was given;
    // otherwise the enabled face is drawn in both states.
    const QString face = enabled || m_look.disabledFace.isEmpty() ? m_look.face : m_look.disabledFace;
    const bool pressed = enabled && isDown();
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint();

    painter.drawPixmap(rect().translated(shift), picture(face, size(), dpr));

    const QColor ink = enabled ? m_look.iconColour : m_look.disabledIconColour;
    if (!m_look.icon.isEmpty()) {
        const bool captioned = !text().isEmpty();
        // For the 93x83 size hint with a caption, side = 83·46/100 = 38 at y = 83·12/100 = 9, and
        // the caption band starts at y = 53 with height 23. Without a caption, side = 49 and y =
        // (83 − 49)/2 = 17.
        const int side = captioned ? qMin(width(), height()) * 46 / 100 : qMin(width(), height()) * 60 / 100;
        const QRect iconRect((width() - side) / 2, captioned ? height() * 12 / 100 : (height() - side) / 2, side, side);
        painter.drawPixmap(iconRect.translated(shift), tintedIcon(m_look.icon, iconRect.size(), ink, dpr));
    }
    if (!text().isEmpty()) {
        QFont f = font();
        f.setPixelSize(15);
        f.setBold(true);
        painter.setFont(f);
        painter.setPen(ink);
        const QRect textRect(0, height() * 64 / 100, width(), height() * 28 / 100);
        // Only the painted caption is converted; text() keeps what setText stored.
        painter.drawText(textRect.translated(shift), Qt::AlignHCenter | Qt::AlignVCenter, inShownScript(text()));
    }
    if (enabled && (m_hover || hasFocus())) {
        painter.setPen(Qt::NoPen);
        // The veil shows on hover or keyboard focus, and is fainter while pressed (alpha 20
        // instead of 34).
        painter.setBrush(QColor(255, 255, 255, pressed ? 20 : 34));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    }
}

} // namespace xichen::app
