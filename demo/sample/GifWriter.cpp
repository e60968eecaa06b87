// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "GifWriter.h"

#include <QSaveFile>

namespace CorvaneVorlan {

namespace {

// LZW with a minimum code size of 8: codes 0-255 are the pixels' palette indexes, 256 the clear
// code, 257 the end code, and a decoder adds one table entry (from 258 on) for every code after
// the first one following a clear code. Codes start 9 bits wide and widen to 10 once the table
// reaches 512 entries. A clear code after every 253 pixel codes keeps the table at 510 entries
// at most (258 + 252), so every code stays 9 bits wide and the encoder never has to track the
// decoder's table: plain, valid, uncompressed data.
constexpr int MinimumCodeSize = 8;
constexpr int ClearCode = 1 << MinimumCodeSize;
constexpr int EndCode = ClearCode + 1;
constexpr int CodeWidth = MinimumCodeSize + 1;
constexpr int CodesPerClear = 253;

// Packs codes of CodeWidth bits, least significant bit first, into the data sub-blocks of an
// image: a length byte (1-255) then that many bytes, ended by a block of length 0.
class CodeStream {
public:
    explicit CodeStream(QByteArray& out) : out_(out) {}

    void put(int code) {
        bits_ |= quint32(code) << bitCount_;
        bitCount_ += CodeWidth;
        while (bitCount_ >= 8) {
            putByte(char(bits_ & 0xff));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    void finish() {
        if (bitCount_ > 0)
            putByte(char(bits_ & 0xff));
        flushBlock();
        out_.append('\0');
    }

private:
    void putByte(char byte) {
        block_.append(byte);
        if (block_.size() == 255)
            flushBlock();
    }

    void flushBlock() {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    QByteArray& out_;
    QByteArray block_;
    quint32 bits_ = 0;
    int bitCount_ = 0;
};

void appendWord(QByteArray& out, int value) { // little-endian 16 bits
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Colour table entries come in powers of two from 2 to 256; its size is written as n, meaning
// 2^(n+1) entries.
int tableSizeField(int colours) {
    int n = 0;
    while ((2 << n) < colours)
        ++n;
    return n;
}

} // namespace

QImage GifWriter::indexed(const QImage& image) {
    // Drawn pictures have few colours apart from the antialiased edges; a dithered palette is
    // what Qt makes when there are more than 256.
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
}

QByteArray GifWriter::encode(const QImage& image) {
    if (image.isNull() || image.width() > 0xffff || image.height() > 0xffff)
        return {};
    const QImage source = indexed(image);
    const QList<QRgb> palette = source.colorTable();
    const int sizeField = tableSizeField(int(palette.size()));

    QByteArray out("GIF89a");
    // Logical screen descriptor: size, then flags: global colour table present (0x80), 8 bits
    // per primary colour (0x70), the table's size; background colour index 0; no aspect ratio.
    appendWord(out, source.width());
    appendWord(out, source.height());
    out.append(char(0x80 | 0x70 | sizeField));
    out.append('\0');
    out.append('\0');
    // Global colour table: red, green, blue per entry, padded with black to its full size.
    for (int i = 0; i < (2 << sizeField); ++i) {
        const QRgb rgb = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
    // Image descriptor: separator ',', left and top 0, size, no local table, not interlaced.
    out.append(',');
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, source.width());
    appendWord(out, source.height());
    out.append('\0');

    out.append(char(MinimumCodeSize));
    CodeStream codes(out);
    int sinceClear = CodesPerClear;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* line = source.constScanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            if (sinceClear == CodesPerClear) {
                codes.put(ClearCode);
                sinceClear = 0;
            }
            codes.put(line[x]);
            ++sinceClear;
        }
    }
    codes.put(EndCode);
    codes.finish();
    out.append(';'); // trailer
    return out;
}

QString GifWriter::write(const QImage& image, const QString& fileName) {
    const QByteArray bytes = encode(image);
    if (bytes.isEmpty())
        return QStringLiteral("%1: the image cannot be stored as GIF").arg(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(fileName, file.errorString());
    return {};
}

} // namespace CorvaneVorlan
