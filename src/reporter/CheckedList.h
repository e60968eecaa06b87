// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace CorvaneVorlan {

// The state of a list box with a check box per item: the texts in list order, their tick
// marks and the current item (-1 when there is none). A view shows it as it is (display and
// check-state roles; a view may tick items). Out-of-range positions are ignored, as the forms
// go on past a failing list call.
class CheckedList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CheckedList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    QString text(int index) const;
    bool ticked(int index) const;
    bool contains(const QString& text) const;
    QList<QString> texts() const;
    QList<QString> tickedTexts() const;
    int currentIndex() const { return current_; }

    void addItem(const QString& text, bool ticked = false);
    // Inserts before `index`; an index at or past the end appends.
    void insertItem(int index, const QString& text, bool ticked = false);
    void removeItem(int index);
    void setTicked(int index, bool ticked);
    // -1 leaves no current item; any other out-of-range value leaves the current item as it is.
    void setCurrentIndex(int index);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    struct Item {
        QString text;
        bool ticked = false;
    };
    bool valid(int index) const { return index >= 0 && index < count(); }

    QList<Item> items_;
    int current_ = -1;
};

} // namespace CorvaneVorlan
