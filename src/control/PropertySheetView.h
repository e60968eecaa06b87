// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"

#include <QDialog>
#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace CorvaneVorlan {

class PropertyPage;

// The property sheet a design host shows for the selected controls: the control's own page
// (VorlanProps) beside the standard colour page, with OK, Cancel and Apply. Apply is offered
// while a page is marked changed and writes the changed pages; OK writes them and closes.
class PropertySheetView : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheetView(const QList<DispatchPtr>& controls, QWidget* parent = nullptr);
    ~PropertySheetView() override;

    PropertyPage& page(int index) const { return *pages_.at(size_t(index)); }

    // DllShowPropertySheet: shows the sheet for `count` controls modally and returns once it has
    // been closed, as a design host asks when the developer opens a control's properties.
    // S_FALSE_ when there is no control to show.
    static int showModal(const DispatchPtr* controls, int count);

private:
    void addPage(std::unique_ptr<PropertyPage> page, QWidget* view);
    void applyChanged();
    bool showRefusal();
    void offerApply();

    std::vector<std::unique_ptr<PropertyPage>> pages_;
    QTabWidget* tabs_;
    QPushButton* cmdApply_;
};

} // namespace CorvaneVorlan
