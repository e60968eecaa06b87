// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/UiTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace CorvaneVorlan {

bool installUiTranslations(const QString& name, const QString& folder) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    for (QString language : QLocale().uiLanguages()) {
        language.replace(u'-', u'_');
        if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
            language.startsWith(QLatin1String("en")))
            return false;
        // The translator belongs to the application: it stays installed while the program runs.
        auto* translator = new QTranslator(app);
        // "de_DE" finds name_de_DE.qm, else name_de.qm.
        if (translator->load(name + u'_' + language, folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace CorvaneVorlan
