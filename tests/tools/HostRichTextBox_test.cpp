// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The host's rich text box: what the file dialog embeds survives saving and loading, and an
// embedded file opens when clicked.
#include "hostkit/HostOleObjects.h"
#include "hostkit/HostRichTextBox.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

// Drives the rich text box in this process through the names a script would use, and reads the Qt
// editor behind it to see the result. The first test embeds files in one box, saves it, loads the
// saved file into a second box and clicks the embedded name there, so what it checks has passed
// through the saved HTML. The second edits through SelStart and SelText, where each step builds on
// the text and caret that the step before left.
TEST(HostRichTextBox, EmbeddedFilesSurviveSavingAndLoadingAndOpenOnAClick) {
    QTemporaryDir dir;
    QImage wide(1200, 300, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(dir.filePath("wide.png")));
    QFile notes(dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();

    HostRichTextBox box("RichTextBox1");
    box.put("Text", "Before ");
    auto* editor = static_cast<QTextEdit*>(box.widget());
    // The caret goes to the end so that the embedded files land after "Before ", which the loaded
    // text must still start with.
    editor->moveCursor(QTextCursor::End);
    const DispatchPtr objects = Variant::toObject(box.get("OLEObjects"));
    objects->call("Add", {Variant::missing(), "pic", dir.filePath("wide.png")});
    objects->call("Add", {Variant::missing(), Variant::missing(), dir.filePath("notes.txt")});
    EXPECT_EQ(objects->get("Count"), QVariant(2));
    // The object was added under the key "pic" and is asked for as "PIC": the look-up ignores
    // case.
    EXPECT_EQ(Variant::toObject(objects->call("Item", {"PIC"}))->get("Class"), QVariant("Picture"));
    EXPECT_THROW(objects->call("Add", {Variant::missing(), Variant::missing(), dir.path()}),
                 std::exception);

    box.call("SaveFile", {dir.filePath("saved.htm")});
    box.call("SaveFile", {dir.filePath("saved.txt"), HostRichTextBox::rtfText});
    HostRichTextBox again("RichTextBox2");
    again.call("LoadFile", {dir.filePath("saved.htm")});
    const QString html = static_cast<QTextEdit*>(again.widget())->toHtml();
    EXPECT_TRUE(html.contains("wide.png")) << html.toStdString();
    EXPECT_TRUE(html.contains("width=\"480\"")) << "a wide picture is shown narrower";
    EXPECT_TRUE(again.Text().startsWith("Before "));
    EXPECT_TRUE(again.Text().contains("notes.txt"));
    QFile plain(dir.filePath("saved.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_FALSE(plain.readAll().contains("<"));

    QString opened;
    again.openItem = [&opened](const QString& file) { opened = file; };
    again.widget()->resize(480, 320);
    again.widget()->show();
    auto* shown = static_cast<QTextEdit*>(again.widget());
    QTextCursor link = shown->document()->find("notes.txt");
    ASSERT_FALSE(link.isNull());
    // Setting the position drops the selection and leaves the caret two characters into the name,
    // so the centre of its rectangle lies on the link. cursorRect counts in viewport coordinates,
    // which is why the click goes to the viewport.
    link.setPosition(link.selectionStart() + 2);
    const QPoint at = shown->cursorRect(link).center();
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, dir.filePath("notes.txt"));
}

// A locked box takes lines as the message log adds them: the caret to the end, a CR LF and the
// text as the selection's replacement; the state it had comes back.
TEST(HostRichTextBox, EditsAtTheCaretAsATextBoxDoes) {
    QWidget form;
    HostRichTextBox box("RichTextBox1");
    box.widget()->setParent(&form);
    box.put("Text", "first line");
    box.put("Locked", true);
    EXPECT_EQ(box.get("Locked"), QVariant(true));
    // The form is never shown, so Visible reports the box's own setting and not whether it is on
    // the screen.
    EXPECT_EQ(box.get("Visible"), QVariant(true));
    box.put("Locked", false);
    box.put("SelStart", 999);
    // "first line" has 10 characters, so 999 is cut back to 10, the end of the text.
    EXPECT_EQ(box.get("SelStart"), QVariant(10));
    box.put("SelText", "\r\nsecond line");
    // The CR LF counts as one line break in Text.
    EXPECT_EQ(box.Text(), "first line\nsecond line");
    box.put("SelStart", 0);
    box.put("SelText", ">");
    EXPECT_EQ(box.Text(), ">first line\nsecond line");
    box.put("Enabled", false);
    EXPECT_EQ(box.get("Enabled"), QVariant(false));
    box.put("Visible", false);
    EXPECT_EQ(box.get("Visible"), QVariant(false));
}
