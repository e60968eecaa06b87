// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/PreviewGrid.h"

#include "automation/Variant.h"
#include "data/Recordset.h"
#include "reportengine/ValueText.h"

#include <QRegularExpression>

namespace CorvaneVorlan {

namespace {

// A value's lines, whichever of CR LF, CR or LF breaks them.
QStringList linesOf(const QString& text) {
    // CR LF has to come first in the alternation: "a\r\nb" then splits into two lines, where CR
    // tried first would leave an empty line between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// The ellipsis is appended to the last kept line, not put on a line of its own: five lines become
// three, the third ending in "…", while exactly three stay unmarked.
QString shownLines(const QString& text) {
    QStringList lines = linesOf(text);
    if (lines.size() <= PreviewGrid::MaxShownLines)
        return lines.join(u'\n');
    lines.resize(PreviewGrid::MaxShownLines);
    return lines.join(u'\n') + QChar(0x2026);
}

} // namespace

void PreviewGrid::showRows(std::shared_ptr<Recordset> rows, QStringList headings,
                           Pictures pictures) {
    // Every member that data() reads is replaced between the begin and end calls, so attached
    // views drop their old indexes and never combine new rows with old headings or pictures.
    beginResetModel();
    rows_ = std::move(rows);
    headings_ = std::move(headings);
    pictures_ = std::move(pictures);
    // Fetched once per showing, so all cells of a page are formatted alike until the next call.
    locale_ = ValueText::cellLocale();
    endResetModel();
}

void PreviewGrid::clear() {
    showRows(nullptr, {}, {});
}

int PreviewGrid::recordCount() const {
    return rows_ ? rows_->RecordCount() : 0;
}

QVariant PreviewGrid::value(int row, int column) const {
    if (!rows_ || row < 0 || row >= recordCount() || column < 0 || column >= rows_->fieldCount())
        return {};
    // Bookmarks count from 1, so row 0 is bookmark 1. Reading a cell therefore moves the current
    // record of the shared record set, even though this method is const.
    rows_->setBookmark(row + 1);
    return rows_->value(column);
}

// The pointer refers into pictures_ and is good only until the next showRows() or clear(); null
// means the cell is shown as text.
const PreviewGrid::Picture* PreviewGrid::picture(int row, int column) const {
    const auto found = pictures_.find({row, column});
    return found == pictures_.end() ? nullptr : &found->second;
}

int PreviewGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordCount();
}

// Columns follow the headings, not the record set's fields; value() checks the field count itself,
// so a surplus heading gets an invalid value.
int PreviewGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

QString PreviewGrid::text(int row, int column) const {
    return ValueText::of(value(row, column), locale_);
}

bool PreviewGrid::hasLineBreaks() const {
    // Stops at the first match, but a page without line breaks has every cell that is not a
    // picture formatted and split.
    for (int row = 0; row < recordCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (!picture(row, column) && linesOf(text(row, column)).size() > 1)
                return true;
    return false;
}

QVariant PreviewGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Picture* shown = picture(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return shown ? QVariant() : QVariant(shownLines(text(index.row(), index.column())));
    case Qt::ToolTipRole: {
        if (shown)
            return {};
        const QStringList lines = linesOf(text(index.row(), index.column()));
        // Also set for two or three lines, which the cell already shows in full; a single line
        // gets no tooltip.
        return lines.size() > 1 ? QVariant(lines.join(u'\n')) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter) |
               int(index.column() == columnCount() - 1 ? Qt::AlignRight : Qt::AlignLeft);
    case PictureRole:
        return shown ? QVariant(shown->path) : QVariant();
    // A picture cell shows no text: a screen reader names it by its picture's file.
    case Qt::AccessibleTextRole:
        return shown ? QVariant(tr("picture %1").arg(shown->path.section(u'/', -1))) : QVariant();
    case Qt::SizeHintRole:
        // Without a picture the invalid value leaves the size to the delegate, which measures the
        // text.
        return shown ? QVariant(shown->size) : QVariant();
    }
    return {};
}

QVariant PreviewGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings_.value(section);
    // Row headers come from the base class, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace CorvaneVorlan
