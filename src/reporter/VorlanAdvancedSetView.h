// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace CorvaneVorlan {

class CheckedListView;
class VorlanAdvancedSet;

// The advanced settings dialog's face: shows a VorlanAdvancedSet and hands the user's actions
// to its handlers; all behaviour is the model's. Shown modally (over the report form) by the
// library's form presenter; it closes when the model hides the form (Apply, Cancel).
//
// Object names are the form's control names; members of an indexed group carry an underscore
// and their index (txtHeaderFooter_0 for txtHeaderFooter(0), lblHeaderFooter_0/_1,
// OptNotesPosition_0/_1, cmdLogo_0/_1, lblLogo_0/_1, lblLink_0/_1, txtLink_0/_1,
// OptPages_0/_1); the dialog itself is "VorlanAdvancedSet". Frame2 ("Report on") and Frame3
// ("Confirm settings") are group boxes. Escape and the window's close button are Cancel.
class VorlanAdvancedSetView : public QDialog {
    Q_OBJECT
public:
    explicit VorlanAdvancedSetView(VorlanAdvancedSet& form, QWidget* parent = nullptr);
    ~VorlanAdvancedSetView() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectControls();
    void orderTabs();
    void showForm();

    VorlanAdvancedSet& form_;
    QLabel* lblFontName;
    QComboBox* cboFontName;
    std::array<QLineEdit*, 2> txtHeaderFooter{};
    QCheckBox* chkNotes;
    std::array<QRadioButton*, 2> OptNotesPosition{};
    QPlainTextEdit* txtNotes;
    std::array<QPushButton*, 2> cmdLogo{};
    std::array<QLabel*, 2> lblLogo{};
    std::array<QLineEdit*, 2> txtLink{};
    QGroupBox* Frame2;
    std::array<QRadioButton*, 2> OptPages{};
    CheckedListView* lstFields;
    QGroupBox* Frame3;
    QCheckBox* chkSave;
    QPushButton* cmdApply;
    QPushButton* CancelButton;
};

} // namespace CorvaneVorlan
