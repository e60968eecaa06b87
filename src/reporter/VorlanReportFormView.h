// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace CorvaneVorlan {

class CheckedList;
class CheckedListView;
class VorlanReportForm;

// The report form's face: shows a VorlanReportForm and hands the user's actions to its
// handlers; all behaviour is the model's. Shown modally by the library's form presenter.
//
// Object names are the form's control names, so tests and cvhost find them: members of an
// indexed group are named with an underscore and their index (cmdPage_0 to cmdPage_3 for
// cmdPage(0) to cmdPage(3), cmdDirection_0/_1, cmdMoveUpDown_0/_1, Label1_1/_2); the dialog
// itself is "VorlanReportForm". The frames are group boxes Frame1 (the lists and every
// command button), Frame2 (the report options) and Frame3 (the status panel, shown only while
// a report is generated); the grid MSHFlexGrid1 and the page label lblPage stay visible
// throughout. imgHide exists, hidden, for scripts that look for every control.
class VorlanReportFormView : public QDialog {
    Q_OBJECT
public:
    explicit VorlanReportFormView(VorlanReportForm& form, QWidget* parent = nullptr);
    ~VorlanReportFormView() override;

    // Escape and the window's close button close the form, except while a report is being
    // generated (Close is out of reach then, as the frame holding it is hidden).
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* buildFieldsFrame();
    QGroupBox* buildReportFrame();
    QGroupBox* buildStatusFrame();
    void buildGrid();
    void connectControls();
    void orderTabs();
    void showForm();
    void showStatus();
    void fitGrid();
    void generate();

    VorlanReportForm& form_;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    CheckedListView* lstAvailable;
    CheckedListView* lstOutput;
    std::array<QPushButton*, 2> cmdDirection{};
    std::array<QPushButton*, 2> cmdMoveUpDown{};
    std::array<QPushButton*, 4> cmdPage{};
    QPushButton* cmdAdvanced;
    QPushButton* cmdGenerate;
    QPushButton* cmdClose;
    QLineEdit* txtTitle;
    QCheckBox* chkInsert;
    QDateEdit* dtpInsert;
    QComboBox* cboBGcolor;
    QCheckBox* chkBrowser;
    QCheckBox* chkPrinter;
    QLineEdit* txtFileName;
    QPushButton* cmdSaveAs;
    QLabel* lblTotalPages;
    QLabel* lblElapsedSeconds;
    QLabel* lblCurPage;
    QCheckBox* chkDeleteOnCancel;
    QCheckBox* chkCancel;
    QTableView* MSHFlexGrid1;
    QLabel* lblRefusal;
    QLabel* lblPage;
};

} // namespace CorvaneVorlan
