// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/VorlanPhotoTabStripView.h"

#include "filedialog/FileTypeFilters.h"
#include "filedialog/VorlanPhotoTabStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// The caption the dialog has when its caller gives none (VorlanPhotoTabStrip::Load).
const char* const OwnCaption =
    QT_TRANSLATE_NOOP("CorvaneVorlan::VorlanPhotoTabStripView", "Supply FileName");

} // namespace

namespace {
constexpr int PathRole = Qt::UserRole;

// A label over (or before) a control: its mnemonic focuses the control, and a screen reader
// reads it as the control's label.
QLabel* buddyLabel(const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}
} // namespace

// The form is held by reference and must outlive the window. The order matters: the widgets must
// exist before they are connected, and previewSize is set before the first showForm. That size is
// in device pixels, so a content side of 160 logical pixels at a ratio of 2 asks for 320.
VorlanPhotoTabStripView::VorlanPhotoTabStripView(VorlanPhotoTabStrip& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName("VorlanPhotoTabStrip");
    buildWidgets();
    connectEvents();
    form_.previewSize = ImgChosenPhoto->contentsRect().size() * devicePixelRatioF();
    showForm();
}

VorlanPhotoTabStripView::~VorlanPhotoTabStripView() {
    // Does nothing if hideEvent has already removed the filter. It matters when a visible window
    // is destroyed, because the base destructors no longer reach this class's hideEvent.
    qApp->removeEventFilter(this);
}

void VorlanPhotoTabStripView::buildWidgets() {
    txtFileName = new QLineEdit;
    txtFileName->setObjectName("txtFileName");
    txtFileName->setToolTip(tr("meaningful filename?"));

    Frame1 = new QFrame;
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);

    Drive1 = new QComboBox;
    Drive1->setObjectName("Drive1");
    Drive1->setToolTip(tr("Select drive"));
    Dir1 = new QTreeWidget;
    Dir1->setObjectName("Dir1");
    Dir1->setToolTip(tr("Select folder"));
    Dir1->setHeaderHidden(true);
    Dir1->setRootIsDecorated(false);
    Dir1->setIndentation(12);
    Dir1->setMinimumSize(190, 170);
    Combo1 = new QComboBox;
    Combo1->setObjectName("Combo1");
    Combo1->setToolTip(tr("File Type"));
    for (const QString& caption : FileTypeFilters::FileTypeCaptions())
        Combo1->addItem(
            QCoreApplication::translate("FileTypeFilters", caption.toLatin1().constData()));

    flbPhoto = new QListView;
    flbPhoto->setObjectName("flbPhoto");
    flbPhoto->setToolTip(tr("Select File"));
    flbPhoto->setUniformItemSizes(true);
    flbPhoto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flbPhoto->setMinimumSize(190, 170);
    files_ = new QStringListModel(this);
    flbPhoto->setModel(files_);

    ImgChosenPhoto = new QLabel;
    ImgChosenPhoto->setObjectName("ImgChosenPhoto");
    ImgChosenPhoto->setToolTip(tr("Preview selected picture or press Delete to clear"));
    ImgChosenPhoto->setFrameShape(QFrame::Box);
    ImgChosenPhoto->setFrameShadow(QFrame::Plain);
    ImgChosenPhoto->setScaledContents(true);
    ImgChosenPhoto->setFixedSize(PreviewSide, PreviewSide);
    ImgChosenPhoto->setAccessibleName(tr("Preview"));

    // The controls by what they hold, not by the entry they show.
    txtFileName->setAccessibleName(tr("File name"));
    Drive1->setAccessibleName(tr("Drive"));
    Dir1->setAccessibleName(tr("Folders"));
    Dir1->setAccessibleDescription(tr("Enter, Space or Right opens the highlighted folder"));
    Combo1->setAccessibleName(tr("File type"));
    flbPhoto->setAccessibleName(tr("Files"));

    FrameInsert = new QGroupBox(tr("Insert file into"));
    FrameInsert->setObjectName("FrameInsert");
    cmdInsert[0] = new QPushButton(tr("&Document"));
    cmdInsert[1] = new QPushButton(tr("&Background"));
    cmdInsert[1]->setToolTip(tr("insert picture or a non-graphic to reset"));
    auto* insertRow = new QHBoxLayout(FrameInsert);
    for (int i = 0; i < 2; ++i) {
        cmdInsert[i]->setObjectName(QStringLiteral("cmdInsert_%1").arg(i));
        cmdInsert[i]->setAutoDefault(false);
        insertRow->addWidget(cmdInsert[i]);
    }

    chkVerify = new QCheckBox(tr("Verify that the file exists"));
    chkVerify->setObjectName("chkVerify");
    cmdOk = new QPushButton(tr("Ok"));
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"));
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(buddyLabel(u"lblDrive1"_s, tr("Dri&ve"), Drive1));
    left->addWidget(Drive1);
    left->addWidget(buddyLabel(u"lblDir1"_s, tr("&Folders"), Dir1));
    left->addWidget(Dir1, 1);
    left->addWidget(buddyLabel(u"lblCombo1"_s, tr("File &type"), Combo1));
    left->addWidget(Combo1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(buddyLabel(u"lblFlbPhoto"_s, tr("F&iles"), flbPhoto));
    middle->addWidget(flbPhoto, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(ImgChosenPhoto, 0, Qt::AlignHCenter);
    right->addWidget(FrameInsert);
    right->addWidget(chkVerify);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addLayout(left, 1);
    frame->addLayout(middle, 1);
    frame->addLayout(right);

    auto* name = new QHBoxLayout;
    name->addWidget(buddyLabel(u"lblFileName"_s, tr("File &name"), txtFileName));
    name->addWidget(txtFileName, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(name);
    whole->addWidget(Frame1, 1);
    // A fixed dialog border: the window keeps the size its contents need.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // From the name box to the files, then the places to look in, then the buttons.
    const QList<QWidget*> order{txtFileName,  flbPhoto,     Drive1, Dir1,     Combo1,
                                cmdInsert[0], cmdInsert[1], cmdOk,  cmdCancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void VorlanPhotoTabStripView::connectEvents() {
    connect(&form_, &VorlanPhotoTabStrip::changed, this, &VorlanPhotoTabStripView::showForm);
    connect(&form_, &VorlanPhotoTabStrip::focusRequested, this,
            &VorlanPhotoTabStripView::focusControl);
    connect(&form_, &VorlanPhotoTabStrip::unloaded, this, [this] { done(QDialog::Accepted); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            &VorlanPhotoTabStripView::focusWindowChanged);

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updating_ && index >= 0 && index < form_.Drive1.volumes().size())
            form_.setDrive1(form_.Drive1.volumes().at(index).rootPath);
    });
    // A click opens the folder it hits, so the highlighted folder is always the one in effect;
    // from the keyboard the arrows move the highlight and Enter, Space or Right opens it.
    connect(Dir1, &QTreeWidget::itemActivated, this, &VorlanPhotoTabStripView::openFolder);
    connect(Dir1, &QTreeWidget::itemClicked, this, &VorlanPhotoTabStripView::openFolder);
    // A file is chosen when the current entry is the selected one: the keyboard selects, then
    // moves the current entry; the mouse moves it, then selects. The list makes its first
    // entry current but unselected when Tab brings the focus in: that chooses nothing (it
    // would overwrite the typed name).
    const auto choose = [this](const QModelIndex& current) {
        if (updating_ || !current.isValid())
            return;
        form_.flbPhoto.ListIndex = current.row();
        form_.flbPhoto_Click();
    };
    connect(flbPhoto->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, choose](const QModelIndex& current) {
                if (flbPhoto->selectionModel()->isSelected(current))
                    choose(current);
            });
    connect(flbPhoto->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, choose](const QItemSelection& selected) {
                if (selected.contains(flbPhoto->currentIndex()))
                    choose(flbPhoto->currentIndex());
            });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updating_)
            form_.Combo1 = index;
    });
    // Every change counts, typed or set by a screen reader or input method; the form's own
    // changes come back while the view is updating and are already the form's.
    connect(txtFileName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!updating_)
            form_.txtFileName = text;
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { form_.cmdCancel_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdInsert[i], &QPushButton::clicked, this, [this, i] { form_.cmdInsert_Click(i); });
}

void VorlanPhotoTabStripView::showForm() {
    updating_ = true;
    // The dialog's own caption is shown translated; a caller's caption as it was given.
    setWindowTitle(form_.Caption == QLatin1String(OwnCaption) ? tr(OwnCaption) : form_.Caption);
    showDrives();
    showFolders();
    showFiles();
    Combo1->setCurrentIndex(form_.Combo1);
    if (txtFileName->text() != form_.txtFileName)
        txtFileName->setText(form_.txtFileName);
    QPixmap preview = QPixmap::fromImage(form_.ImgChosenPhoto);
    preview.setDevicePixelRatio(devicePixelRatioF());
    ImgChosenPhoto->setPixmap(preview);
    chkVerify->setChecked(form_.chkVerify == 1);
    chkVerify->setVisible(form_.chkVerifyVisible);
    for (int i = 0; i < 2; ++i)
        cmdInsert[i]->setVisible(form_.cmdInsertVisible[i]);
    FrameInsert->setVisible(form_.FrameInsertVisible);
    updating_ = false;
}

// Refills the box only when the captions differ from those last shown, but sets the index on every
// call. Items are added in volumes() order, which the Drive1 handler relies on.
void VorlanPhotoTabStripView::showDrives() {
    QStringList texts;
    for (const DriveList::Volume& volume : form_.Drive1.volumes())
        texts << volume.text;
    if (texts != shownDrives_) {
        Drive1->clear();
        for (const DriveList::Volume& volume : form_.Drive1.volumes())
            Drive1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), volume.text);
        shownDrives_ = texts;
    }
    Drive1->setCurrentIndex(form_.Drive1.indexOf(form_.Drive1.Drive()));
}

// The folders as one branch: each ancestor holds the next, the current folder holds its
// subfolders.
void VorlanPhotoTabStripView::showFolders() {
    // An unchanged path keeps the tree and its scroll position. Both paths being empty at the
    // start also ends here.
    if (form_.Dir1.Path() == shownFolder_)
        return;
    shownFolder_ = form_.Dir1.Path();
    Dir1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* current = nullptr; // the deepest open folder so far
    // Relies on ancestors coming first. With "/" open, "home" open, then "docs" and "pics" closed,
    // "home" goes under "/" and both closed folders go under "home", because only open entries
    // move current down.
    for (const FolderList::Entry& entry : form_.Dir1.entries()) {
        auto* item = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(Dir1);
        item->setText(0, entry.name);
        item->setIcon(0, entry.open ? open : closed);
        item->setData(0, PathRole, entry.path);
        if (entry.open)
            current = item;
    }
    Dir1->expandAll();
    if (current) {
        Dir1->setCurrentItem(current);
        Dir1->scrollToItem(current);
    }
}

void VorlanPhotoTabStripView::showFiles() {
    const QStringList& names = form_.flbPhoto.entries();
    if (names != shownFiles_) {
        files_->setStringList(names);
        shownFiles_ = names;
    }
    // With three names, a ListIndex of 2 selects the last one, while -1 or 3 clears the selection.
    const int row = form_.flbPhoto.ListIndex;
    if (row >= 0 && row < files_->rowCount()) {
        const QModelIndex index = files_->index(row);
        // Raises currentChanged. Without updating_ set by showForm, each refresh would run
        // flbPhoto_Click again.
        flbPhoto->setCurrentIndex(index);
        flbPhoto->scrollTo(index);
    } else {
        flbPhoto->clearSelection();
    }
}

// Opening a folder rebuilds the folder list, which the list's own click handling still reads
// after its signal: the folder opens once that handling is over.
void VorlanPhotoTabStripView::openFolder(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString path = item->data(0, PathRole).toString();
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (form_.isLoaded() && path != form_.Dir1.Path())
                form_.setDir1Path(path);
        },
        Qt::QueuedConnection);
}

// Searches all descendants by object name. A name that matches no widget is ignored.
void VorlanPhotoTabStripView::focusControl(const QString& name) {
    if (auto* widget = findChild<QWidget*>(name))
        widget->setFocus(Qt::OtherFocusReason);
}

// Shows caused by the window system, such as a restore, are skipped. The form is activated here
// once, and awaitingFirstFocus_ makes the focus change that follows the show not activate it a
// second time. Filter and flags are set first, so they are ready for whatever Form_Activate sets
// off.
void VorlanPhotoTabStripView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !form_.isLoaded())
        return;
    qApp->installEventFilter(this);
    awaitingFirstFocus_ = true;
    lastFocusWindow_ = QGuiApplication::focusWindow();
    form_.Form_Activate();
}

void VorlanPhotoTabStripView::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// Qt reports a null window when the focus leaves the program. Going from this window to the host
// and back therefore activates the form again, while going to another program and back does not,
// because lastFocusWindow_ is null by then.
void VorlanPhotoTabStripView::focusWindowChanged(QWindow* now) {
    QWindow* mine = windowHandle();
    if (mine && now == mine && isVisible() && form_.isLoaded()) {
        if (awaitingFirstFocus_)
            awaitingFirstFocus_ = false;
        else if (lastFocusWindow_ && lastFocusWindow_ != mine)
            form_.Form_Activate();
    }
    lastFocusWindow_ = now;
}

// The close box (or the window manager's close): the choice is forgotten, then the form
// unloads, which closes the window.
void VorlanPhotoTabStripView::closeEvent(QCloseEvent* event) {
    // If the form is already unloaded, the event is just accepted and neither call is repeated.
    if (form_.isLoaded()) {
        form_.Form_QueryUnload(VorlanPhotoTabStrip::vbFormControlMenu);
        form_.Unload();
    }
    event->accept();
}

// QDialog's own ways of cancelling end up here and are turned into the form's Cancel. Without a
// loaded form no unloaded signal can be expected to close the window, so the base class does it.
void VorlanPhotoTabStripView::reject() {
    if (form_.isLoaded())
        form_.cmdCancel_Click();
    else
        QDialog::reject();
}

// While the window is shown it watches the program's events (the filter is on the application),
// so that the window's key handling sees every key press meant for one of its controls before
// the control does.
bool VorlanPhotoTabStripView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return previewKey(watched, event);
    // Opening the drop-down list takes the focus with PopupFocusReason, which does not count as
    // leaving the box.
    if (watched == Combo1 && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        form_.Combo1_LostFocus();
    // Delayed until the pending events are done, because the mouse press that gave the focus would
    // otherwise place the cursor and undo the selection.
    if (watched == txtFileName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFileName, &QLineEdit::selectAll);
    return false;
}

// The window's key handling: Delete goes on to the control (the name box is already empty);
// Escape and Enter end there. Enter is the dialog's confirmation except where the focused
// control has a meaning of its own for it: a button presses, the folder list opens the
// highlighted folder (as Space and Right do there).
bool VorlanPhotoTabStripView::previewKey(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || widget != QApplication::focusWidget())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (widget == Dir1 && (enter || key == Qt::Key_Space || key == Qt::Key_Right)) {
        openFolder(Dir1->currentItem());
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget); enter && button && button != cmdOk) {
        button->click();
        return true;
    }
    switch (key) {
    case Qt::Key_Delete:
        form_.Form_KeyDown(VorlanPhotoTabStrip::KeyDelete);
        return false;
    case Qt::Key_Escape:
        form_.Form_KeyDown(VorlanPhotoTabStrip::KeyEscape);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        form_.Form_KeyDown(VorlanPhotoTabStrip::KeyEnter);
        return true;
    }
    return false;
}

} // namespace CorvaneVorlan
