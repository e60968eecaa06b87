// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvdemopicture PNGFILE: draws the demonstration form into PNGFILE as a user sees it after
// trying its pictures: an instrument's picture under the whole form (the fourth option, whose
// file dialog opens in Pictures/Picname1), then the report logo in the picture box (SetPicture
// opens in Pictures/). cvgallery runs it for the documentation's picture of the demo.
// The form runs on the sample beside the program, offscreen unless QT_QPA_PLATFORM says
// otherwise; like the demo it needs the control registered. Exit status 0 when the picture was
// written, 1 when it was not (the reason on standard error), 2 for wrong arguments.
#include "DemoSettings.h"
#include "FrmDemoView.h"

#include "automation/AutomationError.h"
#include "hostkit/DialogDriver.h"
#include "hostkit/MessageBoxCatcher.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QWidget>
#include <cstdio>

using namespace Qt::StringLiterals;

using namespace CorvaneVorlan;

namespace {

const char* const DemoWithPicture = R"([
    {"find":"Option1_3","click":true},
    {"find":"FileDialogFuntions","click":"nowait"},
    {"dialog":"next"},
    {"find":"flbPhoto","index":2},
    {"find":"cmdInsert_1","click":true},
    {"find":"cmdCancel","click":true},
    {"find":"SetPicture","click":"nowait"},
    {"dialog":"next"},
    {"find":"flbPhoto","index":0},
    {"find":"cmdInsert_1","click":true},
    {"find":"cmdCancel","click":true}
])";

// Shows the form as a modal window, so that the driver plays the actions in it and closes it
// once the script has run; returns then.
void showUntilClosed(FrmDemoView& demo) {
    demo.window()->setWindowModality(Qt::ApplicationModal);
    demo.show();
    QEventLoop shown;
    QObject::connect(&demo, &FrmDemoView::closed, &shown, &QEventLoop::quit);
    shown.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cvdemopicture"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: cvdemopicture PNGFILE\nDraws the demonstration form with "
                             "the sample's pictures into PNGFILE.\n");
        return 2;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    QFile::remove(path);
    MessageBoxCatcher messages([](const QString& text, const QString&) {
        std::fprintf(stderr, "cvdemopicture: a message box said: %s\n", qPrintable(text));
    });
    bool ok = true;
    DialogDriver driver([&ok](const QJsonObject& event) {
        if (event.value(u"ok"_s) == QJsonValue(false)) {
            std::fprintf(stderr, "cvdemopicture: %s\n",
                         qPrintable(event.value(u"error"_s).toString()));
            ok = false;
        }
    });
    QJsonArray actions = QJsonDocument::fromJson(DemoWithPicture).array();
    actions.append(QJsonObject{{u"grab"_s, path}});
    driver.queue(actions);
    const QString folder = QApplication::applicationDirPath();
    try {
        FrmDemoView demo(folder,
                         DemoSettings::read(QDir(folder).filePath(DemoSettings::fileName())));
        showUntilClosed(demo);
    } catch (const AutomationError& e) {
        std::fprintf(stderr, "cvdemopicture: %s\n", qPrintable(e.message()));
        return 1;
    }
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "cvdemopicture: the form did not show\n");
        return 1;
    }
    return ok ? 0 : 1;
}
