// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/PictureCellDelegate.h"

#include "platform/PictureFile.h"
#include "reporter/PreviewGrid.h"

#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

namespace CorvaneVorlan {

// The focused cell of a focused grid: a frame in the highlight colour, two pixels wide, over
// the style's faint dotted one.
void PictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    paintCell(painter, option, index);
    if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
        painter->save();
        QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight).darker(130), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

void PictureCellDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QString path = index.data(PreviewGrid::PictureRole).toString();
    if (path.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background and selection as for any cell, then the picture over it.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyledItemDelegate::paint(painter, background, index);
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture = QPixmap::fromImage(PictureFile::read(path));
        QPixmapCache::insert(path, picture);
    }
    if (picture.isNull())
        return;
    // The model gives the size in the picture's own pixels: drawn at that size in the cell.
    const QSize size = index.data(Qt::SizeHintRole).toSize();
    const QRect target(option.rect.topLeft(), size.isValid() ? size : picture.size());
    painter->drawPixmap(target, picture);
}

} // namespace CorvaneVorlan
