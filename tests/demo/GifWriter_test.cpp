// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "GifWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Encodes small generated images with GifWriter, decodes the bytes with Qt's own GIF reader and
// compares the two pixel by pixel. The parameterized test takes each picture from a row's function
// and passes it through encode, readGif and expectSamePixels. The expected side is
// GifWriter::indexed of the picture, because reducing to a palette may already change colours
// before anything is encoded. The remaining tests cover images that give no output and writing to
// disk.
QImage readGif(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image;
}

// Compares colours, not palette indexes: a reader may order or widen the palette its own way.
void expectSamePixels(const QImage& read, const QImage& source) {
    // Sizes must match first, since the loop reads both images at the source's coordinates.
    // Rebuilding each colour with qRgb drops alpha, so only red, green and blue count.
    ASSERT_EQ(read.size(), source.size());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(
                qRgb(qRed(read.pixel(x, y)), qGreen(read.pixel(x, y)), qBlue(read.pixel(x, y))),
                qRgb(qRed(source.pixel(x, y)), qGreen(source.pixel(x, y)),
                     qBlue(source.pixel(x, y))))
                << "at " << x << "," << y;
}

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel a different colour: more than 256, so the palette is a reduced one.
QImage gradient(int width, int height) {
    // Red and green stay below 255, and blue separates neighbours that share them: at width 301,
    // columns 0 and 1 both have red 0, but blue 0 and 1 in the top row.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 0xff, 128));
    return image;
}

QImage drawing() {
    QImage image = filled(200, 60, qRgb(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(31, 78, 140));
    painter.drawEllipse(QRect(8, 8, 44, 44));
    painter.setPen(QColor(224, 122, 31));
    painter.drawText(QRect(60, 10, 140, 40), Qt::AlignCenter, "CvVorlan");
    return image;
}

struct RoundTrip {
    const char* name;
    // A function, so the picture is made when the test runs: drawing text needs the application
    // object.
    std::function<QImage()> image;
};

void PrintTo(const RoundTrip& row, std::ostream* os) {
    *os << row.name;
}

class GifRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GifRoundTripTest, ReadsBackAsTheIndexedImage) {
    const QImage image = GetParam().image();
    const QByteArray bytes = GifWriter::encode(image);
    ASSERT_TRUE(bytes.startsWith("GIF89a"));
    ASSERT_TRUE(bytes.endsWith(';'));
    expectSamePixels(readGif(bytes), GifWriter::indexed(image));
}

INSTANTIATE_TEST_SUITE_P(
    Images, GifRoundTripTest,
    ::testing::Values(
        // One colour: the smallest colour table (2 entries) and a single code before the end.
        RoundTrip{"OnePixel", [] { return filled(1, 1, qRgb(10, 200, 30)); }},
        RoundTrip{"OddSizeTwoColours",
                  [] {
                      // An 8-bit QImage pads a 7-pixel row to 8 bytes. The white pixel is number 1
                      // * 7 + 3 = 10 in the stream; counting the padding would move it to 11.
                      QImage image = filled(7, 3, qRgb(0, 0, 0));
                      image.setPixel(3, 1, qRgb(255, 255, 255));
                      return image;
                  }},
        // Antialiased shapes and text, as the logo is drawn.
        RoundTrip{"Drawing", drawing},
        // Many clear codes, codes across sub-block and byte borders, semi-transparent pixels.
        RoundTrip{"GradientOverManyBlocks", [] { return gradient(301, 203); }}),
    [](const auto& info) { return info.param.name; });

TEST(GifWriterTest, ImagesTheFormatCannotHoldGiveNoFile) {
    EXPECT_TRUE(GifWriter::encode(QImage()).isEmpty());
    // GIF stores width and height in 16 bits, so 65535 is the largest side and this is one too
    // many.
    EXPECT_TRUE(GifWriter::encode(QImage(65536, 1, QImage::Format_Indexed8)).isEmpty());
    QTemporaryDir dir;
    // Unlike encode, write returns the error text, so here a non-empty result means failure.
    EXPECT_FALSE(GifWriter::write(QImage(), dir.filePath("none.gif")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.gif")));
}

TEST(GifWriterTest, WritesTheFileOrSaysWhyNot) {
    QTemporaryDir dir;
    const QString file = dir.filePath("logo.gif");
    ASSERT_EQ(GifWriter::write(drawing(), file), QString());
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "gif");
    // Relies on drawing() giving the same pixels on each call.
    expectSamePixels(reader.read(), GifWriter::indexed(drawing()));

    const QString error = GifWriter::write(drawing(), dir.filePath("missing/logo.gif"));
    EXPECT_TRUE(error.startsWith(dir.filePath("missing/logo.gif"))) << error.toStdString();
}

} // namespace
} // namespace CorvaneVorlan
