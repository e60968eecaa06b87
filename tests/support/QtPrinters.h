// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDebug>
#include <QString>
#include <QVariant>

#include <ostream>

// How GoogleTest shows Qt values in a failed expectation. They sit in the global namespace,
// beside QString and QVariant, where GoogleTest finds them by argument-dependent look-up; lists
// of them (QStringList, QVariantList) print element by element through these.

// A text in quotation marks, as UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A variant with its type, as qDebug shows it: QVariant(bool, true).
inline void PrintTo(const QVariant& value, std::ostream* os) {
    QString shown;
    QDebug(&shown).nospace() << value;
    *os << shown.toStdString();
}
