// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;

namespace CorvaneVorlan {

class VorlanPhotoTabStrip;

// The file dialog's window: shows a VorlanPhotoTabStrip and forwards the user's events to it.
// Every key press in the window passes the dialog's key handling first (Delete, Escape and Enter
// act wherever the focus is); the close box cancels. The window closes when the form unloads.
class VorlanPhotoTabStripView : public QDialog {
    Q_OBJECT
public:
    // The preview's size in logical pixels.
    static constexpr int PreviewSide = 168;

    explicit VorlanPhotoTabStripView(VorlanPhotoTabStrip& form, QWidget* parent = nullptr);
    ~VorlanPhotoTabStripView() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void connectEvents();
    void showForm();
    void showDrives();
    void showFolders();
    void showFiles();
    void openFolder(QTreeWidgetItem* item);
    void focusControl(const QString& name);
    void focusWindowChanged(QWindow* now);
    bool previewKey(QObject* watched, QEvent* event);

    VorlanPhotoTabStrip& form_;
    QFrame* Frame1;
    QComboBox* Drive1;
    QTreeWidget* Dir1;
    QListView* flbPhoto;
    QStringListModel* files_;
    QComboBox* Combo1;
    QLineEdit* txtFileName;
    QLabel* ImgChosenPhoto;
    QCheckBox* chkVerify;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QGroupBox* FrameInsert;
    std::array<QPushButton*, 2> cmdInsert;

    QStringList shownDrives_;
    QString shownFolder_;
    QStringList shownFiles_;
    bool updating_ = false;
    // The form's activation runs when the window is first shown, then each time it becomes the
    // active window again after another window of this program was (a message box, the host).
    bool awaitingFirstFocus_ = false;
    QPointer<QWindow> lastFocusWindow_;
};

} // namespace CorvaneVorlan
