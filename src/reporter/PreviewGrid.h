// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <map>
#include <memory>

namespace CorvaneVorlan {

class Recordset;

// The report form's preview grid: one page of records under the field names, data rows counted
// from 0, each value shown in the text of its report cell (ValueText). The last column is
// right-aligned, the others left-aligned. A cell of a picture column whose file is a readable
// picture is shown as that picture (PictureRole gives its path, Qt::SizeHintRole its size in
// pixels, which the cell's row and column grow to). A text of several lines (a memo) shows its
// first MaxShownLines lines, "…" when there are more, and the whole text as its tooltip.
class PreviewGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PictureRole = Qt::UserRole;
    static constexpr int MaxShownLines = 3;

    struct Picture {
        QString path;
        QSize size;
    };
    // By (row, column).
    using Pictures = std::map<std::pair<int, int>, Picture>;

    explicit PreviewGrid(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `rows` (shared, not copied) under `headings`.
    void showRows(std::shared_ptr<Recordset> rows, QStringList headings, Pictures pictures);
    void clear();

    const QStringList& headings() const { return headings_; }
    int recordCount() const;
    QVariant value(int row, int column) const;
    const Picture* picture(int row, int column) const;
    // True when a cell of the page shows more than one line: rows then grow to their texts.
    bool hasLineBreaks() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int row, int column) const;

    std::shared_ptr<Recordset> rows_;
    QStringList headings_;
    Pictures pictures_;
    QLocale locale_;
};

} // namespace CorvaneVorlan
