// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace CorvaneVorlan {

// The product information box without its widgets: caption, version, description and the two
// link labels of the library's maker (0 the web site, 1 the e-mail address), which open through
// the platform's link opener. A view shows these members and closes on `unloaded`.
class VorlanAbout : public QObject {
    Q_OBJECT
public:
    static const QString MakerNotice;
    static const QString WebAddress;
    static const QString EmailAddress;
    // The version this library was built as.
    static const int LibraryMajorVersion;
    static const int LibraryMinorVersion;

    explicit VorlanAbout(int majorVersion = LibraryMajorVersion,
                         int minorVersion = LibraryMinorVersion);

    // The control's AboutBox: the thread's box, shown modally (a fresh one unless it is shown
    // already); returns when it has been closed.
    static void AboutBox();

    QString Caption;
    QString lblVersion;
    QString lblInfo;
    std::array<QString, 2> lblCv;

    void lblCv_Click(int Index);
    void OKButton_Click();

Q_SIGNALS:
    void unloaded();
};

} // namespace CorvaneVorlan
