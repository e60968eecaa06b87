// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace CorvaneVorlan {

class VorlanProps;

// The control's property page as a widget: shows a VorlanProps and forwards the edits and the
// focus events its rules need.
class VorlanPropsView : public QWidget {
    Q_OBJECT
public:
    explicit VorlanPropsView(VorlanProps& page, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage();
    void showRefusal();

    VorlanProps& page_;
    QComboBox* cmbMaxRecsPerPage;
    QLineEdit* txtDeveloperCompany;
    QCheckBox* chkEnabled;
    QCheckBox* chkDoTimer;
    QLineEdit* txtInterval;
    QLineEdit* txtTag;
    QLabel* lblCompany;
    QLabel* lblIntervalRefusal;
    bool updating_ = false;
};

} // namespace CorvaneVorlan
