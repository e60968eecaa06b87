// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"
#include "filedialog/DriveList.h"
#include "filedialog/FileList.h"
#include "filedialog/FolderList.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <array>

namespace CorvaneVorlan {

// The file dialog without its widgets: the dialog object's own state, which outlives its window
// (the target control, the last chosen file), the state of the window's controls, and their
// handlers. A view shows these members, listens to `changed`, moves the focus on
// `focusRequested`, closes on `unloaded`, and forwards the user's events: the key handling of
// the whole window to Form_KeyDown first, the window's close box to Form_QueryUnload.
//
// On Linux the drive list shows the mounted volumes and a folder's drive is the volume that
// holds it (DriveList); the folder list can therefore cross into another volume, and the drive
// list then follows it. File names typed or picked are found in their folder without regard to
// letter case and taken as the folder stores them.
class VorlanPhotoTabStrip : public QObject {
    Q_OBJECT
public:
    static constexpr int KeyEnter = 13;
    static constexpr int KeyEscape = 27;
    static constexpr int KeyDelete = 46;
    // How a closing started: the window's close box (or system menu), or the program.
    enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1 };
    enum InsertIndex { InsertDocument = 0, InsertBackground = 1 };
    // A confirmed name may hold none of these (the colon and the backslash are allowed).
    static constexpr QStringView ForbiddenCharacters = u"*,<,>,+,-,[,],{,},;,?,|,/";

    VorlanPhotoTabStrip();
    ~VorlanPhotoTabStrip() override;

    // The caller's target for the insert buttons, reached by member name; empty for none.
    DispatchPtr GraphicControl;
    // The full file name in force when the window last closed; empty until a confirmed choice.
    const QString& chosenFileName() const { return chosenFileName_; }
    // The current choice: its folder and name, and the name alone.
    QString fullPath;
    QString bareName;

    // The window exists from the first touch of a control in a call until it closes.
    bool isLoaded() const { return loaded_; }
    // Creates the window when it does not exist: the controls in their design state, the lists
    // in the folder of the last chosen file, else in the application folder.
    void Load();
    // Closes the window, however the closing started: the last chosen file becomes the current
    // choice. Nothing happens when the window does not exist.
    void Unload();

    // The window's controls.
    QString Caption;
    DriveList Drive1;
    FolderList Dir1;
    FileList flbPhoto;
    int Combo1 = -1; // the selected file type (a DirFileType value); -1 for none
    QString txtFileName;
    QImage ImgChosenPhoto; // the preview; null when it is empty
    // The size in pixels the preview shows a picture in; a larger picture is read at this size,
    // so a very large file loads quickly. Invalid: pictures are read at their own size.
    QSize previewSize;
    int chkVerify = 0;
    bool chkVerifyVisible = true;
    std::array<bool, 2> cmdInsertVisible{true, true};
    bool FrameInsertVisible = true;

    // What setting these controls does, their change events included: a folder or drive that is
    // set again unchanged raises none. False when the folder cannot be opened.
    bool setDir1Path(const QString& folder);
    void setDrive1(const QString& rootPath);

    void Form_Activate();
    void Drive1_Change();
    void Dir1_Change();
    void Combo1_LostFocus();
    void flbPhoto_Click();
    void Form_KeyDown(int KeyCode);
    void cmdOk_Click();
    void cmdCancel_Click();
    void Form_QueryUnload(int UnloadMode);
    void cmdInsert_Click(int Index);

    // The picture in `file` as the preview shows it: read at `box` when it is larger, null when
    // the file is not a picture.
    static QImage previewOf(const QString& file, const QSize& box);

Q_SIGNALS:
    // Any member a view shows has changed.
    void changed();
    // The handlers put the focus in this control (the name box, "txtFileName").
    void focusRequested(const QString& controlName);
    // The window has closed.
    void unloaded();

private:
    QString folderWithSeparator() const;
    QString nameInFolder(const QString& folder, const QString& typed) const;
    void insertPicture();
    void insertDocument();
    void refuse();

    QString chosenFileName_;
    bool loaded_ = false;
};

} // namespace CorvaneVorlan
