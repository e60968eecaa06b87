// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The developer's texts the demonstration shows and hands to the control, read from
// CvVorlanDemo.ini beside the program (section [Developer]); a key the file lacks, or a missing
// file, takes the default below. Notes holds its lines separated by "\n" (written so in the file).
struct DemoSettings {
    QString company = QStringLiteral("Corvane Vorlan Developers");
    QString webAddress = QStringLiteral("https://www.example.com/");
    QString emailAddress = QStringLiteral("info@example.com");
    QString forumAddress = QStringLiteral("https://www.example.org/forum");
    QString notice = QStringLiteral(" free for evaluation and for non-commercial use");
    QString notes = QStringLiteral("This report was generated automatically by the CvTimer event.\n"
                                   "Reports like it come from any record set, in a few lines.\n"
                                   "News and answers wait for you in our user forum.");

    static QString fileName() { return QStringLiteral("CvVorlanDemo.ini"); }
    static DemoSettings read(const QString& file);
};

} // namespace CorvaneVorlan
