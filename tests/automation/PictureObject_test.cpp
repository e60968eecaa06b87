// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/AutomationError.h"
#include "automation/PictureObject.h"

#include "FifoWatch.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// Returns 0 when the file loads, so the tests below can expect success as well as an error number.
int errorOf(const QString& file) {
    try {
        PictureObject::LoadPicture(file);
    } catch (const AutomationError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(PictureObject, LoadsAPictureAndShowsItThroughItsMembers) {
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before being saved.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("red.jpg")));

    // The members are read by name through dispatch, as a host would read them.
    const DispatchPtr picture = PictureObject::LoadPicture(dir.filePath("red.jpg"));
    EXPECT_EQ(picture->get("Width"), QVariant(40));
    EXPECT_EQ(picture->get("Height"), QVariant(30));
    EXPECT_EQ(picture->get("Type"), QVariant(1));
    // The handle's value cannot be predicted, only that it differs from the 0 of the empty
    // picture.
    EXPECT_NE(picture->get("Handle").toInt(), 0);
    EXPECT_EQ(PictureObject::imageOf(Variant::object(picture)).size(), QSize(40, 30));
}

TEST(PictureObject, TheEmptyNameGivesTheEmptyPictureAndANonPictureFails) {
    // An empty name is not an error: it gives an object whose members can still be read.
    const DispatchPtr empty = PictureObject::LoadPicture({});
    EXPECT_EQ(empty->get("Handle"), QVariant(0));
    EXPECT_EQ(empty->get("Width"), QVariant(0));
    EXPECT_EQ(empty->get("Type"), QVariant(0));
    EXPECT_TRUE(PictureObject::imageOf(Variant::object(empty)).isNull());
    // A null object also gives a null image instead of raising an error.
    EXPECT_TRUE(PictureObject::imageOf(Variant::object(nullptr)).isNull());

    QTemporaryDir dir;
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // Closing flushes the text to disk, so the load meets a file with content.
    text.close();
    EXPECT_EQ(errorOf(dir.filePath("notes.txt")), AutomationError::InvalidPicture);
    EXPECT_EQ(errorOf(dir.path()), AutomationError::InvalidPicture) << "a folder is no picture";
    EXPECT_EQ(errorOf(dir.filePath("missing.png")), AutomationError::InvalidPicture);
}

// Pictures are read from regular files only, told by their content, and never by waiting: a
// FIFO named like a picture is refused at once, with the reason.
TEST(PictureObject, OnlyARegularFileIsReadAndItsContentTellsTheFormat) {
    QTemporaryDir dir;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // PNG data is saved under a .jpg name, so a loader that trusted the suffix would choose the
    // wrong format.
    ASSERT_TRUE(image.save(dir.filePath("png.jpg"), "PNG"));
    EXPECT_EQ(
        PictureObject::imageOf(Variant::object(PictureObject::LoadPicture(dir.filePath("png.jpg"))))
            .size(),
        QSize(8, 6));
    ASSERT_TRUE(QFile::link(dir.filePath("png.jpg"), dir.filePath("link.png")));
    EXPECT_EQ(errorOf(dir.filePath("link.png")), 0) << "a link to a picture is followed";

    // Opening a FIFO for reading normally blocks until a writer appears, so the load has to find
    // out the file's type without such an open. The watch is set up first and asked afterwards
    // whether anything waited.
    const FifoWatch fifo(dir.filePath("fifo.jpg"));
    ASSERT_TRUE(fifo.created());
    try {
        PictureObject::LoadPicture(dir.filePath("fifo.jpg"));
        // ADD_FAILURE records the failure and carries on, so the check on the watch still runs.
        ADD_FAILURE() << "a FIFO gave a picture";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), AutomationError::InvalidPicture);
        EXPECT_TRUE(e.message().contains("not a regular file")) << e.message().toStdString();
    }
    EXPECT_FALSE(fifo.released()) << "the FIFO was waited on";
}
