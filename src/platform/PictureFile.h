// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace CorvaneVorlan {

// A picture file to read through Qt's image readers, opened as RegularFile::open opens files:
// without waiting, and only when it is a regular file. When it cannot be opened, reader() has no
// device: it reads a null image and gives no size, as for a file that is no picture. The format
// is told by the content first, then by the name's suffix (a PNG named .jpg is still read).
class PictureFile {
public:
    explicit PictureFile(const QString& path);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The picture in `path` at its own size; a null image when there is none to read.
    static QImage read(const QString& path);

    QImageReader& reader() { return reader_; }
    // Why the file could not be opened; empty when it was.
    const QString& errorString() const { return error_; }

private:
    QString error_;
    QFile file_;
    QImageReader reader_; // after file_: it reads from it
};

} // namespace CorvaneVorlan
