// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/PropertySheetView.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "control/AccessibleRole.h"
#include "control/StandardColor.h"
#include "control/StandardColorView.h"
#include "control/VorlanProps.h"
#include "control/VorlanPropsView.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace CorvaneVorlan {

namespace {

// The captions of the library's property pages (StandardColor, VorlanProps), for lupdate.
[[maybe_unused]] const char* const PageCaptions[] = {
    QT_TRANSLATE_NOOP("CorvaneVorlan::PropertySheetView", "Color"),
    QT_TRANSLATE_NOOP("CorvaneVorlan::PropertySheetView", "CvVorlanProps")};

} // namespace

PropertySheetView::PropertySheetView(const QList<DispatchPtr>& controls, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("PropertySheet");
    setWindowTitle(tr("Property Pages"));
    tabs_ = new QTabWidget;
    tabs_->setObjectName("tabPages");
    // A pane of pages to a screen reader (Qt's default for the widget is an unnamed "filler");
    // its tab bar, which takes the focus for it, is the page tab list.
    setAccessibleRole(tabs_, QAccessible::Pane);
    tabs_->setAccessibleName(tr("Property pages"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Apply);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    cmdApply_ = buttons->button(QDialogButtonBox::Apply);
    cmdApply_->setObjectName("cmdApply");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const QString& name : CvVorlanTypeLib::propertyPages()) {
        if (name == QLatin1String(CvVorlanTypeLib::PropertyPageClass)) {
            auto page = std::make_unique<VorlanProps>();
            auto* view = new VorlanPropsView(*page);
            addPage(std::move(page), view);
        } else {
            auto page = std::make_unique<StandardColor>();
            auto* view = new StandardColorView(*page);
            addPage(std::move(page), view);
        }
    }
    for (const auto& page : pages_) {
        page->SelectedControls = controls;
        page->SelectionChanged();
        page->setChanged(false);
    }
    offerApply();

    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] {
        if (showRefusal())
            return;
        applyChanged();
        accept();
    });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &PropertySheetView::applyChanged);
}

// Without the explicit delete, the pages_ member would be destroyed before the QDialog base
// deletes its child widgets.
PropertySheetView::~PropertySheetView() {
    // The views listen to their pages: they go first.
    delete tabs_;
}

void PropertySheetView::addPage(std::unique_ptr<PropertyPage> page, QWidget* view) {
    // The library's pages are named in English (PropertyPage::Caption); the tab shows the
    // user's language.
    tabs_->addTab(view, tr(page->Caption.toUtf8().constData()));
    connect(page.get(), &PropertyPage::changedMarked, this, &PropertySheetView::offerApply);
    pages_.push_back(std::move(page));
}

// The first page that refuses its fields comes to the front (it shows why): true if one does.
bool PropertySheetView::showRefusal() {
    for (int i = 0; i < int(pages_.size()); ++i)
        if (!pages_[size_t(i)]->refusal().isEmpty()) {
            tabs_->setCurrentIndex(i);
            return true;
        }
    return false;
}

void PropertySheetView::applyChanged() {
    if (showRefusal())
        return;
    for (const auto& page : pages_)
        if (page->Changed())
            page->ApplyChanges();
    offerApply();
}

void PropertySheetView::offerApply() {
    bool anyChanged = false;
    for (const auto& page : pages_)
        anyChanged = anyChanged || page->Changed();
    cmdApply_->setEnabled(anyChanged);
}

int PropertySheetView::showModal(const DispatchPtr* controls, int count) {
    if (!controls || count < 1)
        return S_FALSE_;
    PropertySheetView sheet(QList<DispatchPtr>(controls, controls + count));
    sheet.exec();
    return S_OK_;
}

} // namespace CorvaneVorlan
