// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The file dialog's handlers: confirming, cancelling, the refused names, the insert buttons,
// the Delete key, the drive list and the preview.
#include "FifoWatch.h"
#include "FileDialogFixture.h"
#include "automation/AutomationError.h"
#include "automation/PictureObject.h"
#include "filedialog/DriveList.h"
#include "hostkit/HostOleObject.h"
#include "hostkit/HostOleObjects.h"
#include "hostkit/HostPictureBox.h"
#include "hostkit/HostRichTextBox.h"

#include <QSignalSpy>

namespace CorvaneVorlan::test {
namespace {

// A target control reached by member name that has only the members it is given, and records
// what was put into them.
class FakeTarget : public TypedDispatch {
public:
    // Each name becomes two entries, a get and a put, that share one member number counted from 1:
    // {"Name", "BackPicture"} gives Name number 1 and BackPicture number 2. The body reads
    // members_ and not the parameter, which has already been moved from.
    explicit FakeTarget(QStringList members) : members_(std::move(members)) {
        info_.name = "Target";
        for (int i = 0; i < members_.size(); ++i) {
            info_.members.append(
                {members_[i], MemberKind::PropertyGet, i + 1, {}, VarType::Variant});
            info_.members.append(
                {members_[i], MemberKind::PropertyPut, i + 1, {{"v", VarType::Variant}}});
        }
    }
    // Not empty, because the insert frame stays hidden for a target whose name is empty.
    QString Name = "Target1";
    // Holds the last value put per member, so a second put to the same member replaces the first.
    QMap<QString, QVariant> puts;

    const InterfaceInfo& typeInfo() const override { return info_; }

protected:
    // A put is recorded and then falls through to the return. Name is answered from the field and
    // not from puts, so putting Name does not change what is read back. Any other member reads
    // back its last put, or an invalid QVariant if nothing was put.
    QVariant invokeMember(const MemberInfo& m, QVariantList& params) override {
        if (m.kind == MemberKind::PropertyPut)
            puts.insert(m.name, params[0]);
        return m.name == "Name" ? QVariant(Name) : puts.value(m.name);
    }

private:
    QStringList members_;
    InterfaceInfo info_;
};

class VorlanPhotoTabStripTest : public FileDialogFixture {};

TEST_F(VorlanPhotoTabStripTest, OkAndEnterReturnTheFolderAndTheName) {
    Call call = inFolder();
    EXPECT_EQ(supply(call,
                     [](VorlanPhotoTabStrip& d) {
                         click(d, "photo.png");
                         d.cmdOk_Click();
                     }),
              path("photo.png"));
    EXPECT_EQ(supply(call,
                     [](VorlanPhotoTabStrip& d) {
                         d.txtFileName = "notes.txt";
                         d.Form_KeyDown(VorlanPhotoTabStrip::KeyEnter);
                     }),
              path("notes.txt"));
}

TEST_F(VorlanPhotoTabStripTest, CancelEscapeAndTheCloseBoxReturnNothingEvenAfterAClick) {
    // The close box takes two steps, the query with the control-menu reason and then the unload;
    // Cancel and Escape are one call each.
    const std::pair<const char*, std::function<void(VorlanPhotoTabStrip&)>> closers[] = {
        {"Cancel", [](VorlanPhotoTabStrip& d) { d.cmdCancel_Click(); }},
        {"Escape", [](VorlanPhotoTabStrip& d) { d.Form_KeyDown(VorlanPhotoTabStrip::KeyEscape); }},
        {"close box",
         [](VorlanPhotoTabStrip& d) {
             d.Form_QueryUnload(VorlanPhotoTabStrip::vbFormControlMenu);
             d.Unload();
         }},
    };
    for (const auto& closer : closers) {
        // Named: a lambda cannot capture a structured binding in clang 14.
        const char* const name = closer.first;
        const auto& close = closer.second;
        Call call = inFolder();
        const QString chosen = supply(call, [&](VorlanPhotoTabStrip& d) {
            // A file is chosen first, so that an empty result shows that closing dropped the
            // choice and not that there was none.
            click(d, "photo.png");
            close(d);
        });
        EXPECT_EQ(chosen, "") << name;
        // The name kept by the thread's dialog must be empty too, not just the value handed back.
        EXPECT_EQ(FileDialogThreadState::forThread().dialog().chosenFileName(), "") << name;
    }
}

// With the existence check off, only the name itself can be refused.
TEST_F(VorlanPhotoTabStripTest, NamesWithAForbiddenCharacterAreRefusedSilently) {
    Call call = inFolder();
    call.caption = "Save As";
    for (QStringView c : VorlanPhotoTabStrip::ForbiddenCharacters.split(u',')) {
        // The character stands in the middle of the name, where trimming blanks at the ends cannot
        // take it away.
        const QString name = "new" + c.toString() + "name.txt";
        bool stayedOpen = false;
        int focusRequests = 0;
        supply(call, [&](VorlanPhotoTabStrip& d) {
            // The spy is made just before OK, so the count covers the refusal alone: one refused
            // name asks for the focus exactly once.
            QSignalSpy focus(&d, &VorlanPhotoTabStrip::focusRequested);
            d.txtFileName = name;
            d.cmdOk_Click();
            // Read before Cancel, which closes the dialog; afterwards a refused name could not be
            // told from an accepted one.
            stayedOpen = d.isLoaded();
            focusRequests = int(focus.count());
            d.cmdCancel_Click();
        });
        EXPECT_TRUE(stayedOpen) << name.toStdString();
        EXPECT_EQ(focusRequests, 1) << name.toStdString();
    }
    EXPECT_TRUE(services.messages.isEmpty()) << "no message for a refused name";
    // The loop would still pass if the list lost entries, with fewer names tried; the fixed count
    // catches that.
    EXPECT_EQ(VorlanPhotoTabStrip::ForbiddenCharacters.split(u',').size(), 13);
}

TEST_F(VorlanPhotoTabStripTest, TheExistenceCheckRefusesEmptyHiddenMissingFilesAndFolders) {
    // The result column drives both checks below: an empty result means the dialog stayed open, a
    // path means OK closed it. Blanks at the ends are dropped before the name is judged, so three
    // blanks count as no name while "  notes.txt  " is accepted. A drive prefix is dropped like a
    // folder.
    const struct {
        const char* typed;
        QString result; // empty: refused, the dialog stays open
    } rows[] = {
        {"empty.txt", ""},
        {".hidden.txt", ""},
        {"missing.txt", ""},
        {"sub", ""},
        {"   ", ""},
        {"  notes.txt  ", path("notes.txt")},
        {"NOTES.TXT", path("notes.txt")},            // found as the folder stores it
        {"elsewhere\\Notes.txt", path("notes.txt")}, // only the last component counts
        {"C:notes.txt", path("notes.txt")},
    };
    for (const auto& row : rows) {
        Call call = inFolder();
        bool stayedOpen = false;
        const QString chosen = supply(call, [&](VorlanPhotoTabStrip& d) {
            d.txtFileName = row.typed;
            d.cmdOk_Click();
            stayedOpen = d.isLoaded();
            // Cancel is needed only after a refusal, since an accepted name has already closed the
            // dialog. A refusal must also leave fullPath empty.
            if (stayedOpen) {
                EXPECT_EQ(d.fullPath, "") << row.typed;
                d.cmdCancel_Click();
            }
        });
        EXPECT_EQ(chosen, row.result) << row.typed;
        EXPECT_EQ(stayedOpen, row.result.isEmpty()) << row.typed;
    }
}

TEST_F(VorlanPhotoTabStripTest, WithoutTheCheckANewFileNameIsTaken) {
    Call call = inFolder();
    call.VerifyFileExistence = false;
    // The typed name still gets the current folder in front, although no such file has to exist.
    EXPECT_EQ(supply(call,
                     [](VorlanPhotoTabStrip& d) {
                         d.txtFileName = "report.htm";
                         d.cmdOk_Click();
                     }),
              path("report.htm"));
}

TEST_F(VorlanPhotoTabStripTest, TheInsertFrameShowsOnlyForANamedTargetAndTheChosenButton) {
    auto named = std::make_shared<HostPictureBox>("Picture1");
    auto unnamed = std::make_shared<HostPictureBox>("");
    // The frame depends on the target having a name, the button on the number alone: the unnamed
    // target hides the frame but still selects button 1. A number outside the two buttons, such as
    // 5, falls back to button 0.
    const struct {
        const char* name;
        DispatchPtr target;
        int button;
        bool frame;
        std::array<bool, 2> buttons;
    } rows[] = {
        {"no target", nullptr, 0, false, {true, false}},
        {"empty name", unnamed, 1, false, {false, true}},
        {"document", named, 0, true, {true, false}},
        {"background", named, 1, true, {false, true}},
        {"out of range", named, 5, true, {true, false}},
    };
    for (const auto& row : rows) {
        Call call = inFolder();
        call.target = row.target;
        call.ShowInsertButton = row.button;
        supply(call, [&](VorlanPhotoTabStrip& d) {
            EXPECT_EQ(d.FrameInsertVisible, row.frame) << row.name;
            EXPECT_EQ(d.cmdInsertVisible, row.buttons) << row.name;
            d.cmdCancel_Click();
        });
    }
}

TEST_F(VorlanPhotoTabStripTest, BackgroundSetsThePictureAndAnythingElseResetsIt) {
    auto box = std::make_shared<HostPictureBox>("Picture1");
    Call call = inFolder();
    call.target = box;
    call.ShowInsertButton = 1;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        click(d, "photo.png");
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        EXPECT_TRUE(d.isLoaded()) << "the dialog stays open";
        EXPECT_EQ(box->Picture()->get("Width"), QVariant(64));
        EXPECT_EQ(box->Picture()->get("Height"), QVariant(48));

        d.txtFileName.clear(); // the folder alone is no picture
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        EXPECT_EQ(box->Picture()->get("Handle"), QVariant(0));

        // The picture is set again because the step before left the handle at 0; without this the
        // reset by notes.txt could not be seen.
        click(d, "photo.png");
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        click(d, "notes.txt");
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        EXPECT_EQ(box->Picture()->get("Handle"), QVariant(0));
        d.cmdCancel_Click();
    });

    // This target has no Picture member, so the picture has to arrive through BackPicture. The
    // call is reused with its button setting, and only the target changes.
    auto backOnly = std::make_shared<FakeTarget>(QStringList{"Name", "BackPicture"});
    call.target = backOnly;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        click(d, "b.png");
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        d.cmdCancel_Click();
    });
    EXPECT_EQ(PictureObject::imageOf(backOnly->puts.value("BackPicture")).size(), QSize(10, 10));
}

// A FIFO named like a picture is no picture: Background resets the picture at once rather
// than waiting for the FIFO to be written.
TEST_F(VorlanPhotoTabStripTest, BackgroundOnAFifoResetsThePictureWithoutWaiting) {
    const FifoWatch fifo(path("fifo.jpg"));
    // Without a FIFO in place the final check would pass without proving anything, so the test
    // stops here.
    ASSERT_TRUE(fifo.created());
    auto box = std::make_shared<HostPictureBox>("Picture1");
    Call call = inFolder();
    call.target = box;
    call.ShowInsertButton = 1;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        // A real picture goes in first, so that the handle of 0 below comes from the reset.
        click(d, "photo.png");
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        d.txtFileName = "fifo.jpg";
        d.cmdInsert_Click(VorlanPhotoTabStrip::InsertBackground);
        EXPECT_EQ(box->Picture()->get("Handle"), QVariant(0));
        d.cmdCancel_Click();
    });
    EXPECT_FALSE(fifo.released()) << "the FIFO was waited on";
}

TEST_F(VorlanPhotoTabStripTest, DocumentSetsOLEObjectOrAddsToOLEObjects) {
    auto container = std::make_shared<FakeTarget>(QStringList{"Name", "OLEObject"});
    auto rich = std::make_shared<HostRichTextBox>("RichTextBox1");
    Call call = inFolder();
    // The same script runs against both targets: the first has an OLEObject member to put into,
    // the second takes the files through its OLEObjects collection.
    for (const DispatchPtr& target : {DispatchPtr(container), DispatchPtr(rich)}) {
        call.target = target;
        supply(call, [&](VorlanPhotoTabStrip& d) {
            click(d, "photo.png");
            d.cmdInsert_Click(VorlanPhotoTabStrip::InsertDocument);
            // The blanks must be gone from the stored path, as the check on OLEObject shows.
            d.txtFileName = " notes.txt ";
            d.cmdInsert_Click(VorlanPhotoTabStrip::InsertDocument);
            d.cmdCancel_Click();
        });
    }
    // The photo was put here first and then replaced, since the fake keeps one value per member.
    // The value is an asterisk followed by the full path.
    EXPECT_EQ(container->puts.value("OLEObject"), QVariant("*" + path("notes.txt")));
    HostOleObjects& objects = rich->OLEObjects();
    // Items are numbered from 1 in the order they were added. The count is asserted first because
    // both are fetched below.
    ASSERT_EQ(objects.Count(), 2);
    const DispatchPtr first = Variant::toObject(objects.call("Item", {1}));
    const DispatchPtr second = Variant::toObject(objects.call("Item", {2}));
    EXPECT_EQ(first->get("SourceDoc"), QVariant(path("photo.png")));
    // The class follows the kind of file: a picture becomes "Picture", the text file "Package".
    EXPECT_EQ(first->get("Class"), QVariant("Picture"));
    EXPECT_EQ(second->get("Class"), QVariant("Package"));
    EXPECT_TRUE(rich->Text().contains("notes.txt"));
}

TEST_F(VorlanPhotoTabStripTest, DeleteEmptiesTheNameBoxAndThePreview) {
    Call call = inFolder();
    supply(call, [](VorlanPhotoTabStrip& d) {
        click(d, "photo.png");
        // The preview must be filled before Delete, or finding it empty afterwards would prove
        // nothing.
        ASSERT_FALSE(d.ImgChosenPhoto.isNull());
        d.Form_KeyDown(VorlanPhotoTabStrip::KeyDelete);
        EXPECT_EQ(d.txtFileName, "");
        EXPECT_TRUE(d.ImgChosenPhoto.isNull());
        EXPECT_TRUE(d.isLoaded());
        d.cmdCancel_Click();
    });
}

TEST_F(VorlanPhotoTabStripTest, ADriveThatCannotBeOpenedSaysDriveErrorAndGoesBack) {
    Call call = inFolder();
    supply(call, [&](VorlanPhotoTabStrip& d) {
        d.setDrive1("/no-such-volume");
        // Both lists must be back where they were: the drive list on the folder's drive and the
        // directory list on the folder itself.
        EXPECT_EQ(d.Drive1.Drive(), DriveList::driveOf(folder));
        EXPECT_EQ(d.Dir1.Path(), folder);
        // Choosing a drive that opens adds no message, so the single one counted below belongs to
        // the failed choice.
        d.setDrive1(DriveList::driveOf(folder));
        d.cmdCancel_Click();
    });
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Drive Error");
    EXPECT_EQ(services.messages[0].caption, "Error");
    EXPECT_EQ(services.messages[0].icon, MessagePresenter::Warning);
}

TEST_F(VorlanPhotoTabStripTest, ThePreviewReadsALargePictureAtItsOwnSizeAndIgnoresOtherFiles) {
    Call call = inFolder();
    supply(call, [](VorlanPhotoTabStrip& d) {
        // Set before the click, because the click is what reads the preview. The 64 by 48 photo
        // then comes out at exactly 32 by 32; keeping its proportions would give 32 by 24.
        d.previewSize = QSize(32, 32);
        click(d, "photo.png");
        EXPECT_EQ(d.ImgChosenPhoto.size(), QSize(32, 32));
        click(d, "b.png");
        EXPECT_EQ(d.ImgChosenPhoto.size(), QSize(10, 10)) << "a small one is read as it is";
        // A file that is no picture clears the preview, so b.png does not stay on show beside
        // another name.
        click(d, "notes.txt");
        EXPECT_TRUE(d.ImgChosenPhoto.isNull());
        d.cmdCancel_Click();
    });
}

} // namespace
} // namespace CorvaneVorlan::test
