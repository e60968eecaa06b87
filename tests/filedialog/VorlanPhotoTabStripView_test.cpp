// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The file dialog's window, called through the control's dispatch interface as a host calls it:
// the keys of the window, its close box, its buttons, and what goes back to the caller.
#include "FileDialogFixture.h"
#include "KeyboardWalk.h"
#include "ScopedPlatformServices.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/QtFormPresenter.h"
#include "filedialog/VorlanPhotoTabStripView.h"
#include "hostkit/HostPictureBox.h"
#include "hostkit/ScriptSite.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace CorvaneVorlan::test {
namespace {

// Drives the real dialog window: call() invokes SupplyFileName on the control, the Qt presenter
// shows the view modally, and a queued callback sends it keys and clicks while that call blocks.
// The arguments travel in a QVariantList, and values written back are read from the same list
// afterwards. The callback has to end by closing the window, because the call returns only then.
// The folder, its files and the reset of the shared dialog come from the base fixture.
class VorlanPhotoTabStripViewTest : public FileDialogFixture {
protected:
    using Actions = std::function<void(VorlanPhotoTabStripView&)>;

    // Copies the services in effect and replaces only the form presenter, so the dialog becomes a
    // real window while the other services stay as they were.
    void SetUp() override {
        FileDialogFixture::SetUp();
        PlatformServices qtForms = PlatformServices::current();
        qtForms.forms = std::make_shared<QtFormPresenter>();
        installed.emplace(qtForms);
        // The control is created with a raw pointer to this site, so the site is kept as a member
        // and outlives the control's release in TearDown.
        site = std::make_unique<ScriptSite>("CvVorlan1", false);
        control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(site.get()));
        control->initProperties();
    }
    // Undoes SetUp in reverse: the control ends while its services are still installed, and the
    // base fixture restores its own state last.
    void TearDown() override {
        control->terminate();
        control.reset();
        installed.reset();
        FileDialogFixture::TearDown();
    }

    // SupplyFileName through the control; `actions` run once the window is shown and active.
    QString call(QVariantList& args, const Actions& actions) {
        // Queued before the blocking call, the zero timer fires inside the dialog's own event
        // loop, when the window is the active modal one. `actions` is captured by reference, which
        // holds because call() is still waiting at that point.
        QTimer::singleShot(0, [&actions] {
            auto* view = qobject_cast<VorlanPhotoTabStripView*>(QApplication::activeModalWidget());
            ASSERT_NE(view, nullptr);
            view->activateWindow();
            // The tests ask for hasFocus(), which is true only in an active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(view));
            actions(*view);
        });
        return control->call("SupplyFileName", args).toString();
    }
    // In the order of SupplyFileName's parameters: caption, starting folder, file type, existence
    // check, target, insert button. Tests read index 1 and index 3 back after a call.
    QVariantList inFolderArgs(DispatchPtr target = {}, int button = 0) {
        return {"Supply Filename", folder, 0, true, Variant::object(std::move(target)), button};
    }

    // Finds a widget by type and object name; a renamed widget fails here with the name in the
    // message.
    template <typename W> static W* child(VorlanPhotoTabStripView& view, const char* name) {
        W* w = view.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Looks the row up by its exact text and clicks the middle of its cell. visualRect() gives
    // viewport coordinates, so the click goes to the viewport and not to the list widget.
    static void clickFile(VorlanPhotoTabStripView& view, const QString& name) {
        auto* list = child<QListView>(view, "flbPhoto");
        const int row =
            int(list->model()
                    ->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                    .value(0)
                    .row());
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::optional<ScopedPlatformServices> installed;
    std::unique_ptr<ScriptSite> site;
    OleControlPtr control;
};

TEST_F(VorlanPhotoTabStripViewTest, TheCallersVariablesComeBackAndEnterConfirmsATypedName) {
    // The folder is passed with blanks around it and comes back as the bare path plus a separator.
    // The check goes in as true and comes back false, because the caption begins with "Save As".
    QVariantList args{"Save As picture ", "  " + folder + " ", 0, true, Variant::object(nullptr)};
    const QString chosen = call(args, [](VorlanPhotoTabStripView& view) {
        EXPECT_EQ(view.windowTitle(), "Save As picture");
        EXPECT_FALSE(child<QCheckBox>(view, "chkVerify")->isVisible());
        EXPECT_FALSE(child<QGroupBox>(view, "FrameInsert")->isVisible()) << "no target";
        auto* name = child<QLineEdit>(view, "txtFileName");
        // The name box has the focus from the start, so a user can type at once.
        EXPECT_TRUE(name->hasFocus());
        QTest::keyClicks(name, "new picture.png");
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, path("new picture.png")) << "the existence check was switched off";
    EXPECT_EQ(args[1], QVariant(folder + '/'));
    EXPECT_EQ(args[3], QVariant(false));
}

TEST_F(VorlanPhotoTabStripViewTest, EscapeTheCloseBoxAndCancelEndWithNothingAfterAClick) {
    const std::pair<const char*, Actions> closers[] = {
        {"Escape in the file list",
         [](VorlanPhotoTabStripView& v) {
             // Sent to the list and not to the window, to show that Escape still closes the dialog
             // when another widget has the focus.
             QTest::keyClick(child<QListView>(v, "flbPhoto"), Qt::Key_Escape);
         }},
        {"close box", [](VorlanPhotoTabStripView& v) { v.close(); }},
        {"Cancel",
         [](VorlanPhotoTabStripView& v) {
             QTest::mouseClick(child<QPushButton>(v, "cmdCancel"), Qt::LeftButton);
         }},
    };
    for (const auto& closer : closers) {
        // Named: a lambda cannot capture a structured binding in clang 14.
        const char* const name = closer.first;
        const Actions& close = closer.second;
        QVariantList args = inFolderArgs();
        // A file is chosen first, so an empty answer shows that the choice was discarded and not
        // merely that nothing was picked.
        const QString chosen = call(args, [&](VorlanPhotoTabStripView& view) {
            clickFile(view, "photo.png");
            EXPECT_EQ(child<QLineEdit>(view, "txtFileName")->text(), "photo.png") << name;
            EXPECT_FALSE(child<QLabel>(view, "ImgChosenPhoto")->pixmap().isNull()) << name;
            close(view);
        });
        EXPECT_EQ(chosen, "") << name;
    }
}

TEST_F(VorlanPhotoTabStripViewTest, DeleteWhileTypingEmptiesTheWholeBoxAndThePreview) {
    QVariantList args = inFolderArgs();
    call(args, [](VorlanPhotoTabStripView& view) {
        clickFile(view, "photo.png");
        auto* name = child<QLineEdit>(view, "txtFileName");
        name->setFocus();
        QTest::keyClicks(name, "abc");
        // In a plain QLineEdit, Delete without a selection removes at most one character; here it
        // must empty the box and drop the preview with it.
        QTest::keyClick(name, Qt::Key_Delete);
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(child<QLabel>(view, "ImgChosenPhoto")->pixmap().isNull());
        QTest::keyClick(name, Qt::Key_Escape);
    });
}

TEST_F(VorlanPhotoTabStripViewTest, TheNextCallSelectsTheLastFileAndTheNameBoxSelectsItsText) {
    QVariantList args = inFolderArgs();
    ASSERT_EQ(call(args,
                   [](VorlanPhotoTabStripView& view) {
                       clickFile(view, "b.png");
                       QTest::mouseClick(child<QPushButton>(view, "cmdOk"), Qt::LeftButton);
                   }),
              path("b.png"));
    // Only the caption is passed. With no starting folder given, the dialog returns to the last
    // confirmed folder and file.
    QVariantList again{"Supply Filename"};
    call(again, [](VorlanPhotoTabStripView& view) {
        auto* list = child<QListView>(view, "flbPhoto");
        EXPECT_EQ(list->currentIndex().data().toString(), "b.png");
        auto* name = child<QLineEdit>(view, "txtFileName");
        QApplication::processEvents(); // the selection follows the focus
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(name->selectedText(), "b.png");
        view.reject();
    });
}

TEST_F(VorlanPhotoTabStripViewTest, BackgroundPutsThePictureIntoTheHostsPictureBox) {
    auto box = std::make_shared<HostPictureBox>("Picture1");
    // With 1 as the last argument, the insert frame appears with cmdInsert_1 but without
    // cmdInsert_0.
    QVariantList args = inFolderArgs(box, 1);
    call(args, [](VorlanPhotoTabStripView& view) {
        EXPECT_TRUE(child<QGroupBox>(view, "FrameInsert")->isVisible());
        EXPECT_FALSE(child<QPushButton>(view, "cmdInsert_0")->isVisible());
        clickFile(view, "photo.png");
        QTest::mouseClick(child<QPushButton>(view, "cmdInsert_1"), Qt::LeftButton);
        EXPECT_TRUE(view.isVisible()) << "the dialog stays open";
        QTest::mouseClick(child<QPushButton>(view, "cmdCancel"), Qt::LeftButton);
    });
    // photo.png is 64 by 48 pixels, so a width of 64 identifies it. Cancelling afterwards does not
    // take the inserted picture back.
    EXPECT_EQ(box->Picture()->get("Width"), QVariant(64));
}

// From the keyboard alone: a folder mnemonic, an arrow and a key that opens the highlighted
// folder, the file list's mnemonic and Space, then Enter in the name box.
TEST_F(VorlanPhotoTabStripViewTest, KeysAloneChooseAFileInAnotherFolder) {
    // The only file in "sub", so it stands in row 0 once that folder is open.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(path("sub/inner.png")));
    const Qt::Key openers[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Right};
    for (const Qt::Key opener : openers) {
        // The round before ended with a confirmed file; a reset keeps that memory from helping the
        // next key.
        FileDialogThreadState::forThread().reset();
        QVariantList args = inFolderArgs();
        const QString chosen = call(args, [opener](VorlanPhotoTabStripView& view) {
            QTest::keyClick(&view, Qt::Key_F, Qt::AltModifier);
            auto* folders = child<QTreeWidget>(view, "Dir1");
            ASSERT_TRUE(folders->hasFocus()) << opener;
            // "sub" is the only visible subfolder of the starting folder, so one step down from
            // the current entry reaches it.
            QTest::keyClick(folders, Qt::Key_Down);
            ASSERT_EQ(folders->currentItem()->text(0), "sub") << opener;
            QTest::keyClick(folders, opener);
            // Lets queued events finish, so that a late folder change or a closing window shows in
            // the checks below.
            QCoreApplication::processEvents();
            ASSERT_TRUE(view.isVisible()) << "the key opened the folder, not the choice";
            EXPECT_EQ(folders->currentItem()->text(0), "sub") << opener;
            auto* files = child<QListView>(view, "flbPhoto");
            EXPECT_EQ(files->model()->index(0, 0).data().toString(), "inner.png") << opener;
            QTest::keyClick(&view, Qt::Key_I, Qt::AltModifier);
            ASSERT_TRUE(files->hasFocus());
            QTest::keyClick(files, Qt::Key_Space); // the only file: Space chooses it
            auto* name = child<QLineEdit>(view, "txtFileName");
            EXPECT_EQ(name->text(), "inner.png");
            QTest::keyClick(&view, Qt::Key_N, Qt::AltModifier);
            ASSERT_TRUE(name->hasFocus());
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(chosen, path("sub/inner.png")) << opener;
    }
}

// A click opens the folder it hits: the highlighted folder is the one in effect.
TEST_F(VorlanPhotoTabStripViewTest, AClickOpensTheFolder) {
    QVariantList args = inFolderArgs();
    call(args, [](VorlanPhotoTabStripView& view) {
        auto* folders = child<QTreeWidget>(view, "Dir1");
        // The tree nests a folder under its ancestors, so the search must be recursive; without
        // that flag findItems looks at top-level items only.
        QTreeWidgetItem* sub = folders->findItems("sub", Qt::MatchExactly | Qt::MatchRecursive)[0];
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                          folders->visualItemRect(sub).center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.isVisible());
        auto* files = child<QListView>(view, "flbPhoto");
        // The starting folder shows four files, so an empty list proves that the file list
        // followed the click.
        EXPECT_EQ(files->model()->rowCount(), 0) << "sub is empty";
        QTest::keyClick(folders, Qt::Key_Escape);
    });
}

TEST_F(VorlanPhotoTabStripViewTest, TabReachesEachControlOnceAndEnterPressesTheFocusedButton) {
    QVariantList args = inFolderArgs();
    const QString chosen = call(args, [](VorlanPhotoTabStripView& view) {
        QTest::keyClicks(child<QLineEdit>(view, "txtFileName"), "photo.png");
        const TabWalk walk = walkTabs();
        // The existence check box and the insert buttons are hidden in this call, so they are not
        // among the stops.
        EXPECT_EQ(walk.stops, QStringList({"txtFileName", "flbPhoto", "Drive1", "Dir1", "Combo1",
                                           "cmdOk", "cmdCancel"}));
        EXPECT_EQ(walk.trap, "");
        EXPECT_EQ(child<QLineEdit>(view, "txtFileName")->text(), "photo.png")
            << "passing the file list chooses nothing";
        auto* cancel = child<QPushButton>(view, "cmdCancel");
        // The name box still holds photo.png, an existing file. If Enter went to Ok instead of the
        // focused button, its path would come back.
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, "") << "Enter on Cancel cancels";
}

// A screen reader (or an input method) sets the name box's text without typing it.
TEST_F(VorlanPhotoTabStripViewTest, ANameSetWithoutTypingIsTheOneConfirmed) {
    QVariantList args{"Save As", folder, 0, false, Variant::object(nullptr)};
    const QString chosen = call(args, [](VorlanPhotoTabStripView& view) {
        // setText() emits textChanged but not textEdited, so the view must take over changes that
        // were not typed as well; otherwise Ok would confirm an outdated name.
        child<QLineEdit>(view, "txtFileName")->setText("read aloud.png");
        QTest::mouseClick(child<QPushButton>(view, "cmdOk"), Qt::LeftButton);
    });
    EXPECT_EQ(chosen, path("read aloud.png"));
}

} // namespace
} // namespace CorvaneVorlan::test
