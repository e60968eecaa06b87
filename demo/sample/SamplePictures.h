// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

namespace CorvaneVorlan {

// The pictures of the demo's sample database, drawn rather than stored so that the repository
// holds no binary files. Each picture of a kind gets its own colour (hues a golden angle apart,
// by `index`) and one of six shapes, so neighbouring records never look alike.
class SamplePictures {
public:
    SamplePictures() = delete;

    static constexpr int Size = 120; // the report shows pictures in 120 by 120 cells

    // A catalogue item: a coloured shape with the serial number on it and the name below.
    static QImage item(qint64 serialNo, const QString& name, int index);
    // A maker's badge: an emblem with the initial and the maker's name.
    static QImage badge(const QString& maker, int index);
    // The logo at the head of the demo's reports: "CvVorlan" lettering, 200 by 60.
    static QImage logo();
};

} // namespace CorvaneVorlan
