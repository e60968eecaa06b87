// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/CheckedListView.h"

#include "reporter/CheckedList.h"
#include "reporter/KeyCodes.h"

#include <QKeyEvent>

namespace CorvaneVorlan {

CheckedListView::CheckedListView(CheckedList& list, QWidget* parent)
    : QListView(parent), list_(list) {
    // This must come first, since it creates the selection model that is connected below.
    setModel(&list);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    const auto begin = [this] { ++changing_; };
    const auto end = [this] {
        --changing_;
        // For an insertion or removal the list may still hold its old current number here. Its
        // currentIndexChanged signal follows and calls showCurrent again with the corrected one.
        showCurrent();
    };
    connect(&list, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(&list, &QAbstractItemModel::rowsInserted, this, end);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, end);
    connect(&list, &QAbstractItemModel::modelReset, this, end);
    connect(&list, &CheckedList::currentIndexChanged, this, &CheckedListView::showCurrent);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (changing_ == 0 && !showing_)
                    list_.setCurrentIndex(current.isValid() ? current.row() : -1);
            });
    showCurrent();
}

void CheckedListView::showCurrent() {
    if (changing_ != 0)
        return;
    showing_ = true;
    const int row = list_.currentIndex();
    const QModelIndex current = row >= 0 ? model()->index(row, 0) : QModelIndex();
    // This comparison also ends the round trip after a user's choice, when the view is already on
    // the row.
    if (current != currentIndex())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    showing_ = false;
}

void CheckedListView::keyPressEvent(QKeyEvent* event) {
    // The handler runs before the list acts on the key, so it still finds the marks and the
    // current item as they were.
    if (keyDown_)
        keyDown_(KeyCodes::keyCode(event->key()),
                 KeyCodes::shiftState(event->modifiers(), event->key()));
    QListView::keyPressEvent(event);
}

} // namespace CorvaneVorlan
