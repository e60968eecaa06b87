#include "reporter/CheckedList.h"

namespace cv {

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
    items_.append({text, ticked});
}

void CheckedList::insertItem(int index, const QString& text, bool ticked) {
    const int at = qBound(0, index, count());
    items_.insert(at, {text, ticked});
    if (current_ >= at)
        ++current_;
}

void CheckedList::removeItem(int index) {
    if (!valid(index))
        return;
    items_.removeAt(index);
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
}

void CheckedList::setTicked(int index, bool ticked) {
    if (valid(index))
        items_[index].ticked = ticked;
}

void CheckedList::setCurrentIndex(int index) {
    current_ = valid(index) ? index : -1;
}

void CheckedList::clear() {
    items_.clear();
    current_ = -1;
}

} // namespace cv
