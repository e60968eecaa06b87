// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanAdvancedSetView.h"

#include "reporter/CheckedListView.h"
#include "reporter/KeyCodes.h"
#include "reporter/VorlanAdvancedSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// A text box gives its line breaks as LF; the notes hold them as a host's text does, CR LF,
// which is the break the report's text conversion knows.
QString notesTyped(const QPlainTextEdit& box) {
    // The box's own text has single LFs, so no CR is doubled: "a", LF, "b" becomes "a", CR, LF,
    // "b".
    return box.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// The reverse of notesTyped. It works on a copy, because replace changes the string it is called
// on.
QString notesShown(const QString& notes) {
    return QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The object name is more than a label: eventFilter works out a control's group from it. The
// widget comes back with its own type, so it can be created, named and stored in one expression.
template <typename W> W* named(W* widget, const QString& name, const QString& tip = {}) {
    widget->setObjectName(name);
    widget->setToolTip(tip);
    return widget;
}

QLabel* buddyLabel(const QString& name, const QString& text, QWidget* buddy,
                   const QString& tip = {}) {
    auto* l = named(new QLabel(text), name, tip);
    l->setBuddy(buddy);
    return l;
}

void setText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return; // keeps the cursor where the user left it
    // The text comes from the form, so textChanged must not write it back there.
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

void select(QRadioButton* option, bool on) {
    const QSignalBlocker quiet(option);
    option->setChecked(on);
}

// The group a control belongs to: "txtLink" for txtLink_1.
QString groupName(const QObject* control) {
    // A name without an underscore, such as "txtNotes", comes back whole.
    return control->objectName().section(u'_', 0, 0);
}

} // namespace

// build comes first, as every later step uses its widgets. The dialog is filled only if the form
// is already Visible, which ShowModal sees to before it calls the presenter; otherwise showForm
// returns at once and the controls stay blank.
VorlanAdvancedSetView::VorlanAdvancedSetView(VorlanAdvancedSet& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("VorlanAdvancedSet");
    setWindowTitle(tr("Advanced settings for report customization"));
    build();
    // Enter is Apply (only a button already inside its dialog can be the default one); the
    // picture buttons open a file dialog, never on Enter.
    cmdApply->setDefault(true);
    for (QPushButton* b : cmdLogo)
        b->setAutoDefault(false);
    connectControls();
    orderTabs();
    showForm();
    cboFontName->setFocus();
}

VorlanAdvancedSetView::~VorlanAdvancedSetView() = default;

// The widgets are created without a parent. The layouts at the end give them to the dialog or to a
// group box, which then owns them, so a new widget has to be put into a layout as well.
void VorlanAdvancedSetView::build() {
    cboFontName = named(new QComboBox, u"cboFontName"_s, tr("select a font"));
    lblFontName = buddyLabel(u"lblFontName"_s, tr("Font"), cboFontName);
    cboFontName->setAccessibleName(tr("Font"));
    for (int i = 0; i < 2; ++i) {
        txtHeaderFooter[i] = named(new QLineEdit, QStringLiteral("txtHeaderFooter_%1").arg(i));
        txtLink[i] = named(new QLineEdit, QStringLiteral("txtLink_%1").arg(i));
        lblLogo[i] = named(new QLabel, QStringLiteral("lblLogo_%1").arg(i));
        // A long path is cut at the label's end rather than widening the dialog.
        lblLogo[i]->setFrameShape(QFrame::StyledPanel);
        // With the Ignored policy the text's width has no say in the layout; the minimum of 24
        // average characters below keeps the label from shrinking to nothing.
        lblLogo[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lblLogo[i]->setMinimumWidth(lblLogo[i]->fontMetrics().averageCharWidth() * 24);
    }
    chkNotes = named(new QCheckBox(tr("Include Notes")), u"chkNotes"_s);
    OptNotesPosition = {named(new QRadioButton(tr("On &Top")), u"OptNotesPosition_0"_s),
                        named(new QRadioButton(tr("At &Buttom")), u"OptNotesPosition_1"_s)};
    txtNotes =
        named(new QPlainTextEdit, u"txtNotes"_s,
              tr("Notes to include in report on top of first page or at bottom of last page"));
    // Tab would otherwise type a tab into the notes, and the keyboard could not move on along the
    // order set in orderTabs.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setAccessibleName(tr("Notes"));
    // A text box of several lines shows its focus by a frame in the highlight colour, not by
    // the caret alone.
    txtNotes->setStyleSheet(QStringLiteral(
        "QPlainTextEdit:focus { border: 2px solid palette(highlight); border-radius: 2px; }"));
    cmdLogo = {named(new QPushButton(tr("&Logo")), u"cmdLogo_0"_s,
                     tr("image file like company logo for first page")),
               named(new QPushButton(tr("&Signature")), u"cmdLogo_1"_s,
                     tr("image file for your signature or photograph"))};
    Frame2 = named(new QGroupBox(tr("Report on")), u"Frame2"_s);
    OptPages = {named(new QRadioButton(tr("&All Pages")), u"OptPages_0"_s),
                named(new QRadioButton(tr("&Current Page")), u"OptPages_1"_s)};
    // Works on the form's own list of fields; connectControls and showForm do nothing for it.
    lstFields = named(new CheckedListView(form_.lstFields), u"lstFields"_s);
    lstFields->setAccessibleName(tr("Fields to sum"));
    lblLogo[0]->setAccessibleName(tr("Logo picture file"));
    lblLogo[1]->setAccessibleName(tr("Signature picture file"));
    Frame3 = named(new QGroupBox(tr("Confirm settings")), u"Frame3"_s);
    chkSave = named(new QCheckBox(tr("Save settings")), u"chkSave"_s);
    cmdApply = named(new QPushButton(tr("Apply")), u"cmdApply"_s);
    CancelButton = named(new QPushButton(tr("Cancel")), u"CancelButton"_s);

    // Option buttons of one group exclude each other; the two groups are independent.
    for (const auto& group : {OptNotesPosition, OptPages}) {
        // The dialog is the parent of the group object and deletes it; the group does not own its
        // buttons.
        auto* exclusive = new QButtonGroup(this);
        exclusive->addButton(group[0]);
        exclusive->addButton(group[1]);
    }

    auto* left = new QGridLayout;
    // The last widget added to a row moves the counter on, so the ones before it in the same row
    // use it unchanged.
    int row = 0;
    left->addWidget(lblFontName, row, 0);
    left->addWidget(cboFontName, row++, 1, 1, 3);
    left->addWidget(buddyLabel(u"lblHeaderFooter_0"_s, tr("Header"), txtHeaderFooter[0]), row, 0);
    left->addWidget(txtHeaderFooter[0], row++, 1, 1, 3);
    left->addWidget(buddyLabel(u"lblHeaderFooter_1"_s, tr("Footer"), txtHeaderFooter[1]), row, 0);
    left->addWidget(txtHeaderFooter[1], row++, 1, 1, 3);
    left->addWidget(chkNotes, row, 0, 1, 2);
    left->addWidget(OptNotesPosition[0], row, 2);
    left->addWidget(OptNotesPosition[1], row++, 3);
    left->addWidget(txtNotes, row++, 0, 1, 4);
    for (int i = 0; i < 2; ++i) {
        left->addWidget(cmdLogo[i], row, 0);
        left->addWidget(lblLogo[i], row++, 1, 1, 3);
    }
    left->addWidget(buddyLabel(u"lblLink_0"_s, tr("Website"), txtLink[0], tr("press F3 to launch")),
                    row, 0);
    left->addWidget(txtLink[0], row++, 1, 1, 3);
    left->addWidget(buddyLabel(u"lblLink_1"_s, tr("E-mail"), txtLink[1], tr("press F3 to launch")),
                    row, 0);
    left->addWidget(txtLink[1], row++, 1, 1, 3);
    left->setColumnStretch(1, 1);
    // Room for a header line of some length before it scrolls.
    left->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 36);
    // Row 4 is the notes box: font, header, footer and the notes options take rows 0 to 3. It gets
    // the spare height, and a row added above it changes this number.
    left->setRowStretch(4, 1);

    auto* pages = new QHBoxLayout(Frame2);
    pages->addWidget(OptPages[0]);
    pages->addWidget(OptPages[1]);
    pages->addStretch();
    auto* confirm = new QHBoxLayout(Frame3);
    confirm->addWidget(chkSave);
    confirm->addStretch();
    confirm->addWidget(cmdApply);
    confirm->addWidget(CancelButton);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    auto* mark = named(new QLabel(tr("Mark the Fields to Sum in report")), u"lblMark"_s);
    mark->setBuddy(lstFields);
    right->addWidget(mark);
    right->addWidget(lstFields, 1);
    right->addWidget(Frame3);

    auto* layout = new QHBoxLayout(this);
    // Spare width is shared three parts to the left column and two to the right.
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
}

// Data goes both ways. The form's `changed` redraws all controls through showForm, while the
// handlers here write a user's input straight into the form's members. Those writes do not emit
// `changed`, so typing does not set off a redraw.
void VorlanAdvancedSetView::connectControls() {
    connect(&form_, &VorlanAdvancedSet::changed, this, &VorlanAdvancedSetView::showForm);
    connect(cboFontName, &QComboBox::currentIndexChanged, this,
            [this](int index) { form_.cboFontNameIndex = index; });
    for (int i = 0; i < 2; ++i) {
        connect(txtHeaderFooter[i], &QLineEdit::textChanged, this,
                [this, i](const QString& text) { form_.txtHeaderFooter[size_t(i)] = text; });
        connect(txtLink[i], &QLineEdit::textChanged, this,
                [this, i](const QString& text) { form_.txtLink[size_t(i)] = text; });
        connect(cmdLogo[i], &QPushButton::clicked, this, [this, i] { form_.cmdLogo_Click(i); });
        // When the choice moves, the button going off reports too, with false. Only the one going
        // on says which option is selected.
        connect(OptNotesPosition[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                form_.OptNotesPosition = i;
        });
        connect(OptPages[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                form_.OptPages = i;
        });
        txtLink[i]->installEventFilter(this);
        txtHeaderFooter[i]->installEventFilter(this);
    }
    // A click stores 1 or 0. A form value of 2 is shown as ticked and stays 2 until the user
    // toggles the box, since showForm sets it with signals blocked.
    connect(chkNotes, &QCheckBox::toggled, this, [this](bool on) { form_.chkNotes = on; });
    connect(txtNotes, &QPlainTextEdit::textChanged, this,
            [this] { form_.txtNotes = notesTyped(*txtNotes); });
    connect(chkSave, &QCheckBox::toggled, this, [this](bool on) { form_.chkSave = on; });
    connect(cmdApply, &QPushButton::clicked, this, [this] { form_.cmdApply_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { form_.CancelButton_Click(); });
    cboFontName->installEventFilter(this);
    txtNotes->installEventFilter(this);
}

void VorlanAdvancedSetView::orderTabs() {
    // The chain is linked pair by pair, so a new control is added at its place in this list. The
    // widgets must already be in the dialog, as a tab order holds only within one window.
    const QList<QWidget*> order = {cboFontName, txtHeaderFooter[0],  txtHeaderFooter[1],
                                   chkNotes,    OptNotesPosition[0], OptNotesPosition[1],
                                   txtNotes,    cmdLogo[0],          cmdLogo[1],
                                   txtLink[0],  txtLink[1],          OptPages[0],
                                   OptPages[1], lstFields,           chkSave,
                                   cmdApply,    CancelButton};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool VorlanAdvancedSetView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // The boxes' whole text is selected, also after the click that focused them.
        if (VorlanAdvancedSet::SelectAllOnFocus.contains(groupName(watched))) {
            // The zero timer runs once the current event is dealt with, so the click that gave the
            // focus cannot clear the selection again. The box is the timer's context object: if it
            // is destroyed first, the call is dropped.
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            else if (auto* notes = qobject_cast<QPlainTextEdit*>(watched))
                QTimer::singleShot(0, notes, &QPlainTextEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        // The font box's own list opening is not the box losing the focus.
        if (watched == cboFontName &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            form_.cboFontName_LostFocus();
        break;
    case QEvent::KeyPress:
        for (int i = 0; i < 2; ++i) {
            if (watched != txtLink[i])
                continue;
            const auto* key = static_cast<QKeyEvent*>(event);
            // The form compares with its own F3Key, 114, and not with Qt's key numbers, so key and
            // modifiers are translated before they are handed over.
            form_.txtLink_KeyDown(i, KeyCodes::keyCode(key->key()),
                                  KeyCodes::shiftState(key->modifiers(), key->key()));
        }
        break;
    default:
        break;
    }
    // The filter only looks on: no case returns early, so the watched control still gets its focus
    // and key events.
    return QDialog::eventFilter(watched, event);
}

void VorlanAdvancedSetView::showForm() {
    // The dialog's result is Accepted for Cancel as well; what tells the two apart is the form's
    // AdvSettings. The visibility test keeps a dialog that is not shown, or already closed, from
    // being finished again.
    if (!form_.Visible) {
        // Apply or Cancel hid the form.
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    {
        // Clearing and refilling the box moves its current index. Unblocked, those signals would
        // overwrite the form's chosen index before it is read below.
        const QSignalBlocker quiet(cboFontName);
        // The list is refilled only when the counts differ, so an ordinary change just sets the
        // index.
        if (cboFontName->count() != form_.cboFontName.size()) {
            cboFontName->clear();
            cboFontName->addItems(form_.cboFontName);
        }
        cboFontName->setCurrentIndex(form_.cboFontNameIndex);
    }
    // Works on a copy of the label's font, so only the family changes and the size stays.
    QFont font = lblFontName->font();
    font.setFamily(form_.lblFontNameFont);
    lblFontName->setFont(font);
    for (size_t i = 0; i < 2; ++i) {
        setText(txtHeaderFooter[i], form_.txtHeaderFooter[i]);
        setText(txtLink[i], form_.txtLink[i]);
        lblLogo[i]->setText(form_.lblLogo[i]);
        // The accessible name given in build stands in for the label's text, so a screen reader
        // learns the chosen file from this description.
        lblLogo[i]->setAccessibleDescription(form_.lblLogo[i]);
    }
    {
        const QSignalBlocker quiet(chkNotes);
        chkNotes->setChecked(form_.chkNotes != 0);
    }
    // One of the two calls turns its button on, and the group then turns the other off. That one's
    // signal is not blocked, but its handler ignores a button going off.
    select(OptNotesPosition[0], form_.OptNotesPosition == 0);
    select(OptNotesPosition[1], form_.OptNotesPosition != 0);
    // Compared with line breaks as the form holds them. Setting an equal text again would throw
    // the cursor to the start and drop the undo history while the user is typing.
    if (notesTyped(*txtNotes) != form_.txtNotes) {
        const QSignalBlocker quiet(txtNotes);
        txtNotes->setPlainText(notesShown(form_.txtNotes));
    }
    select(OptPages[0], form_.OptPages == 0);
    select(OptPages[1], form_.OptPages != 0);
    const QSignalBlocker quiet(chkSave);
    chkSave->setChecked(form_.chkSave != 0);
}

// Escape and the window's close button arrive here and count as Cancel. Hiding the form emits
// `changed`, on which showForm already finishes the dialog; the test below closes it only if it is
// still showing.
void VorlanAdvancedSetView::reject() {
    form_.CancelButton_Click();
    if (isVisible())
        done(QDialog::Rejected);
}

} // namespace CorvaneVorlan
