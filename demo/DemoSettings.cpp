// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "DemoSettings.h"

#include <QSettings>

namespace CorvaneVorlan {

// Each key is looked up with the member's present value as its fallback, so s must start from its
// defaults: a file without Notice leaves s.notice as the header sets it.
DemoSettings DemoSettings::read(const QString& file) {
    DemoSettings s;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Developer"));
    const auto take = [&ini](const char* key, QString& value) {
        value = ini.value(QLatin1String(key), value).toString();
    };
    take("Company", s.company);
    take("WebAddress", s.webAddress);
    take("EmailAddress", s.emailAddress);
    take("ForumAddress", s.forumAddress);
    take("Notice", s.notice);
    take("Notes", s.notes);
    return s;
}

} // namespace CorvaneVorlan
