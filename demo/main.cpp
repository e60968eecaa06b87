// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// CvVorlanDemo: one form that hosts the CvVorlan control and tries each of its services on the
// sample database beside the program.
#include "DemoSettings.h"
#include "DemoWorkFolder.h"
#include "FrmDemoView.h"
#include "Registration.h"

#include "automation/AutomationError.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CvVorlanDemo"));
    const QString program = QApplication::applicationDirPath();
    // The sample files are beside the program in the build tree, in share/CvVorlanDemo when
    // installed; ~/.local/share/CvVorlanDemo when their folder is read-only (a package).
    const QString folder =
        cv::demoWorkFolder(cv::demoSampleFolder(program, QStringLiteral(CV_DEMO_DATA_FROM_BIN)),
                           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    try {
        cv::FrmDemoView form(
            folder, cv::DemoSettings::read(QDir(folder).filePath(cv::DemoSettings::fileName())));
        form.show();
        return QApplication::exec();
    } catch (const cv::AutomationError& e) {
        // Without its control the demo has nothing to show: the library is not registered.
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              e.message() + QStringLiteral("\n\nRegister the library first:\n") +
                                  cv::registrationCommand(program));
        return 1;
    }
}
