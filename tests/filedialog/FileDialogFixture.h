// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "RecordingServices.h"
#include "filedialog/FileDialogThreadState.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "shared/ControlThreadState.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan::test {

// A folder with pictures, texts, an empty and a hidden file and a subfolder; an application
// folder of its own; a fresh dialog; and SupplyFileName with a stand-in user who acts on the
// dialog once it is shown.
class FileDialogFixture : public ::testing::Test {
protected:
    struct Call {
        QString caption = QStringLiteral("Supply Filename");
        QVariant InitDir = Variant::missing();
        int FileType = 0;
        bool VerifyFileExistence = true;
        DispatchPtr target;
        int ShowInsertButton = 0;
    };
    using User = std::function<void(VorlanPhotoTabStrip&)>;

    void SetUp() override {
        FileDialogThreadState::forThread().reset();
        ASSERT_TRUE(dir.isValid() && app.isValid());
        folder = QDir::cleanPath(dir.path());
        savedAppPath = ControlThreadState::forThread().AppPath;
        ControlThreadState::forThread().AppPath = app.path() + '/';
        picture("photo.png", 64, 48);
        picture("b.png", 10, 10);
        write("notes.txt", "some text");
        write("empty.txt", "");
        write(".hidden.txt", "x");
        ASSERT_TRUE(QDir(folder).mkdir("sub"));
    }
    void TearDown() override {
        FileDialogThreadState::forThread().reset();
        ControlThreadState::forThread().AppPath = savedAppPath;
    }

    void picture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QDir(folder).filePath(name)));
    }
    void write(const QString& name, const QByteArray& content) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString path(const QString& name) const { return folder + '/' + name; }

    // SupplyFileName as the control calls it; `user` sees the dialog activated, as shown.
    QString supply(Call& call, const User& user) {
        services.onShowModal = [&user](QObject& form) {
            auto& dialog = dynamic_cast<VorlanPhotoTabStrip&>(form);
            dialog.Form_Activate();
            user(dialog);
            return true;
        };
        return FileDialogThreadState::forThread().SupplyFileName(
            call.caption, call.InitDir, call.FileType, call.VerifyFileExistence, call.target,
            call.ShowInsertButton);
    }
    QString supply(const User& user) {
        Call call;
        return supply(call, user);
    }
    // The call that starts in the test folder.
    Call inFolder() {
        Call call;
        call.InitDir = folder;
        return call;
    }

    // A click on the file list's entry `name`.
    static void click(VorlanPhotoTabStrip& dialog, const QString& name) {
        dialog.flbPhoto.ListIndex = int(dialog.flbPhoto.entries().indexOf(name));
        ASSERT_GE(dialog.flbPhoto.ListIndex, 0) << name.toStdString();
        dialog.flbPhoto_Click();
    }

    RecordingServices services;
    QTemporaryDir dir;
    QTemporaryDir app;
    QString folder;
    QString savedAppPath;
};

} // namespace CorvaneVorlan::test
