// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/VorlanAbout.h"

#include "CorvaneVorlanVersion.h"
#include "platform/PlatformServices.h"

#include <QScopeGuard>

namespace CorvaneVorlan {

// The maker's addresses are in reserved example domains until the product has its own.
const QString VorlanAbout::MakerNotice =
    QStringLiteral(QT_TR_NOOP("CorvaneVorlan is made and supported by TARVEL."));
const QString VorlanAbout::WebAddress = QStringLiteral("https://www.tarvel.example/corvanevorlan");
const QString VorlanAbout::EmailAddress = QStringLiteral("corvanevorlan@tarvel.example");
// The version the library is built as (the file VERSION).
const int VorlanAbout::LibraryMajorVersion = CV_VERSION_MAJOR;
const int VorlanAbout::LibraryMinorVersion = CV_VERSION_MINOR;

VorlanAbout::VorlanAbout(int majorVersion, int minorVersion)
    : Caption(tr("Corvane Vorlan ActiveX Control")),
      lblVersion(tr("Version %1.%2").arg(majorVersion).arg(minorVersion)),
      lblInfo(tr("CvVorlan is a timer, a file dialog box, a hyperlinker and a real-time database "
                 "reporter in one control. ") +
              tr(MakerNotice.toUtf8().constData())),
      lblCv{WebAddress, EmailAddress} {}

// One box per thread: a call made while the box is shown (from a host event) shows that box
// again, which brings it forward, and returns when it closes; the next call makes a fresh box.
void VorlanAbout::AboutBox() {
    thread_local VorlanAbout* shown = nullptr;
    if (shown) {
        PlatformServices::current().forms->showModal(*shown);
        return;
    }
    VorlanAbout box;
    shown = &box;
    const auto closed = qScopeGuard([] { shown = nullptr; });
    PlatformServices::current().forms->showModal(box);
}

// The index says what kind of link the label holds: 1 opens a new mail message to it.
void VorlanAbout::lblCv_Click(int Index) {
    if (Index < 0 || Index >= int(lblCv.size()))
        return;
    const PlatformServices& services = PlatformServices::current();
    if (services.links->LaunchLink(Index == 1, lblCv[Index], false))
        return;
    // Windows always had a browser and a mail program to answer; a Linux desktop may have
    // neither set up.
    services.messages->showMessage(
        Index == 1 ? tr("No e-mail program could be started for %1. Set up a default e-mail "
                        "program for your desktop.")
                         .arg(lblCv[Index])
                   : tr("No web browser could be started for %1. Set up a default web browser "
                        "for your desktop.")
                         .arg(lblCv[Index]),
        Caption, MessagePresenter::Warning);
}

void VorlanAbout::OKButton_Click() {
    Q_EMIT unloaded();
}

} // namespace CorvaneVorlan
