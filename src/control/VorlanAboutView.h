// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

namespace CorvaneVorlan {

class VorlanAbout;

// The product information box's window: shows a VorlanAbout; the link labels and OK go to it.
class VorlanAboutView : public QDialog {
    Q_OBJECT
public:
    explicit VorlanAboutView(VorlanAbout& form, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VorlanAbout& form_;
};

} // namespace CorvaneVorlan
