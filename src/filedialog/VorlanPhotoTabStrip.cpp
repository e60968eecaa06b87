// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/VorlanPhotoTabStrip.h"

#include "automation/PictureObject.h"
#include "filedialog/FileTypeFilters.h"
#include "platform/PictureFile.h"
#include "platform/PlatformServices.h"
#include "shared/Blanks.h"
#include "shared/ControlThreadState.h"
#include "shared/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace CorvaneVorlan {

namespace {

const QString NameBox = QStringLiteral("txtFileName");

// Refused names and failed existence checks say nothing: the focus simply goes back to the
// name box.
bool holdsForbiddenCharacter(const QString& name) {
    for (QStringView c : VorlanPhotoTabStrip::ForbiddenCharacters.split(u','))
        if (name.contains(c))
            return true;
    return false;
}

// An ordinary file with content. Hidden files (a name starting with "."), folders and special
// files (sockets, devices) count as not existing, like hidden and system files on the platform
// the rule comes from.
bool isVisibleFileWithContent(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden() && info.size() > 0;
}

} // namespace

VorlanPhotoTabStrip::VorlanPhotoTabStrip() = default;
VorlanPhotoTabStrip::~VorlanPhotoTabStrip() = default;

void VorlanPhotoTabStrip::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    Caption = QStringLiteral("Supply FileName");
    Drive1 = DriveList();
    Dir1 = FolderList();
    flbPhoto = FileList();
    Combo1 = -1;
    txtFileName.clear();
    ImgChosenPhoto = QImage();
    chkVerify = 0;
    chkVerifyVisible = true;
    cmdInsertVisible = {true, true};
    FrameInsertVisible = true;
    // The lists start where the platform puts them, in the process's current folder.
    Dir1.setPath(QDir::currentPath());
    Drive1.setDrive(DriveList::driveOf(Dir1.Path()));

    const QString lastFolder = FileNames::FileFolder(chosenFileName_);
    setDir1Path(lastFolder.isEmpty() ? ControlThreadState::forThread().AppPath : lastFolder);
    flbPhoto.setPath(Dir1.Path());
    Q_EMIT changed();
}

void VorlanPhotoTabStrip::Unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    chosenFileName_ = fullPath;
    ImgChosenPhoto = QImage();
    Q_EMIT unloaded();
}

bool VorlanPhotoTabStrip::setDir1Path(const QString& folder) {
    const QString before = Dir1.Path();
    if (!Dir1.setPath(folder))
        return false;
    if (Dir1.Path() != before)
        Dir1_Change();
    Q_EMIT changed();
    return true;
}

void VorlanPhotoTabStrip::setDrive1(const QString& rootPath) {
    if (Drive1.setDrive(rootPath))
        Drive1_Change();
    Q_EMIT changed();
}

void VorlanPhotoTabStrip::Form_Activate() {
    QString targetName;
    try {
        if (GraphicControl)
            targetName = Variant::text(GraphicControl->get(QStringLiteral("Name")));
    } catch (const std::exception&) {
        targetName.clear();
    }
    if (targetName.isEmpty())
        FrameInsertVisible = false;

    setDrive1(DriveList::driveOf(Dir1.Path()));
    if (!flbPhoto.setPattern(FileTypeFilters::FileTypePatterns(Combo1)))
        flbPhoto.Refresh();
    txtFileName = FileNames::nameOf(chosenFileName_);
    if (flbPhoto.ListCount() > 0 && !txtFileName.isEmpty()) {
        const QString wanted = txtFileName.toLower();
        const QStringList& names = flbPhoto.entries();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].toLower() == wanted) {
                flbPhoto.ListIndex = i;
                flbPhoto_Click();
                break;
            }
        }
    }
    Q_EMIT changed();
    Q_EMIT focusRequested(NameBox);
}

// The drive's current folder: the folder shown when it already lies on that drive, else the
// drive's mount point. A drive that cannot be opened is the one message of the dialog.
void VorlanPhotoTabStrip::Drive1_Change() {
    const QString drive = Drive1.Drive();
    if (DriveList::driveOf(Dir1.Path()) == drive)
        return;
    if (!setDir1Path(drive)) {
        PlatformServices::current().messages->showMessage(tr("Drive Error"), tr("Error"),
                                                          MessagePresenter::Warning);
        Drive1.setDrive(DriveList::driveOf(Dir1.Path()));
    }
}

// The folder list may have crossed into another volume: the drive list follows it (the folder
// already lies on that drive, so that is no drive change).
void VorlanPhotoTabStrip::Dir1_Change() {
    flbPhoto.setPath(Dir1.Path());
    Drive1.setDrive(DriveList::driveOf(Dir1.Path()));
}

// A chosen file type takes effect when the focus leaves the box.
void VorlanPhotoTabStrip::Combo1_LostFocus() {
    if (!flbPhoto.setPattern(FileTypeFilters::FileTypePatterns(Combo1)))
        flbPhoto.Refresh();
    Q_EMIT changed();
}

void VorlanPhotoTabStrip::flbPhoto_Click() {
    if (flbPhoto.ListIndex < 0 || flbPhoto.ListIndex >= flbPhoto.ListCount())
        return;
    bareName = flbPhoto.entries().at(flbPhoto.ListIndex);
    txtFileName = bareName;
    fullPath = folderWithSeparator() + bareName;
    ImgChosenPhoto = QImage();
    ImgChosenPhoto = previewOf(fullPath, previewSize);
    Q_EMIT changed();
}

void VorlanPhotoTabStrip::Form_KeyDown(int KeyCode) {
    switch (KeyCode) {
    case KeyDelete:
        ImgChosenPhoto = QImage();
        txtFileName.clear();
        Q_EMIT changed();
        break;
    case KeyEscape:
        cmdCancel_Click();
        break;
    case KeyEnter:
        cmdOk_Click();
        break;
    }
}

void VorlanPhotoTabStrip::cmdOk_Click() {
    const QString folder = folderWithSeparator();
    txtFileName = Blanks::trimmed(txtFileName);
    Q_EMIT changed();
    if (txtFileName.isEmpty() || holdsForbiddenCharacter(txtFileName))
        return refuse();
    bareName = nameInFolder(folder, FileNames::nameOf(txtFileName));
    fullPath = folder + bareName;
    if (chkVerify == 1 && !isVisibleFileWithContent(fullPath)) {
        fullPath.clear();
        bareName.clear();
        return refuse();
    }
    Unload();
}

void VorlanPhotoTabStrip::cmdCancel_Click() {
    fullPath.clear();
    bareName.clear();
    Unload();
}

// Only the close box forgets the choice; a closing the program starts keeps it.
void VorlanPhotoTabStrip::Form_QueryUnload(int UnloadMode) {
    if (UnloadMode == vbFormControlMenu) {
        fullPath.clear();
        bareName.clear();
    }
}

// Neither the forbidden characters nor the file's existence are checked here: pressing
// Background with an empty name box loads the folder, which is no picture, and so resets the
// target's picture. The dialog stays open.
void VorlanPhotoTabStrip::cmdInsert_Click(int Index) {
    const QString folder = folderWithSeparator();
    bareName = nameInFolder(folder, FileNames::nameOf(Blanks::trimmed(txtFileName)));
    fullPath = folder + bareName;
    if (!GraphicControl)
        return;
    if (Index == InsertBackground)
        insertPicture();
    else if (Index == InsertDocument)
        insertDocument();
}

// The target's Picture, else its BackPicture; a file that is not a picture resets Picture.
void VorlanPhotoTabStrip::insertPicture() {
    try {
        GraphicControl->put(QStringLiteral("Picture"),
                            Variant::object(PictureObject::LoadPicture(fullPath)));
        return;
    } catch (const std::exception&) {
    }
    try {
        GraphicControl->put(QStringLiteral("BackPicture"),
                            Variant::object(PictureObject::LoadPicture(fullPath)));
        return;
    } catch (const std::exception&) {
    }
    try {
        GraphicControl->put(QStringLiteral("Picture"),
                            Variant::object(std::make_shared<PictureObject>()));
    } catch (const std::exception&) {
    }
}

// A control with an OLEObject property takes "*" and the path; a rich text box adds the file
// to its OLEObjects collection (index and key left out, the file as the source document).
void VorlanPhotoTabStrip::insertDocument() {
    try {
        GraphicControl->put(QStringLiteral("OLEObject"), QString(u'*' + fullPath));
        return;
    } catch (const std::exception&) {
    }
    try {
        const DispatchPtr objects =
            Variant::toObject(GraphicControl->get(QStringLiteral("OLEObjects")));
        if (objects)
            objects->call(QStringLiteral("Add"),
                          QVariantList{Variant::missing(), Variant::missing(), fullPath});
    } catch (const std::exception&) {
    }
}

QImage VorlanPhotoTabStrip::previewOf(const QString& file, const QSize& box) {
    PictureFile picture(file);
    QImageReader& reader = picture.reader();
    const QSize size = reader.size();
    if (box.isValid() && size.isValid() &&
        (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(box);
    return reader.read();
}

QString VorlanPhotoTabStrip::folderWithSeparator() const {
    const QString folder = Dir1.Path();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The entry of `folder` that the typed name denotes, as the folder stores it: the name itself
// when it exists so, else the first entry (by name) that equals it without regard to letter
// case, else the name as typed (a file still to be written).
QString VorlanPhotoTabStrip::nameInFolder(const QString& folder, const QString& typed) const {
    if (typed.isEmpty() || QFileInfo::exists(folder + typed))
        return typed;
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (name.compare(typed, Qt::CaseInsensitive) == 0)
            return name;
    return typed;
}

void VorlanPhotoTabStrip::refuse() {
    Q_EMIT focusRequested(NameBox);
}

} // namespace CorvaneVorlan
