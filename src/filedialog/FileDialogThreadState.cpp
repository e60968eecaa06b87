// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FileDialogThreadState.h"

#include "filedialog/DriveList.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "platform/PlatformServices.h"
#include "shared/Blanks.h"

#include <QFileInfo>

namespace CorvaneVorlan {

namespace {

// A starting folder ends in a separator: the one the text already uses, so that a Windows-style
// "C:\Pics" comes back as "C:\Pics\" and anything else gets "/".
QString withTrailingSeparator(QString folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + (folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/');
}

} // namespace

FileDialogThreadState::FileDialogThreadState() = default;
FileDialogThreadState::~FileDialogThreadState() = default;

FileDialogThreadState& FileDialogThreadState::forThread() {
    thread_local FileDialogThreadState session;
    return session;
}

VorlanPhotoTabStrip& FileDialogThreadState::dialog() {
    if (!dialog_)
        dialog_ = std::make_unique<VorlanPhotoTabStrip>();
    return *dialog_;
}

QString FileDialogThreadState::SupplyFileName(const QString& Dialog_Caption, QVariant& InitDir,
                                              int FileType, bool& VerifyFileExistence,
                                              const DispatchPtr& GraphicOrEditControl,
                                              int ShowInsertButton) {
    if (showing_)
        return {};
    VorlanPhotoTabStrip& d = dialog();
    d.GraphicControl = GraphicOrEditControl;
    if (Dialog_Caption.left(7).toLower() == QLatin1String("save as"))
        VerifyFileExistence = false;
    d.Load();
    if (!Variant::isMissing(InitDir)) {
        const QString folder = withTrailingSeparator(Blanks::trimmed(Variant::text(InitDir)));
        InitDir = folder;
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            d.setDir1Path(folder);
            d.setDrive1(DriveList::driveOf(folder));
        }
    }
    if (VerifyFileExistence)
        d.chkVerify = 1;
    d.chkVerifyVisible = false;
    if (ShowInsertButton != 0 && ShowInsertButton != 1)
        ShowInsertButton = 0;
    d.cmdInsertVisible[1 - ShowInsertButton] = false;
    if (FileType >= 0 && FileType <= 7)
        d.Combo1 = FileType;
    d.Caption = Blanks::trimmed(Dialog_Caption);

    showing_ = true;
    const bool shown = PlatformServices::current().forms->showModal(d);
    showing_ = false;
    // A dialog that could not be shown was answered by nobody: that is a cancel, not the
    // previous call's choice.
    if (!shown)
        d.cmdCancel_Click();
    d.Unload();
    QString chosen = d.chosenFileName();
    if (releasePending_)
        releaseShared();
    return chosen;
}

void FileDialogThreadState::releaseShared() {
    if (showing_) {
        releasePending_ = true;
        return;
    }
    releasePending_ = false;
    dialog_.reset();
}

void FileDialogThreadState::reset() {
    showing_ = false;
    releaseShared();
}

} // namespace CorvaneVorlan
