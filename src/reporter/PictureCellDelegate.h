// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStyledItemDelegate>

namespace CorvaneVorlan {

// Draws a preview-grid cell that holds a picture (PreviewGrid::PictureRole) as the whole
// picture, at its own size; the cell's size hint is that size, so the row and column that fit
// their contents show it uncut. Pictures are kept in Qt's pixmap cache, so paging back and
// forth does not load them again. The focused cell is framed plainly enough to be seen.
class PictureCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
};

} // namespace CorvaneVorlan
