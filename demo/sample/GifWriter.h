// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace CorvaneVorlan {

// Writes images as GIF89a files, which Qt can read but not write. The image is reduced to at
// most 256 colours (indexed()) and stored without compression: every pixel is written as its
// own LZW code, which any GIF reader decodes. Fine for the small logos and pictures of the demo;
// transparency and animation are not written (alpha is dropped).
class GifWriter {
public:
    GifWriter() = delete;

    // The palette image that encode() stores: `image` with at most 256 colours, opaque.
    static QImage indexed(const QImage& image);
    // The GIF file of `image`; empty for a null image or one wider or taller than 65535 pixels
    // (the format's limit).
    static QByteArray encode(const QImage& image);
    // Writes encode(image) to `fileName` (replacing the file whole, never half). Returns an
    // error text, empty on success.
    static QString write(const QImage& image, const QString& fileName);
};

} // namespace CorvaneVorlan
