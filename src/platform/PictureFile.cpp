// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/PictureFile.h"

#include "platform/RegularFile.h"

#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace CorvaneVorlan {

PictureFile::PictureFile(const QString& path) {
    const int fd = RegularFile::open(path, O_RDONLY, error_);
    if (fd < 0)
        return;
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error_ = file_.errorString();
        ::close(fd);
        return;
    }
    // A reader on a device knows no file name: the suffix is handed over as the format to try
    // when the content does not decide it.
    reader_.setDevice(&file_);
    reader_.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader_.setDecideFormatFromContent(true);
}

QImage PictureFile::read(const QString& path) {
    return PictureFile(path).reader().read();
}

} // namespace CorvaneVorlan
