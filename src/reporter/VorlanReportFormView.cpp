// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanReportFormView.h"

#include "reportengine/TableColor.h"
#include "reporter/CheckedListView.h"
#include "reporter/PictureCellDelegate.h"
#include "reporter/ReportFormState.h"
#include "reporter/VorlanReportForm.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// One caption over both lists: its second half names the output list, so the available list
// and the send buttons together take the width of the first half.
QString fieldsCaptionStart() {
    // The padding stands outside the translated text, so a translation changes the width of this
    // half. buildFieldsFrame measures this very string, which keeps the list under it in step in
    // any language.
    return u' ' + VorlanReportFormView::tr("Available fields") + QString(59, u' ');
}
QString fieldsCaption() {
    return fieldsCaptionStart() + VorlanReportFormView::tr("Fields to output in report");
}
// The status line's headings; the figures stand under the first three.
QStringList statusHeadings() {
    // The spaces and bars inside these texts are part of the layout. buildStatusFrame joins the
    // five texts without a separator into one label and measures the first three one by one for
    // the column widths, so a change of a text here moves its figure along.
    return {VorlanReportFormView::tr("Total_Pages  |"),
            VorlanReportFormView::tr("   Elapsed_Seconds  |"),
            VorlanReportFormView::tr("  Current_Page_Generated  |"),
            VorlanReportFormView::tr("  Delete_on_Cancel |"), VorlanReportFormView::tr(" Cancel")};
}

// The button is made without a parent; it gets one when the layout holding it is set on its frame.
// The object name must equal the control's name, because findChild and outside callers look the
// control up by it.
QPushButton* button(const QString& name, const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

QCheckBox* checkBox(const QString& name, const QString& text, const QString& tip = {}) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setToolTip(tip);
    return box;
}

QLabel* label(const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

// The form keeps its check values as ints, and anything but 0 shows as checked. With the box's
// signals blocked, its toggled handler doesn't run, so showing a value doesn't write it back into
// the form as 0 or 1.
void setChecked(QCheckBox* box, int value) {
    const QSignalBlocker quiet(box);
    box->setChecked(value != 0);
}

// The comparison matters while the user types: QLineEdit::setText also drops the selection and the
// undo history. When the text does differ, the blocked signal keeps the textChanged handler from
// storing it in the form again.
void setText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return; // keeps the cursor where the user left it
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

} // namespace

// The order of the steps counts. The builders create the controls behind the raw pointer members,
// the layouts then bring them into the dialog, and only after that can they be connected, looked
// up by name and put in tab order. If the form isn't loaded yet, showForm leaves the controls as
// they were built.
VorlanReportFormView::VorlanReportFormView(VorlanReportForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("VorlanReportForm");
    setSizeGripEnabled(true);
    auto* top = new QHBoxLayout;
    // Stretch factors 3 and 2: of the width the two frames share, the lists get about three fifths
    // and the report options two fifths.
    top->addWidget(buildFieldsFrame(), 3);
    top->addWidget(buildReportFrame(), 2);
    buildGrid();
    auto* imgHide = label(u"imgHide"_s);
    imgHide->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildStatusFrame());
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addWidget(lblPage);
    layout->addWidget(lblRefusal);
    layout->addWidget(imgHide);
    // Enter is Generate; only a button already inside its dialog can be the default one.
    cmdGenerate->setDefault(true);
    // By now every control is inside the dialog. connectControls finds line edits with findChild,
    // and QWidget::setTabOrder needs both of its widgets in the same window, so neither call can
    // move above the layouts.
    connectControls();
    orderTabs();
    showForm();
    // The grid's model may have been filled before this view connected to its modelReset signal,
    // so the first fit is made by hand.
    fitGrid();
    const QSize hint = sizeHint();
    // At least 120 average characters wide and 42 text lines high, or the size hint where that is
    // larger. With a font 7 pixels wide and 16 high that is a minimum of 840 by 672.
    resize(qMax(hint.width(), fontMetrics().averageCharWidth() * 120),
           qMax(hint.height(), fontMetrics().height() * 42));
    lstAvailable->setFocus();
}

// The controls are children of the dialog and go with it. The form is held by reference and must
// outlive the view.
VorlanReportFormView::~VorlanReportFormView() = default;

// Builds the two lists, the buttons between and beside them, and the row of paging and command
// buttons. The list views are built directly over the form's CheckedList members, which is why
// showForm copies no list contents.
QGroupBox* VorlanReportFormView::buildFieldsFrame() {
    Frame1 = new QGroupBox(fieldsCaption());
    Frame1->setObjectName("Frame1");
    lstAvailable = new CheckedListView(form_.lstAvailable);
    lstAvailable->setObjectName("lstAvailable");
    lstAvailable->setToolTip(tr("Mark or select those for report, Shift + Alt toggles all"));
    lstOutput = new CheckedListView(form_.lstOutput);
    lstOutput->setObjectName("lstOutput");
    lstOutput->setToolTip(tr("You may rearrange fields order with above buttons or Shift + "
                             "UpArrow|DownArrow"));
    lstAvailable->setAccessibleName(tr("Available fields"));
    lstOutput->setAccessibleName(tr("Fields to output in report"));
    // The lists have no label of their own (one caption names both): Alt+B and Alt+U reach them.
    const std::pair<CheckedListView*, QKeySequence> listKeys[] = {
        {lstAvailable, QKeySequence(Qt::ALT | Qt::Key_B)},
        {lstOutput, QKeySequence(Qt::ALT | Qt::Key_U)}};
    for (const auto& [view, keys] : listKeys) {
        CheckedListView* list = view; // a lambda captures a variable, not a binding
        // The shortcut belongs to the dialog, so it works from any control in it. B and U are
        // letters that no caption marks with an ampersand; a second use of one would make the key
        // ambiguous, and Qt would then not emit activated.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, list,
                [list] { list->setFocus(Qt::ShortcutFocusReason); });
        list->setAccessibleDescription(tr("%1 focuses the list").arg(keys.toString()));
    }
    // The position in the array is the Index the form's handler receives: 0 sends to the output
    // list, 1 removes from it.
    cmdDirection = {button(u"cmdDirection_0"_s, u"-->>"_s, tr("send to output list")),
                    button(u"cmdDirection_1"_s, u"<<--"_s, tr("remove from output list"))};
    // Here too the position is the handler's Index: 0 moves up, 1 moves down.
    cmdMoveUpDown = {
        button(u"cmdMoveUpDown_0"_s, u"/\\"_s, tr("Move selected item up in output list")),
        button(u"cmdMoveUpDown_1"_s, u"\\/"_s, tr("Move selected item down in output list"))};
    // The arrows are pictures of what the buttons do: a screen reader says it in words.
    cmdDirection[0]->setAccessibleName(tr("Send to output list"));
    cmdDirection[1]->setAccessibleName(tr("Remove from output list"));
    cmdMoveUpDown[0]->setAccessibleName(tr("Move up in output list"));
    cmdMoveUpDown[1]->setAccessibleName(tr("Move down in output list"));
    const QString pageTip = tr("page of records");
    // The order must stay that of VorlanReportForm::PageButton (First, Previous, Next, Last):
    // connectControls passes the position to cmdPage_Click, and showForm uses it to read
    // cmdPageEnabled.
    cmdPage = {button(u"cmdPage_0"_s, tr("&First"), pageTip),
               button(u"cmdPage_1"_s, tr("Pre&vious"), pageTip),
               button(u"cmdPage_2"_s, tr("&Next"), pageTip),
               button(u"cmdPage_3"_s, tr("&Last"), pageTip)};
    cmdAdvanced = button(u"cmdAdvanced"_s, tr("&Advanced"), tr("set more preferences"));
    cmdGenerate = button(u"cmdGenerate"_s, tr("&Generate"));
    cmdClose = button(u"cmdClose"_s, tr("&Close"));

    auto* send = new QVBoxLayout;
    // A stretch above and one below the pair keep the buttons at mid-height beside the lists.
    send->addStretch();
    send->addWidget(cmdDirection[0]);
    send->addWidget(cmdDirection[1]);
    send->addStretch();
    auto* move = new QVBoxLayout;
    move->addStretch();
    move->addWidget(cmdMoveUpDown[0]);
    move->addWidget(cmdMoveUpDown[1]);
    move->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(lstAvailable, 1);
    lists->addLayout(send);
    lists->addWidget(lstOutput, 1);
    lists->addLayout(move);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : cmdPage)
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdAdvanced);
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(Frame1);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // The second half of the caption over the output list: the available list and the send
    // buttons take the width of the first half.
    const int firstHalf = Frame1->fontMetrics().horizontalAdvance(fieldsCaptionStart());
    const int sendWidth =
        qMax(cmdDirection[0]->sizeHint().width(), cmdDirection[1]->sizeHint().width());
    // What remains of the first half after the send buttons and the gap on either side of them,
    // but no less than 80 pixels. For example, a half of 420 with buttons 60 wide and a spacing of
    // 6 gives 420 - 60 - 12 = 348.
    lstAvailable->setMinimumWidth(qMax(firstHalf - sendWidth - 2 * lists->spacing(), 80));
    // Equal minimum widths and equal stretch factors let both lists grow alike when the dialog is
    // widened.
    lstOutput->setMinimumWidth(lstAvailable->minimumWidth());
    return Frame1;
}

// Builds the report options. Nothing is connected here, so the values the controls take while they
// are being set up don't reach the form.
QGroupBox* VorlanReportFormView::buildReportFrame() {
    Frame2 = new QGroupBox(tr("Report"));
    Frame2->setObjectName("Frame2");
    txtTitle = new QLineEdit;
    txtTitle->setObjectName("txtTitle");
    chkInsert = checkBox(u"chkInsert"_s, tr("&Insert"), tr("check to insert date"));
    dtpInsert = new QDateEdit;
    dtpInsert->setObjectName("dtpInsert");
    dtpInsert->setCalendarPopup(true);
    dtpInsert->setAccessibleName(tr("Date to insert"));
    cboBGcolor = new QComboBox;
    cboBGcolor->setObjectName("cboBGcolor");
    cboBGcolor->setToolTip(tr("select table color"));
    // Adding items to an empty combo box selects the first one and emits currentIndexChanged. This
    // must therefore happen before connectControls, or the form's cboBGcolorIndex would be
    // overwritten with 0. The form stores the position in this list, so the order of the names
    // counts.
    cboBGcolor->addItems(TableColor::listNames());
    cboBGcolor->setAccessibleName(tr("Table color"));
    chkBrowser = checkBox(u"chkBrowser"_s, tr("Show in &Web Browser"));
    chkPrinter = checkBox(u"chkPrinter"_s, tr("Send to &Printer"));
    txtFileName = new QLineEdit;
    txtFileName->setObjectName("txtFileName");
    // The name is changed through the form and shown by showForm. Since the user can't type here,
    // connectControls has no handler that writes this text back.
    txtFileName->setReadOnly(true);
    txtFileName->setAccessibleName(tr("Report file name"));
    txtFileName->setToolTip(tr("Internet file will be generated in your Reports sub-folder"));
    // The field takes the button colour as its background, so it looks like the read-only field it
    // is.
    QPalette face = txtFileName->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtFileName->setPalette(face);
    cmdSaveAs =
        button(u"cmdSaveAs"_s, tr("&Save As"), tr("Append to an existing report only if you must"));

    auto* grid = new QGridLayout(Frame2);
    auto* title = label(u"Label1_1"_s, tr("&Title"));
    // The buddy is what makes the label's Alt key work: Alt+T moves the focus to the title box.
    // The same holds for the colour label and its combo box.
    title->setBuddy(txtTitle);
    txtTitle->setAccessibleName(tr("Title"));
    auto* color = label(u"Label1_2"_s, tr("C&olor"));
    color->setBuddy(cboBGcolor);
    grid->addWidget(title, 0, 0);
    grid->addWidget(txtTitle, 0, 1, 1, 2);
    grid->addWidget(chkInsert, 1, 0);
    grid->addWidget(dtpInsert, 1, 1, 1, 2);
    grid->addWidget(color, 2, 0);
    grid->addWidget(cboBGcolor, 2, 1, 1, 2);
    grid->addWidget(chkBrowser, 3, 0, 1, 3);
    grid->addWidget(chkPrinter, 4, 0, 1, 3);
    grid->addWidget(txtFileName, 5, 0, 1, 2);
    grid->addWidget(cmdSaveAs, 5, 2);
    grid->setColumnStretch(1, 1);
    // The empty row below the last control takes the spare height and keeps the options together
    // at the top.
    grid->setRowStretch(6, 1);
    return Frame2;
}

// Builds the panel shown during a run: one label with all the headings, the three figures below
// it, then the two check boxes.
QGroupBox* VorlanReportFormView::buildStatusFrame() {
    Frame3 = new QGroupBox;
    Frame3->setObjectName("Frame3");
    auto* heading = label(u"lblReportStatus"_s, statusHeadings().join(QString()));
    lblTotalPages = label(u"lblTotalPages"_s);
    lblElapsedSeconds = label(u"lblElapsedSeconds"_s);
    lblCurPage = label(u"lblCurPage"_s);
    chkDeleteOnCancel =
        checkBox(u"chkDeleteOnCancel"_s, tr("delete generated report pages on abort"));
    chkCancel = checkBox(u"chkCancel"_s, tr("abort reporting"));
    auto* grid = new QGridLayout(Frame3);
    // The headings are a single label, so a gap between the columns would push the second and
    // third figures away from their headings.
    grid->setHorizontalSpacing(0);
    grid->addWidget(heading, 0, 0, 1, 4);
    // Each figure stands under its heading: the columns are as wide as the headings' parts.
    const std::array<QLabel*, 3> figures = {lblTotalPages, lblElapsedSeconds, lblCurPage};
    for (int c = 0; c < int(figures.size()); ++c) {
        figures[c]->setAlignment(Qt::AlignCenter);
        grid->addWidget(figures[c], 1, c);
        // A minimum width equal to the heading's text makes the columns add up along the label.
        // With headings 80 and 120 pixels wide, the second figure is centred between 80 and 200.
        // The fourth column takes the rest, under the last two headings.
        grid->setColumnMinimumWidth(c,
                                    heading->fontMetrics().horizontalAdvance(statusHeadings()[c]));
    }
    grid->setColumnStretch(3, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkDeleteOnCancel);
    boxes->addSpacing(heading->fontMetrics().averageCharWidth() * 4);
    boxes->addWidget(chkCancel);
    boxes->addStretch();
    grid->addLayout(boxes, 2, 0, 1, 4);
    return Frame3;
}

// Builds the grid and the two labels below it; the constructor places them in the layout. The grid
// reads the form's PreviewGrid as its model, so page contents arrive through the model's signals
// and not through showForm.
void VorlanReportFormView::buildGrid() {
    MSHFlexGrid1 = new QTableView;
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setToolTip(tr("You may resize column headers to view well"));
    MSHFlexGrid1->setModel(&form_.MSHFlexGrid1);
    MSHFlexGrid1->setAccessibleName(tr("Records of the page"));
    // The grid is one Tab stop; the arrows move between its cells.
    MSHFlexGrid1->setTabKeyNavigation(false);
    // A view doesn't take ownership of its delegate, so the grid is given as the parent that
    // deletes it.
    MSHFlexGrid1->setItemDelegate(new PictureCellDelegate(MSHFlexGrid1));
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(false);
    MSHFlexGrid1->verticalHeader()->hide();
    // Rows as high as a line of text; rows with pictures grow to them.
    MSHFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    // Rows of plain one-line texts keep this height, because fitGrid leaves them alone. A font 16
    // pixels high gives rows of 22.
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(MSHFlexGrid1->fontMetrics().height() + 6);
    lblPage = label(u"lblPage"_s);
    // Why Generate did nothing: shown only then, under the page line.
    lblRefusal = label(u"lblRefusal"_s);
    lblRefusal->setWordWrap(true);
    lblRefusal->hide();
    // setModel has already connected the view's own reset, and slots run in the order they were
    // connected, so fitGrid measures the new contents.
    connect(&form_.MSHFlexGrid1, &QAbstractItemModel::modelReset, this,
            &VorlanReportFormView::fitGrid);
}

// Signals of the form refresh the view; signals of the controls call the form's handlers or store
// a value in its public members. Those assignments emit nothing themselves, so typing a title
// doesn't cause a refresh on each key.
void VorlanReportFormView::connectControls() {
    connect(&form_, &VorlanReportForm::changed, this, &VorlanReportFormView::showForm);
    connect(&form_, &VorlanReportForm::statusChanged, this, &VorlanReportFormView::showStatus);
    for (int i = 0; i < int(cmdPage.size()); ++i)
        connect(cmdPage[i], &QPushButton::clicked, this, [this, i] { form_.cmdPage_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdDirection[i], &QPushButton::clicked, this,
                [this, i] { form_.cmdDirection_Click(i); });
        connect(cmdMoveUpDown[i], &QPushButton::clicked, this,
                [this, i] { form_.cmdMoveUpDown_Click(i); });
    }
    lstAvailable->setKeyDown(
        [this](int key, int shift) { form_.lstAvailable_KeyDown(key, shift); });
    lstOutput->setKeyDown([this](int key, int shift) { form_.lstOutput_KeyDown(key, shift); });
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { form_.cmdAdvanced_Click(); });
    // Generate goes through the view's own method, unlike the other buttons, because the view has
    // to show the reason when the form refuses.
    connect(cmdGenerate, &QPushButton::clicked, this, &VorlanReportFormView::generate);
    connect(cmdClose, &QPushButton::clicked, this, [this] { form_.cmdClose_Click(); });
    connect(cmdSaveAs, &QPushButton::clicked, this, [this] { form_.cmdSaveAs_Click(); });
    connect(txtTitle, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtTitle = text; });
    // The bool is stored as 0 or 1 in the form's int member; the other check boxes do the same.
    connect(chkInsert, &QCheckBox::toggled, this, [this](bool on) { form_.chkInsert = on; });
    connect(dtpInsert, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { form_.dtpInsert = date; });
    connect(cboBGcolor, &QComboBox::currentIndexChanged, this,
            [this](int index) { form_.cboBGcolorIndex = index; });
    connect(chkBrowser, &QCheckBox::toggled, this, [this](bool on) { form_.chkBrowser = on; });
    connect(chkPrinter, &QCheckBox::toggled, this, [this](bool on) { form_.chkPrinter = on; });
    connect(chkCancel, &QCheckBox::toggled, this, [this](bool on) { form_.chkCancel = on; });
    connect(chkDeleteOnCancel, &QCheckBox::toggled, this,
            [this](bool on) { form_.chkDeleteOnCancel = on; });
    // The names are matched against object names, and one that belongs to no line edit is skipped.
    // The filter installed here is what brings the focus events to eventFilter.
    for (const QString& name : VorlanReportForm::SelectAllOnFocus)
        if (auto* edit = findChild<QLineEdit*>(name))
            edit->installEventFilter(this);
}

// Through the lists and their buttons, the paging and the command buttons, then the report
// options; the grid last.
void VorlanReportFormView::orderTabs() {
    const QList<QWidget*> order = {
        lstAvailable,     cmdDirection[0],   cmdDirection[1], lstOutput,   cmdMoveUpDown[0],
        cmdMoveUpDown[1], cmdPage[0],        cmdPage[1],      cmdPage[2],  cmdPage[3],
        cmdAdvanced,      cmdGenerate,       cmdClose,        txtTitle,    chkInsert,
        dtpInsert,        cboBGcolor,        chkBrowser,      chkPrinter,  txtFileName,
        cmdSaveAs,        chkDeleteOnCancel, chkCancel,       MSHFlexGrid1};
    // Links each control to the one before it in the list, so a control added to the dialog must
    // also be put in its place in that list.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The selection is made by a zero timer, after the current event is done: selected at once, the
// text would lose its selection to the mouse press that follows the focus change. The event is
// passed on, so the line edit still handles it.
bool VorlanReportFormView::eventFilter(QObject* watched, QEvent* event) {
    // txtTitle_GotFocus: the whole title is selected, also after the click that focused it.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// Copies the form's state into the controls, with their signals blocked so that nothing flows
// back. It runs once from the constructor and then at each `changed`.
void VorlanReportFormView::showForm() {
    if (!form_.isLoaded()) {
        // The form unloaded itself (Close): its window goes.
        if (isVisible())
            done(QDialog::Accepted);
        // An unloaded form has put its controls back to their state before loading, so those
        // values aren't copied into the window.
        return;
    }
    setWindowTitle(form_.Caption);
    for (int i = 0; i < int(cmdPage.size()); ++i)
        cmdPage[i]->setEnabled(form_.cmdPageEnabled[size_t(i)]);
    setText(txtTitle, form_.txtTitle);
    setChecked(chkInsert, form_.chkInsert);
    {
        const QSignalBlocker quiet(dtpInsert);
        // QDateEdit ignores an invalid date, so a null dtpInsert leaves the date shown as it is.
        dtpInsert->setDate(form_.dtpInsert);
    }
    {
        const QSignalBlocker quiet(cboBGcolor);
        // An index of -1 shows no colour as chosen.
        cboBGcolor->setCurrentIndex(form_.cboBGcolorIndex);
    }
    setChecked(chkBrowser, form_.chkBrowser);
    setChecked(chkPrinter, form_.chkPrinter);
    setText(txtFileName, form_.txtFileName);
    showStatus();
}

// The status panel: shown while a report is generated, with the figures of the last status
// report (empty before the first one) and the two boxes the generator reads at each report.
void VorlanReportFormView::showStatus() {
    Frame1->setVisible(form_.Frame1Visible);
    Frame2->setVisible(form_.Frame2Visible);
    Frame3->setVisible(form_.Frame3Visible);
    const VorlanReportForm::Status& s = form_.status();
    // A total of 0 means that no figures have come in yet, and all three labels stay empty. Once
    // there is a total, zeros are shown as figures: 12 pages, page 3 and 0 seconds give "12", "3"
    // and "0".
    const bool reported = s.TotalPage > 0;
    lblTotalPages->setText(reported ? QString::number(s.TotalPage) : QString());
    lblElapsedSeconds->setText(reported ? QString::number(s.ElapsedSeconds) : QString());
    lblCurPage->setText(reported ? QString::number(s.CurPage) : QString());
    setChecked(chkCancel, form_.chkCancel);
    setChecked(chkDeleteOnCancel, form_.chkDeleteOnCancel);
    lblPage->setText(form_.lblPage);
}

// Columns as wide as their headings and texts; with pictures, rows and columns as large as
// the pictures; rows of texts of several lines as high as the lines shown.
void VorlanReportFormView::fitGrid() {
    // Columns come first, because the height a wrapped text needs depends on the width of its
    // column. Widths the user has dragged are replaced here, at each reset of the model.
    MSHFlexGrid1->resizeColumnsToContents();
    if (form_.state().ContainPictureFilenameField || form_.MSHFlexGrid1.hasLineBreaks())
        MSHFlexGrid1->resizeRowsToContents();
}

// Runs the form's Generate and reads FocusRequest once it returns. An empty one ends the matter;
// otherwise it holds the object name of the control to correct, which picks the message and is
// then used to find the control. A message from an earlier try is hidden first.
void VorlanReportFormView::generate() {
    lblRefusal->hide();
    form_.cmdGenerate_Click();
    if (form_.FocusRequest.isEmpty())
        return;
    // The form refuses without a message; the reason shows under the grid, beside the focus
    // the refusal moves.
    const QString reason = form_.FocusRequest == QLatin1String("lstOutput")
                               ? tr("No report: choose at least one field to output.")
                               : tr("No report: give the report a file name (Save As).");
    lblRefusal->setText(reason);
    lblRefusal->show();
    // The alert makes a screen reader announce the label, so it is sent after the text is set and
    // the label is visible.
    QAccessibleEvent alert(lblRefusal, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (auto* target = findChild<QWidget*>(form_.FocusRequest))
        target->setFocus();
}

// Ignored while the status panel shows, which is how the view knows that a report is being
// generated.
void VorlanReportFormView::reject() {
    if (form_.Frame3Visible)
        return;
    form_.cmdClose_Click();
    // If unloading has already closed the window through showForm, the dialog is hidden and its
    // result stays Accepted. Otherwise it is closed here, with Rejected.
    if (isVisible())
        done(QDialog::Rejected);
}

// Refuses the event itself during a run, so the window stays open.
void VorlanReportFormView::closeEvent(QCloseEvent* event) {
    if (form_.Frame3Visible) {
        event->ignore();
        return;
    }
    // QDialog's handler calls reject() for a visible dialog, so the window's close button unloads
    // the form by the same path as Escape.
    QDialog::closeEvent(event);
}

} // namespace CorvaneVorlan
