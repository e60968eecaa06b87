// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// CvVorlanDemo: one form that hosts the CvVorlan control and tries each of its services on the
// sample database beside the program.
#include "DemoSettings.h"
#include "DemoWorkFolder.h"
#include "FrmDemoView.h"
#include "Registration.h"

#include "automation/AutomationError.h"
#include "platform/UiTranslations.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CvVorlanDemo"));
    // The user's language: Qt's own texts (the standard buttons) and the demo's. The library,
    // loaded through its registration, installs its own.
    CorvaneVorlan::installUiTranslations(QStringLiteral("qtbase"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    CorvaneVorlan::installUiTranslations(QStringLiteral("cvvorlandemo"),
                                         QStringLiteral(":/CvVorlanDemo/translations"));
    const QString program = QApplication::applicationDirPath();
    // The sample files are beside the program in the build tree, in share/CvVorlanDemo when
    // installed; ~/.local/share/CvVorlanDemo when their folder is read-only (a package).
    const QString folder = CorvaneVorlan::demoWorkFolder(
        CorvaneVorlan::demoSampleFolder(program, QStringLiteral(CV_DEMO_DATA_FROM_BIN)),
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    try {
        CorvaneVorlan::FrmDemoView form(
            folder, CorvaneVorlan::DemoSettings::read(
                        QDir(folder).filePath(CorvaneVorlan::DemoSettings::fileName())));
        form.show();
        return QApplication::exec();
    } catch (const CorvaneVorlan::AutomationError& e) {
        // Without its control the demo has nothing to show: the library is not registered.
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              e.message() + QStringLiteral("\n\n") +
                                  QApplication::translate("main", "Register the library first:") +
                                  u'\n' + CorvaneVorlan::registrationCommand(program));
        return 1;
    }
}
