// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The control's services from a widget program, as typed calls and signals: a button shows the
// file dialog with a label as its target (Insert shows the picture there), a link label opens
// its link, and every step goes to the message log and a log view.
//
//     widget_services <application-folder> [--auto]
//
// With --auto the program presses its own buttons and closes the dialog it opens (the
// example's test runs so). Built with QT_NO_KEYWORDS and QT_NO_CAST_FROM_ASCII.
#include <CorvaneVorlan/CvVorlan.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: widget_services <application-folder> [--auto]\n";
        return 2;
    }
    const bool automatic = args.contains(QLatin1String("--auto"));

    QDir().mkpath(args[1]);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* vorlan = new CvVorlan(&window);
    vorlan->setApplicationPath(args[1]);
    auto* picture = new QLabel(&window);
    auto* choose = new QPushButton(QStringLiteral("Choose a picture..."), &window);
    auto* link = new QPushButton(QStringLiteral("Open the project page"), &window);
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    for (QWidget* w :
         {static_cast<QWidget*>(vorlan), static_cast<QWidget*>(picture),
          static_cast<QWidget*>(choose), static_cast<QWidget*>(link), static_cast<QWidget*>(log)})
        layout->addWidget(w);

    QObject::connect(choose, &QPushButton::clicked, vorlan, [&] {
        const QString file = vorlan->supplyFileName(QStringLiteral("Choose a picture"), QString(),
                                                    CvVorlan::FileType::PictureFiles, true, picture,
                                                    CvVorlan::InsertButton::Background);
        vorlan->logMessage(file.isEmpty() ? QStringLiteral("no picture chosen")
                                          : QStringLiteral("chose %1").arg(file),
                           log);
    });
    QObject::connect(link, &QPushButton::clicked, vorlan, [&] {
        const bool opened = vorlan->openHyperlink(QStringLiteral("https://example.org/"));
        vorlan->logMessage(opened ? QStringLiteral("link opened")
                                  : QStringLiteral("no program took the link"),
                           log);
    });
    QObject::connect(vorlan, &CvVorlan::Click, vorlan,
                     [&] { vorlan->logMessage(QStringLiteral("control clicked"), log); });
    window.show();

    if (automatic) {
        // Cancels the file dialog, as a user would, once it is open.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &app, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(50);
        QTimer::singleShot(0, &app, [&] {
            choose->click();
            link->click();
            app.quit();
        });
        app.exec();
        const QString shown = log->toPlainText();
        out << shown << "\n";
        QFile logFile(args[1] + QStringLiteral("/Reports/Log/CvMessages.htm"));
        const bool logged =
            logFile.open(QIODevice::ReadOnly) && logFile.readAll().contains("picture");
        return shown.contains(QLatin1String("no picture chosen")) &&
                       shown.contains(QLatin1String("link opened")) && logged
                   ? 0
                   : 1;
    }
    return app.exec();
}
