// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shared/Utf8Buffer.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace CorvaneVorlan {

class Recordset;
struct AdvancedSettingsRecord;
struct ReportPictures;
struct VolumePlace;

// Writes the sections of a report's volume files. A volume is written as a series of sections
// of at most five records; each section is one complete HTML document (anchor, links to the
// other sections, the field table, and where due a header block, a summary block and links to
// the other volumes), one quoted record of the volume file. The writer makes the bytes; its
// caller writes a volume's sections to their file together.
//
// One writer serves one generation: its accumulators (`SectionSums`, `RunTotals`,
// `RunMinimums`, `RunMaximums`, `RecordsCounted`) start empty when it is made, so one report's
// figures never leak into the next. While a section is written it reads the place of the
// volume in its report, the report's picture columns and its advanced settings record.
class SectionWriter {
public:
    // `fieldNames`: the output fields in column order. `fieldCategories`: the FieldCategory word
    // of each output field as the report's record set describes it (see categoriesOf).
    // `summedFields`: the fields ticked for summing in the advanced settings, in list order.
    // `place` (the volume being written), `pictures` and `settings` are read while each section
    // is written.
    SectionWriter(const VolumePlace& place, const ReportPictures& pictures,
                  const AdvancedSettingsRecord& settings, QStringList fieldNames,
                  const QStringList& fieldCategories, QStringList summedFields);

    // The category word of each of `fieldNames` in `ReportRecordset`, the n-th entry of a name
    // for the n-th column of that name (columnsByName); "others" for a name the set does not
    // have.
    static QStringList categoriesOf(const Recordset& ReportRecordset,
                                    const QStringList& fieldNames);

    // Appends the section made of `SectionRecords`, as the record the volume file `FileName`
    // takes, to `volume`, and leaves `SectionRecords` on its first record. `SectionNumber` is the
    // section's place in its volume (0 for the first, which `SectionName` heads with the volume
    // caption; K for the one named "Section" K); `SectionCount` is the volume's record count
    // divided by 5, fraction dropped.
    void WriteSection(Utf8Buffer& volume, const QString& FileName, Recordset& SectionRecords,
                      const QString& SectionName, int SectionNumber, int SectionCount,
                      const QString& TableColour);

    // The number of a volume's last section: SectionCount − 1 when the volume's record count is
    // a multiple of 5 (the driver writes no empty section), SectionCount otherwise.
    static int lastSectionNumber(int NumRecsOnPage, int SectionCount);

    // Cells of the common kinds are written straight from the record set's stored values, with
    // the bytes the general path (a QVariant, its text, the cell rules) gives them. Off, every
    // cell takes the general path: the reference the stored-value cells are checked against.
    void useStoredCells(bool use) { storedCells = use; }

    // What the writer carries from one volume to the next: the run's totals, minimums and
    // maximums of each output field and the records counted towards them. Workers that format
    // volumes side by side start each from figures of their own and fold them in volume order
    // (see VolumeWorkers); the section sums start at zero with each volume, as they do when the
    // volumes are written in turn.
    struct RunFigures {
        QList<double> totals;
        QList<double> minimums;
        QList<double> maximums;
        int recordsCounted = 0;
    };
    RunFigures runFigures() const;
    void setRunFigures(const RunFigures& figures);

private:
    struct Section;

    void resizeAccumulators();
    void appendHeaderBlock(Section& s) const;
    void seedMinimumsAndMaximums(Recordset& records);
    void appendSectionLinks(Section& s);
    void appendTable(Section& s, Recordset& records);
    // `folder`: the output field's picture folder, empty for a field of no pictures.
    void appendCell(Section& s, int i, QString text, const QString& folder);
    QStringList pictureFoldersOf(const Section& s, const QList<int>& columns) const;
    bool appendStoredCell(Section& s, int i, const Recordset& records, int column);
    // Whether a stored text is written as it stands, escaped (see appendStoredCell).
    bool plainText(QByteArrayView utf8) const;
    void accumulate(int i, const QVariant& value, const QString& text);
    void accumulate(int i, double x);
    void appendSummaryBlock(Section& s);
    void appendGrandTotals(Section& s);
    void appendVolumeLinks(Section& s);
    // The position in `records` of each output field (see columnsByName), -1 for a name the set
    // does not have.
    QList<int> columnsOf(const Recordset& records);

    const VolumePlace& place_;
    const ReportPictures& pictures_;
    const AdvancedSettingsRecord& settings_;
    QStringList fieldNames_;
    QStringList summedFields_;
    // Per output field: whether it is a "hyperlink" field, whose link-shaped values become links.
    QList<bool> hyperlinkFields;
    // The table's header cells, the same in every section.
    QByteArray headerCells;
    // The system locale is read once per generation rather than once per cell.
    QLocale locale;
    bool integersInAscii;

    // The output field of each summed field: the first of its name (exact) that no earlier
    // summed field took, -1 for none. A name summed twice over one field is summed once.
    QList<int> summedOutputs;
    // The record set's field names the columns were last looked up in.
    QStringList lookedUpNames;
    QList<int> outputColumns;

    QList<double> SectionSums;
    QList<double> RunTotals;
    QList<double> RunMinimums;
    QList<double> RunMaximums;
    int RecordsCounted = 0;

    // Every section of a volume links to the same sections but itself, so the links of all
    // of them are built once for each last section number, with where each link starts and ends.
    int linkedLastSection = -1;
    QByteArray sectionLinks; // UTF-8, as all the texts written
    QList<qsizetype> linkBounds;
    // Likewise the links to the volumes, built once for each set of volume names.
    QStringList linkedVolumeNames;
    int linkedVolumeCount = 0;
    QByteArray volumeLinks;
    QList<qsizetype> volumeLinkBounds;
    bool storedCells = true;
    // The start tags of the table and of every cell, made again only when the table's colour
    // changes.
    QString cellColor;
    QByteArray tableStart;
    QByteArray cellStart;
};

} // namespace CorvaneVorlan
