// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanAdvancedSetView.h"

#include "FakeControl.h"
#include "KeyboardWalk.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "control/QtFormPresenter.h"
#include "reporter/VorlanAdvancedSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Each test runs real widgets against the report state of the current thread: the constructor
// plugs a fake control and a modal presenter into it, showAndDo opens the form and runs the test's
// steps while the dialog is up, and the outcome is then read from the session's settings record,
// the form or the recorded calls. The form belongs to the session and not to the dialog, so its
// entries can still be read after closing and a test may open it twice.
class VorlanAdvancedSetViewTest : public ::testing::Test {
protected:
    VorlanAdvancedSetViewTest() {
        session().ReporterControl = control;
        // Presents the form as a real Qt dialog, so there are widgets for the tests to find, and
        // hands the presenter's result back to the form's caller.
        services.onShowModal = [](QObject& form) { return QtFormPresenter().showModal(form); };
    }

    // Shows the settings form as the report form's Advanced does, runs `act` in its dialog and
    // returns once the dialog has closed (`act` closes it, or the test does when it fails).
    void showAndDo(std::function<void(QDialog&)> act) {
        // Has to be in place before ShowModal, which does not return until the dialog has closed.
        // Taking `act` by reference is fine because both live until this method ends.
        WhenModal open("VorlanAdvancedSet", [&act](QDialog& dialog) {
            act(dialog);
            // A failed ASSERT inside `act` leaves only that lambda, with the dialog still open.
            // Rejecting it here ends the modal loop, which would otherwise keep ShowModal from
            // returning.
            if (dialog.isVisible())
                dialog.reject();
        });
        form().ShowModal();
        // Without this check a dialog that never appeared would pass unnoticed, as none of the
        // expectations in `act` would have run.
        EXPECT_TRUE(open.opened);
    }

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    static VorlanAdvancedSet& form() { return session().advancedForm(); }

    // The order of these members matters: reportSession builds its folder from store.path(), so
    // the store must be constructed first, and it is also destroyed after the session.
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
};

struct ControlRow {
    const char* name;
    const char* text;
    const char* tooltip;
};

// Expected captions are the raw ones, with the ampersand that marks the shortcut key. An empty
// text stands for a widget whose kind textOf does not read, such as the font box or the notes box;
// an empty tooltip means there must be none.
const ControlRow Controls[] = {
    {"lblFontName", "Font", ""},
    {"cboFontName", "", "select a font"},
    {"lblHeaderFooter_0", "Header", ""},
    {"lblHeaderFooter_1", "Footer", ""},
    {"chkNotes", "Include Notes", ""},
    {"OptNotesPosition_0", "On &Top", ""},
    {"OptNotesPosition_1", "At &Buttom", ""},
    {"txtNotes", "", "Notes to include in report on top of first page or at bottom of last page"},
    {"cmdLogo_0", "&Logo", "image file like company logo for first page"},
    {"cmdLogo_1", "&Signature", "image file for your signature or photograph"},
    {"lblLink_0", "Website", "press F3 to launch"},
    {"lblLink_1", "E-mail", "press F3 to launch"},
    {"Frame2", "Report on", ""},
    {"OptPages_0", "&All Pages", ""},
    {"OptPages_1", "&Current Page", ""},
    {"lblMark", "Mark the Fields to Sum in report", ""},
    {"Frame3", "Confirm settings", ""},
    {"chkSave", "Save settings", ""},
    {"cmdApply", "Apply", ""},
    {"CancelButton", "Cancel", ""},
};

// Check boxes, radio buttons and push buttons share the QAbstractButton base, so one cast covers
// them. Other kinds of widget give a null string, which compares equal to the "" in the table.
QString textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

TEST_F(VorlanAdvancedSetViewTest, ShowsEveryControlWithTheStoredSettings) {
    showAndDo([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Advanced settings for report customization");
        for (const ControlRow& row : Controls) {
            // Names the row in a failure message, since every row goes through the same
            // expectations.
            SCOPED_TRACE(row.name);
            const QWidget* w = child<QWidget>(dialog, row.name);
            ASSERT_TRUE(w);
            EXPECT_EQ(textOf(w), row.text);
            EXPECT_EQ(w->toolTip(), row.tooltip);
        }
        EXPECT_TRUE(child<QRadioButton>(dialog, "OptNotesPosition_0")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dialog, "OptPages_0")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "chkSave")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "chkNotes")->isChecked());
        EXPECT_TRUE(child<QPushButton>(dialog, "cmdApply")->isDefault());
        // The font box lists the model's fonts; no stored font: the label's is the default.
        auto* fonts = child<QComboBox>(dialog, "cboFontName");
        QStringList listed;
        for (int i = 0; i < fonts->count(); ++i)
            listed << fonts->itemText(i);
        // Compares order as well as content: an index in the box must mean the same entry in the
        // form's list, which the font label test below relies on.
        EXPECT_EQ(listed, form().cboFontName);
        EXPECT_EQ(child<QLabel>(dialog, "lblFontName")->font().family(), "Times New Roman");
        // Shown even where the system lacks it: it is the font the reports name.
        EXPECT_EQ(fonts->currentText(), "Times New Roman");
    });
}

// A text box gives LF; the notes reach the settings record, and so the report, with the
// CR LF a host's notes have.
TEST_F(VorlanAdvancedSetViewTest, NotesTypedOnSeveralLinesKeepTheirBreaksAsCrLf) {
    showAndDo([](QDialog& dialog) {
        auto* notes = child<QPlainTextEdit>(dialog, "txtNotes");
        notes->setFocus();
        QTest::keyClicks(notes, "Line one");
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "Line two");
        // Read while the dialog is still open: the form follows the typing and does not wait for
        // Apply.
        EXPECT_EQ(form().txtNotes, "Line one\r\nLine two");
        child<QCheckBox>(dialog, "chkNotes")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);
    });
    EXPECT_EQ(session().settings.NotesText, "Line one\r\nLine two");
    // On the way back each CR LF becomes a single LF again, so the 18 characters in the record
    // show as 17 in the box, with no empty line between the two.
    showAndDo([](QDialog& dialog) {
        EXPECT_EQ(child<QPlainTextEdit>(dialog, "txtNotes")->toPlainText(), "Line one\nLine two");
    });
}

// From the keyboard alone: Tab from field to field, Space for the check box, text in the
// Notes box that Tab leaves again, and Enter for Apply.
TEST_F(VorlanAdvancedSetViewTest, KeysAloneApplyTheSettings) {
    showAndDo([](QDialog& dialog) {
        dialog.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the key presses below are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const test::TabWalk walk = test::walkTabs();
        EXPECT_EQ(walk.trap, "");
        // Each pair of radio buttons gives one stop, its checked button, so OptNotesPosition_1 and
        // OptPages_1 are absent; arrow keys reach those.
        EXPECT_EQ(walk.stops,
                  QStringList({"cboFontName", "txtHeaderFooter_0", "txtHeaderFooter_1", "chkNotes",
                               "OptNotesPosition_0", "txtNotes", "cmdLogo_0", "cmdLogo_1",
                               "txtLink_0", "txtLink_1", "OptPages_0", "lstFields", "chkSave",
                               "cmdApply", "CancelButton"}));
        // Looks up the focus anew on each press, because Tab has moved it since the last one.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        // The walk must have come round to its starting point, as the Tab presses below are
        // counted from the font box.
        ASSERT_EQ(test::focusName(QApplication::focusWidget()), "cboFontName");
        press(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Ref 7");
        // Two presses: the first lands on txtHeaderFooter_1, which stays empty, the second on
        // chkNotes.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(test::focusName(QApplication::focusWidget()), "chkNotes");
        press(Qt::Key_Space);
        // Passes OptNotesPosition_0 on the way to the notes.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(test::focusName(QApplication::focusWidget()), "txtNotes");
        QTest::keyClicks(QApplication::focusWidget(), "Counted today");
        press(Qt::Key_Tab);
        EXPECT_EQ(test::focusName(QApplication::focusWidget()), "cmdLogo_0");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "https://example.com");
        // Pressed in the one-line txtLink_0, where Return goes on to the dialog's default button;
        // in the notes box it would insert a line break.
        press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << "Enter is Apply";
    });
    const AdvancedSettingsRecord& settings = session().settings;
    EXPECT_TRUE(settings.AdvSettings);
    EXPECT_EQ(settings.HeaderText, "Ref 7");
    EXPECT_TRUE(settings.UseNotes);
    EXPECT_EQ(settings.NotesText, "Counted today");
}

// The Notes box shows its focus by more than the caret.
TEST_F(VorlanAdvancedSetViewTest, TheNotesBoxShowsItsFocus) {
    showAndDo([](QDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_TRUE(test::focusShowsAtTheEdge(child<QPlainTextEdit>(dialog, "txtNotes")));
    });
}

TEST_F(VorlanAdvancedSetViewTest, FontLabelTakesTheChosenFontWhenTheBoxLosesTheFocus) {
    // Guards the read of entry 1 on the next line.
    ASSERT_GT(form().cboFontName.size(), 1);
    const QString second = form().cboFontName[1];
    showAndDo([&second](QDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* fonts = child<QComboBox>(dialog, "cboFontName");
        fonts->setFocus();
        // Changes the selection but leaves the focus in the box, so the label must still have its
        // old font. Only moving the focus to the header field brings the new one.
        fonts->setCurrentIndex(1);
        auto* label = child<QLabel>(dialog, "lblFontName");
        EXPECT_EQ(label->font().family(), "Times New Roman");
        child<QLineEdit>(dialog, "txtHeaderFooter_0")->setFocus();
        EXPECT_EQ(label->font().family(), second);
    });
}

struct LinkRow {
    const char* name;
    const char* box;
    const char* text;
    QList<RecordingServices::Link> launched;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LinkKeyTest : public VorlanAdvancedSetViewTest,
                    public ::testing::WithParamInterface<LinkRow> {};

TEST_P(LinkKeyTest, F3LaunchesTheLinkThroughTheOpener) {
    const LinkRow& row = GetParam();
    showAndDo([&row](QDialog& dialog) {
        auto* box = child<QLineEdit>(dialog, row.box);
        ASSERT_TRUE(box);
        box->setText(row.text);
        QTest::keyClick(box, Qt::Key_F3);
        QTest::keyClick(box, Qt::Key_F2); // any other key launches nothing
    });
    // Stops before the loop if the counts differ, so the index is valid in both lists. A link
    // launched by F2 would also show up here, as one too many.
    ASSERT_EQ(services.links.size(), row.launched.size());
    for (int i = 0; i < row.launched.size(); ++i) {
        EXPECT_EQ(services.links[i].mail, row.launched[i].mail);
        EXPECT_EQ(services.links[i].destination, row.launched[i].destination);
        EXPECT_EQ(services.links[i].startNew, row.launched[i].startNew);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkKeyTest,
    ::testing::Values(
        LinkRow{"Website", "txtLink_0", " www.example.com ", {{false, "www.example.com", true}}},
        LinkRow{"Email", "txtLink_1", "sales@example.com", {{true, "sales@example.com", false}}},
        LinkRow{"Empty", "txtLink_0", "   ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanAdvancedSetViewTest, LogoButtonAsksTheControlForAPicture) {
    const QString logo = store.path() + "/logo.png";
    // Writes a real 8 by 8 image, so that the path the fake control answers with names a picture
    // that can be loaded.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(logo));
    control->fileAnswer = logo;
    showAndDo([&logo](QDialog& dialog) {
        child<QPushButton>(dialog, "cmdLogo_0")->click();
        EXPECT_EQ(child<QLabel>(dialog, "lblLogo_0")->text(), logo);
        // The two buttons are indexed alike, so this makes sure that picking a logo leaves the
        // signature's label alone.
        EXPECT_EQ(child<QLabel>(dialog, "lblLogo_1")->text(), "");
    });
    ASSERT_EQ(control->fileCalls.size(), 1);
    EXPECT_EQ(control->fileCalls[0][0],
              QVariant("Select a Jpeg or Gif or Png image to use as Logo in Report"));
    EXPECT_TRUE(QDir(store.path() + "/app/Pictures").exists());
}

struct DismissRow {
    const char* name;
    std::function<void(QDialog&)> dismiss;
};

class DismissTest : public VorlanAdvancedSetViewTest,
                    public ::testing::WithParamInterface<DismissRow> {};

TEST_P(DismissTest, CancelKeepsTheEntriesAndTheSettingsRecord) {
    // Starts from true so that the false expected afterwards proves that dismissing the dialog
    // clears the flag, and is not just the default.
    session().settings.AdvSettings = true;
    showAndDo([](QDialog& dialog) {
        child<QLineEdit>(dialog, "txtHeaderFooter_0")->setText("Draft");
        GetParam().dismiss(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(session().settings.AdvSettings);
    EXPECT_EQ(session().settings.HeaderText, "");
    // The typed text stays in the form although it never reached the record: editing updates the
    // form at once, while the record's header is still empty.
    EXPECT_EQ(form().txtHeaderFooter[0], "Draft");
    EXPECT_FALSE(form().Visible);
}

// The button, the Escape key and closing the window must all end the same way, so each is run
// through the same test.
INSTANTIATE_TEST_SUITE_P(
    Rows, DismissTest,
    ::testing::Values(DismissRow{"CancelButton",
                                 [](QDialog& d) {
                                     child<QPushButton>(d, "CancelButton")->click();
                                 }},
                      DismissRow{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                      DismissRow{"WindowClose", [](QDialog& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
