// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/Report.h"
#include "reportengine/SectionWriter.h"
#include "shared/Utf8Buffer.h"

#include <QString>
#include <memory>

namespace CorvaneVorlan {

class Recordset;

// Makes the bytes of a report's volume files: each page as sections of SectionSize records, in
// the record form the volume file takes. One formatter serves one run and takes its volumes in
// order: the run's totals and extremes carry from one volume to the next.
class VolumeFormatter {
public:
    // Records per section: fixed, whatever the page size.
    static constexpr int SectionSize = 5;

    // One volume to format: its place in the report, its file name, the caption of its first
    // section and its rows (none for a page that has none: the volume then has no sections).
    struct Volume {
        VolumePlace place;
        QString fileName;
        QString heading;
        std::shared_ptr<Recordset> page;
    };

    // `report` is read as each volume is formatted and must outlive the formatter.
    explicit VolumeFormatter(const Report& report);

    // Appends the sections of `volume` to `out`: the first headed by its heading, the others
    // "Section" K.
    void format(const Volume& volume, Utf8Buffer& out);
    // The section writer, whose run figures a worker sets and reads around each volume.
    SectionWriter& sections() { return sections_; }

private:
    const Report& report_;
    // The place of the volume being formatted, which the section writer reads.
    VolumePlace place_;
    SectionWriter sections_;
};

} // namespace CorvaneVorlan
