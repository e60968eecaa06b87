// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/VorlanPropsView.h"

#include "control/VorlanProps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace CorvaneVorlan {

namespace {

QLineEdit* textBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

} // namespace

VorlanPropsView::VorlanPropsView(VorlanProps& page, QWidget* parent)
    : QWidget(parent), page_(page) {
    setObjectName("VorlanProps");
    cmbMaxRecsPerPage = new QComboBox;
    cmbMaxRecsPerPage->setObjectName("cmbMaxRecsPerPage");
    cmbMaxRecsPerPage->addItems(page.cmbMaxRecsPerPage);
    cmbMaxRecsPerPage->setAccessibleName(tr("MaxRecsPerPage"));
    txtDeveloperCompany = textBox("txtDeveloperCompany");
    chkEnabled = new QCheckBox(tr("Enabled"));
    chkEnabled->setObjectName("chkEnabled");
    chkDoTimer = new QCheckBox(tr("DoTimer"));
    chkDoTimer->setObjectName("chkDoTimer");
    txtInterval = textBox("txtInterval");
    txtTag = textBox("txtTag");
    for (QLineEdit* box : {txtDeveloperCompany, txtTag})
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 30);
    // Why the interval keeps the focus and OK does nothing: shown while the interval is negative.
    lblIntervalRefusal = new QLabel;
    lblIntervalRefusal->setObjectName("lblIntervalRefusal");
    lblIntervalRefusal->setWordWrap(true);
    lblIntervalRefusal->hide();
    lblCompany = new QLabel(page.lblCompany);
    lblCompany->setObjectName("lblCompany");
    lblCompany->setWordWrap(true);

    auto* checks = new QHBoxLayout;
    checks->addWidget(chkEnabled);
    checks->addWidget(chkDoTimer);
    checks->addStretch(1);
    auto* form = new QFormLayout(this);
    form->addRow(tr("MaxRecsPerPage:"), cmbMaxRecsPerPage);
    form->addRow(tr("Developer Company:"), txtDeveloperCompany);
    form->addRow(checks);
    form->addRow(tr("Interval:"), txtInterval);
    form->addRow(QString(), lblIntervalRefusal);
    form->addRow(tr("Tag:"), txtTag);
    form->addRow(lblCompany);

    connect(&page_, &VorlanProps::changed, this, &VorlanPropsView::showPage);
    connect(cmbMaxRecsPerPage, &QComboBox::currentIndexChanged, &page_, [this](int index) {
        if (!updating_)
            page_.cmbMaxRecsPerPage_Click(index);
    });
    connect(txtDeveloperCompany, &QLineEdit::textEdited, &page_,
            &VorlanProps::txtDeveloperCompany_Change);
    connect(txtInterval, &QLineEdit::textEdited, &page_, &VorlanProps::txtInterval_Change);
    connect(txtInterval, &QLineEdit::textEdited, this, &VorlanPropsView::showRefusal);
    connect(txtTag, &QLineEdit::textEdited, &page_, &VorlanProps::txtTag_Change);
    connect(chkEnabled, &QCheckBox::clicked, &page_,
            [this](bool on) { page_.chkEnabled_Click(on ? 1 : 0); });
    connect(chkDoTimer, &QCheckBox::clicked, &page_,
            [this](bool on) { page_.chkDoTimer_Click(on ? 1 : 0); });
    for (QWidget* w : {static_cast<QWidget*>(cmbMaxRecsPerPage), static_cast<QWidget*>(txtInterval),
                       static_cast<QWidget*>(txtTag), static_cast<QWidget*>(txtDeveloperCompany)})
        w->installEventFilter(this);
    showPage();
}

void VorlanPropsView::showPage() {
    const auto setText = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    updating_ = true;
    setText(txtDeveloperCompany, page_.txtDeveloperCompany);
    setText(txtInterval, page_.txtInterval);
    setText(txtTag, page_.txtTag);
    chkEnabled->setChecked(page_.chkEnabled == 1);
    chkDoTimer->setChecked(page_.chkDoTimer == 1);
    cmbMaxRecsPerPage->setCurrentIndex(page_.cmbMaxRecsPerPageIndex);
    updating_ = false;
    showRefusal();
}

void VorlanPropsView::showRefusal() {
    const QString reason = page_.refusal();
    lblIntervalRefusal->setText(reason);
    lblIntervalRefusal->setVisible(!reason.isEmpty());
    txtInterval->setAccessibleDescription(reason);
}

// A list's popup takes the focus for a moment without the list losing it.
bool VorlanPropsView::eventFilter(QObject* watched, QEvent* event) {
    // Each path returns false, so the watched widget still handles its own focus event.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
        return false;
    if (watched == cmbMaxRecsPerPage) {
        in ? page_.cmbMaxRecsPerPage_GotFocus() : page_.cmbMaxRecsPerPage_LostFocus();
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Selection waits for the event loop, because the mouse press that gave the focus is handled
    // after FocusIn and would clear it.
    if (in && box && VorlanProps::SelectAllOnFocus.contains(box->objectName()))
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // A negative interval keeps the focus while it moves within the page; leaving the page (to
    // the sheet's buttons) is no move the page can refuse.
    if (!in && watched == txtInterval && page_.txtInterval_Validate())
        QTimer::singleShot(0, txtInterval, [this] {
            // By now the focus has settled. It is null when no widget of the application has it,
            // and then nothing is pulled back.
            QWidget* now = QApplication::focusWidget();
            if (now && now != txtInterval && isAncestorOf(now))
                txtInterval->setFocus(Qt::OtherFocusReason);
        });
    return false;
}

} // namespace CorvaneVorlan
