// The window's artwork: SVG pictures under data/app, rendered with Qt SVG, and the picture buttons
// drawn from them.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace xichen::app {

/// The picture `name` (a file of data/app, such as "background.svg") rendered at `size`.
QImage renderPicture(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
QPixmap picture(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
/// The picture `name` as a shape on the key colour magenta: pixels mostly of the key colour become
/// exactly magenta, the others keep the colour of the picture with the key colour taken out of the
/// smoothed edges (the picture is drawn a second time on green to tell how much of each edge pixel
/// is key colour).
QImage keyedPicture(const QString& name, QSize size);
/// A one-colour icon of data/app/icons recoloured with `colour`.
QPixmap tintedIcon(const QString& name, QSize size, const QColor& colour, qreal devicePixelRatio = 1.0);
QIcon pictureIcon(const QString& name, QSize size);

/// The colours of the window.
namespace palette {
inline const QColor kRed{0xa3, 0x15, 0x1d};
inline const QColor kDeepRed{0x7e, 0x0d, 0x13};
inline const QColor kGold{0xe2, 0xb5, 0x5a};
inline const QColor kLightGold{0xf3, 0xd2, 0x7a};
inline const QColor kCream{0xff, 0xf8, 0xea};
inline const QColor kInk{0x3a, 0x24, 0x1c};
} // namespace palette

/// A button drawn from pictures: a face for the enabled and one for the disabled state, an optional
/// one-colour icon and caption, a light veil while the mouse is over it and a shift while pressed.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QString face;         // picture of the face, enabled
        QString disabledFace; // picture of the face, disabled (the face itself when empty)
        QString icon;         // one-colour icon, or empty
        QColor iconColour;
        QColor disabledIconColour;
    };
    PictureButton(const Look& look, const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Look m_look;
    bool m_hover = false;
};

} // namespace xichen::app
