// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/CheckedList.h"

namespace CorvaneVorlan {

QString CheckedList::text(int index) const {
    return valid(index) ? items_[index].text : QString();
}

bool CheckedList::ticked(int index) const {
    return valid(index) && items_[index].ticked;
}

bool CheckedList::contains(const QString& text) const {
    for (const Item& item : items_)
        if (item.text == text)
            return true;
    return false;
}

QList<QString> CheckedList::texts() const {
    QList<QString> result;
    result.reserve(items_.size());
    for (const Item& item : items_)
        result.append(item.text);
    return result;
}

QList<QString> CheckedList::tickedTexts() const {
    QList<QString> result;
    for (const Item& item : items_)
        if (item.ticked)
            result.append(item.text);
    return result;
}

void CheckedList::addItem(const QString& text, bool ticked) {
    insertItem(count(), text, ticked);
}

void CheckedList::insertItem(int index, const QString& text, bool ticked) {
    const int at = qBound(0, index, count());
    beginInsertRows({}, at, at);
    items_.insert(at, {text, ticked});
    endInsertRows();
    // The same item stays current: with item 2 of three current, an insertion at 0 makes it 3,
    // which setCurrentIndex accepts only because the row is already in. With no current item (-1)
    // nothing moves.
    if (current_ >= at)
        setCurrentIndex(current_ + 1);
}

void CheckedList::removeItem(int index) {
    if (!valid(index))
        return;
    beginRemoveRows({}, index, index);
    items_.removeAt(index);
    endRemoveRows();
    // Removing the current item leaves none current, while removing an earlier one shifts the
    // number down: current 3 becomes 2 when item 1 goes.
    if (current_ == index)
        setCurrentIndex(-1);
    else if (current_ > index)
        setCurrentIndex(current_ - 1);
}

void CheckedList::setTicked(int index, bool ticked) {
    if (!valid(index) || items_[index].ticked == ticked)
        return;
    items_[index].ticked = ticked;
    const QModelIndex changed = this->index(index);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CheckedList::setCurrentIndex(int index) {
    if ((index != -1 && !valid(index)) || index == current_)
        return;
    current_ = index;
    Q_EMIT currentIndexChanged(current_);
}

void CheckedList::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
    setCurrentIndex(-1);
}

int CheckedList::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invalid root index has rows, and an item has no children.
    return parent.isValid() ? 0 : count();
}

QVariant CheckedList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !valid(index.row()))
        return {};
    if (role == Qt::DisplayRole)
        return items_[index.row()].text;
    if (role == Qt::CheckStateRole)
        return items_[index.row()].ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckedList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || !valid(index.row()))
        return false;
    // A partly checked state counts as not ticked.
    setTicked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckedList::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

} // namespace CorvaneVorlan
