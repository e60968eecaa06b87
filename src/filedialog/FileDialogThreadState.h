// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace CorvaneVorlan {

class VorlanPhotoTabStrip;

// The file dialog that every control on one thread shares, and the SupplyFileName method over
// it. The dialog object is created on first use and keeps the target control and the last
// chosen file between calls; a control that ends discards it, and the next call starts a new
// one. One per thread, owned here.
class FileDialogThreadState {
public:
    FileDialogThreadState();
    ~FileDialogThreadState();
    FileDialogThreadState(const FileDialogThreadState&) = delete;
    FileDialogThreadState& operator=(const FileDialogThreadState&) = delete;

    static FileDialogThreadState& forThread();

    VorlanPhotoTabStrip& dialog();
    bool hasDialog() const { return dialog_ != nullptr; }

    // Shows the dialog modally and returns the chosen full file name, or the empty text when the
    // user cancelled. `InitDir` (a text, or missing) comes back trimmed and ending in a folder
    // separator; `VerifyFileExistence` comes back False when the caption starts with "save as"
    // in any letter case. A call made while the dialog is open (from a host event) returns the
    // empty text and leaves the open dialog alone.
    QString SupplyFileName(const QString& Dialog_Caption, QVariant& InitDir, int FileType,
                           bool& VerifyFileExistence, const DispatchPtr& GraphicOrEditControl,
                           int ShowInsertButton);

    // A control ended: the dialog is discarded. While it is shown the release waits until it has
    // closed, so that no dialog is pulled from under its window.
    void releaseShared();
    // Back to the state of a thread that has not used the dialog (tests start from it).
    void reset();

private:
    std::unique_ptr<VorlanPhotoTabStrip> dialog_;
    bool showing_ = false;
    bool releasePending_ = false;
};

} // namespace CorvaneVorlan
