// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A form made in Qt Designer with the CvVorlan control on it (designer_form.ui), compiled by
// uic: what was set in Designer's property editor is in the control when the form is set up.
// Prints the control's properties; the exit status says whether they are the form's.
#include "ui_designer_form.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget form;
    Ui::OrdersForm ui;
    ui.setupUi(&form);

    CvVorlan* vorlan = ui.CvVorlan1;
    QTextStream(stdout) << "Interval " << vorlan->Interval() << ", MaxRecsPerPage "
                        << vorlan->MaxRecsPerPage() << ", DeveloperCompany "
                        << vorlan->DeveloperCompany() << "\n";
    const bool fromForm = vorlan->Interval() == 20 &&
                          vorlan->MaxRecsPerPage() == CvVorlan::Cv_HundredRecs &&
                          vorlan->DeveloperCompany() == "ACME LTD";
    return fromForm ? 0 : 1;
}
