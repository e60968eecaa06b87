// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/Report.h"

#include "data/Recordset.h"
#include "shared/Blanks.h"

#include <QHash>

namespace CorvaneVorlan {

// Gives one entry for each name in GridFieldNames, in the same order, so the result can be indexed
// by column. A column that thePicFields does not name gets an empty string.
QStringList ReportPictures::foldersOf(const QStringList& GridFieldNames,
                                      const QString& GraphicFolderPath,
                                      const QString& thePicFields) {
    // Splitting an empty string with KeepEmptyParts would give one empty entry, hence the test.
    // Empty parts are kept so that later folders stay paired with their fields: in "a,,c" the
    // folder "c" is still the third.
    const QStringList folders = GraphicFolderPath.isEmpty()
                                    ? QStringList()
                                    : GraphicFolderPath.split(u',', Qt::KeepEmptyParts);
    const QStringList pics =
        thePicFields.isEmpty() ? QStringList() : thePicFields.split(u',', Qt::KeepEmptyParts);
    const QString lastFolder = folders.isEmpty() ? QString() : Blanks::trimmed(folders.last());
    QStringList result;
    for (const QString& column : GridFieldNames) {
        QString folder;
        for (int k = 0; k < pics.size(); ++k) {
            if (Blanks::trimmed(pics[k]).toUpper() != column.toUpper())
                continue;
            // With folders "A,B" and fields "x,y,z", z has k = 2, past the end, and gets "B/". An
            // entry left blank between commas falls back the same way.
            folder = k < folders.size() ? Blanks::trimmed(folders[k]) : QString();
            if (folder.isEmpty())
                folder = lastFolder;
            if (!folder.isEmpty() && !folder.endsWith(u'/'))
                folder += u'/';
            // The first match decides, so a field listed twice takes the folder of its first
            // entry.
            break;
        }
        result.append(folder);
    }
    return result;
}

QList<int> columnsByName(const QStringList& columnNames, const QStringList& chosen,
                         Qt::CaseSensitivity cs, bool repeat) {
    const auto key = [cs](const QString& name) {
        return cs == Qt::CaseSensitive ? name : name.toCaseFolded();
    };
    // The columns of each name, in order; a hash keeps reports of many columns linear.
    QHash<QString, QList<int>> byName;
    for (int c = 0; c < columnNames.size(); ++c)
        byName[key(columnNames[c])] << c;
    QHash<QString, int> taken;
    QList<int> columns;
    columns.reserve(chosen.size());
    for (const QString& name : chosen) {
        const QString k = key(name);
        const auto found = byName.constFind(k);
        if (found == byName.cend()) {
            columns << -1;
            continue;
        }
        // The count starts at 0 for a new name and moves on only while columns remain. Columns
        // "id,name,id" with "id" chosen three times give 0, 2, then 0 with `repeat` or -1 without.
        int& n = taken[k];
        columns << (n < found->size() ? (*found)[n++] : repeat ? found->first() : -1);
    }
    return columns;
}

// A zero would divide by zero and a negative count would cut no page at all: both take the
// default.
Pagination paginate(int recordCount, int recordsPerPage, bool hasRows) {
    Pagination pages;
    pages.recordsPerPage =
        recordsPerPage > 0 ? recordsPerPage : CvVorlanTypeLib::DefaultMaxRecsPerPage;
    // In 64 bits the rounding up below cannot overflow for counts near the int limit.
    const qint64 records = qMax(0, recordCount);
    if (records / pages.recordsPerPage > Pagination::MaxPagesBeforeLargePages)
        pages.recordsPerPage = Pagination::LargeRecsPerPage;
    // Rounds up: 401 records at 200 a page give 600 / 200 = 3 pages. Rows without records give 0
    // pages.
    if (hasRows)
        pages.pageCount = int((records + pages.recordsPerPage - 1) / pages.recordsPerPage);
    return pages;
}

Pagination paginate(const Report& report) {
    return paginate(report.recordCount, report.recordsPerPage, report.rows != nullptr);
}

// Pages share the stored values of the rows: cutting a million records into pages copies none.
std::shared_ptr<Recordset> pageRows(const Recordset& rows, const Pagination& pages, int page) {
    if (page < 1 || page > pages.pageCount)
        return nullptr;
    const qint64 first = qint64(page - 1) * pages.recordsPerPage;
    try {
        const int available = rows.RecordCount();
        // The rows may hold fewer records than the pagination counted. For page 3 at 200 a page,
        // `first` is 400: 401 records leave 1, and 300 give -100, which is raised to 0.
        const int count = int(qBound<qint64>(0, available - first, qint64(pages.recordsPerPage)));
        return count > 0 ? rows.copyRecords(int(first), count)
                         : Recordset::createUnconnected(rows.copyFieldDefinitions());
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace CorvaneVorlan
