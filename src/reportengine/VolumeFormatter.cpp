// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumeFormatter.h"

#include "data/Recordset.h"

namespace CorvaneVorlan {

// Cuts a volume's page of records into sections and has one section writer append each to the
// output; that writer is given place_ here, so format() refills it before writing a volume's
// sections.
VolumeFormatter::VolumeFormatter(const Report& report)
    : report_(report),
      sections_(place_, report.pictures, report.settings, report.fieldNames,
                report.rows ? SectionWriter::categoriesOf(*report.rows, report.fieldNames)
                            : QStringList(),
                report.summedFields) {}

void VolumeFormatter::format(const Volume& volume, Utf8Buffer& out) {
    place_ = volume.place;
    if (!volume.page)
        return;
    const Recordset& page = *volume.page;
    const int count = page.RecordCount();
    // Whole sections only: 12 records give 2, though the loop writes three, of 5, 5 and 2 records.
    // VolumeWorkers works out a volume's last section from the same quotient, so the two must
    // change together.
    const int SectionCount = count / SectionSize;
    for (int p = 0; p * SectionSize < count; ++p) {
        // Section record sets share the page's stored values instead of copying them.
        const std::shared_ptr<Recordset> section =
            page.copyRecords(p * SectionSize, qMin(SectionSize, count - p * SectionSize));
        sections_.WriteSection(out, volume.fileName, *section,
                               p > 0 ? QStringLiteral("Section") + QString::number(p)
                                     : volume.heading,
                               p, SectionCount, report_.tableColor);
    }
}

} // namespace CorvaneVorlan
