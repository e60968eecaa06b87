// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "SamplePictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace CorvaneVorlan {

namespace {

// Pictures are painted in layers on an opaque white canvas, so the order of the drawing steps
// matters: later ones cover earlier ones. item() and badge() take one hue per index and vary its
// saturation and value, and get their outlines from shape(), which builds the cornered ones with
// polygon(). logo() uses fixed colours and lettering. Coordinates are pixels with y growing
// downwards, and the painter keeps its pen, brush and font until they are set again.
const QString SansFamily = QStringLiteral("DejaVu Sans");
const QString SerifFamily = QStringLiteral("DejaVu Serif");

// Sizes are in pixels, not points, so text fits the fixed coordinates whatever the resolution.
QFont font(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Steps round the colour circle by the golden angle and wraps to 0..359, the range QColor::fromHsv
// takes: indexes 0, 1, 2, 3 give 0, 137, 275, 52. The index must not be negative, as % would keep
// the sign.
int hue(int index) {
    return int(index * 137.508) % 360;
}

// Places the corners evenly on a circle, the first one at the top (-90 degrees). An innerRatio
// below 1 doubles the points and pulls every second one inwards: 5 corners at 0.62 give 10 points,
// 36 degrees apart, with radii alternating between radius and 0.62 * radius.
QPainterPath polygon(QPointF centre, qreal radius, int corners, qreal innerRatio = 1.0) {
    const int points = innerRatio < 1.0 ? corners * 2 : corners;
    QPolygonF shape;
    for (int i = 0; i < points; ++i) {
        const qreal angle = -M_PI / 2 + i * 2 * M_PI / points;
        const qreal r = (innerRatio < 1.0 && i % 2) ? radius * innerRatio : radius;
        shape << centre + QPointF(r * qCos(angle), r * qSin(angle));
    }
    QPainterPath path;
    path.addPolygon(shape);
    // addPolygon leaves the path open, so without this the outline would lack its last edge.
    path.closeSubpath();
    return path;
}

// Circle, rounded square, triangle, diamond, hexagon, star.
QPainterPath shape(int index, QPointF centre, qreal radius) {
    QPainterPath path;
    switch (index % 6) {
    case 0:
        path.addEllipse(centre, radius, radius);
        return path;
    case 1: {
        const qreal half = radius * 0.85;
        path.addRoundedRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half), 8, 8);
        return path;
    }
    case 2:
        // A triangle reaches further up from its centre than down, so it is moved down to look
        // centred: it spans 0.95 radius above the given centre and 0.775 below.
        return polygon(centre + QPointF(0, radius * 0.2), radius * 1.15, 3);
    case 3:
        return polygon(centre, radius * 1.1, 4);
    case 4:
        return polygon(centre, radius, 6);
    default:
        return polygon(centre, radius * 1.15, 5, 0.62);
    }
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    return image;
}

void begin(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace

QImage SamplePictures::item(qint64 serialNo, const QString& name, int index) {
    QImage image = canvas(Size, Size);
    QPainter painter(&image);
    begin(painter);
    const int h = hue(index);

    QLinearGradient background(0, 0, 0, Size);
    background.setColorAt(0, QColor::fromHsv(h, 30, 252));
    background.setColorAt(1, QColor::fromHsv(h, 70, 228));
    painter.fillRect(image.rect(), background);
    painter.setPen(QPen(QColor::fromHsv(h, 90, 170), 1));
    // The half-pixel inset puts the 1 pixel pen exactly on the outermost pixels (centres 0.5 and
    // 119.5), so antialiasing does not blur the border.
    painter.drawRect(QRectF(0.5, 0.5, Size - 1, Size - 1));

    painter.setPen(QPen(QColor::fromHsv(h, 200, 120), 2));
    painter.setBrush(QColor::fromHsv(h, 170, 215));
    painter.drawPath(shape(index, QPointF(Size / 2.0, 34), 27));

    // The serial number on a tag across the shape's foot, readable on every colour.
    const QRectF tag(Size / 2.0 - 26, 54, 52, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(h, 200, 85));
    // Drawn after the shape to cover its foot: the circle, for one, reaches down to y 61 and the
    // tag starts at 54. The radius of 9 is half the tag's height, which makes its ends round.
    painter.drawRoundedRect(tag, 9, 9);
    painter.setFont(font(SansFamily, 13, true));
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, QString::number(serialNo));

    painter.setFont(font(SansFamily, 11, false));
    painter.setPen(QColor::fromHsv(h, 160, 70));
    // The box runs from y 76 to 118, room for about three lines at this size; longer names are cut
    // off.
    painter.drawText(QRectF(5, 76, Size - 10, Size - 78),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
    return image;
}

QImage SamplePictures::badge(const QString& maker, int index) {
    QImage image = canvas(Size, Size);
    QPainter painter(&image);
    begin(painter);
    const int h = hue(index);
    const QColor light = QColor::fromHsv(h, 40, 250);

    painter.fillRect(image.rect(), QColor::fromHsv(h, 150, 110));
    painter.setPen(QPen(light, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(5.5, 5.5, Size - 11, Size - 11), 8, 8);

    painter.setBrush(light);
    painter.setPen(Qt::NoPen);
    static constexpr int Emblems[] = {0, 4, 1, 5, 3}; // no triangle: a letter does not sit in one
    // Each entry is an index for shape(): badge 7 takes Emblems[2], which is 1, the rounded
    // square.
    painter.drawPath(shape(Emblems[index % 5], QPointF(Size / 2.0, 48), 28));

    painter.setFont(font(SerifFamily, 30, true));
    painter.setPen(QColor::fromHsv(h, 160, 100));
    // The box is centred on (60, 48), the emblem's own centre, so both must move together. An
    // empty maker leaves the emblem bare.
    painter.drawText(QRectF(0, 26, Size, 44), Qt::AlignCenter, maker.left(1).toUpper());

    QFont label = font(SansFamily, 12, true);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // The painter takes a copy of the font, so the spacing has to be set before this.
    painter.setFont(label);
    painter.setPen(light);
    painter.drawText(QRectF(6, 84, Size - 12, 22), Qt::AlignCenter, maker.toUpper());
    return image;
}

QImage SamplePictures::logo() {
    QImage image = canvas(200, 60);
    QPainter painter(&image);
    begin(painter);
    const QColor blue(31, 78, 140);
    const QColor orange(224, 122, 31);

    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(8, 8, 44, 44), 9, 9);
    painter.setFont(font(SerifFamily, 24, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(8, 8, 44, 44), Qt::AlignCenter, QStringLiteral("Cv"));

    painter.setFont(font(SansFamily, 26, true));
    const QString first = QStringLiteral("Cv");
    // Measured with the font set just above, so that the second part starts where the first ends.
    const qreal firstWidth = painter.fontMetrics().horizontalAdvance(first);
    painter.setPen(blue);
    // Given a point instead of a box, drawText starts at the left end of the baseline, here y 36.
    painter.drawText(QPointF(60, 36), first);
    painter.setPen(orange);
    painter.drawText(QPointF(60 + firstWidth, 36), QStringLiteral("Vorlan"));

    painter.setFont(font(SansFamily, 10, false));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QPointF(62, 51), QStringLiteral("reports \u00b7 dialogs \u00b7 links"));
    return image;
}

} // namespace CorvaneVorlan
