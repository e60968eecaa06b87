// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <stdexcept>

namespace CorvaneVorlan {

// An error raised through the dispatch interface, carrying the automation error number a
// script host shows (Err.Number).
class AutomationError : public std::runtime_error {
public:
    // The numbers in use; they are the ones hosts already know.
    enum Number : int {
        Overflow = 6,
        TypeMismatch = 13,
        InvalidUseOfNull = 94,
        CannotReadAtRunTime = 393,
        ObjectRequired = 424,
        MemberNotFound = 438,
        NamedArgumentNotFound = 448,
        ArgumentNotOptional = 449,
        WrongNumberOfArguments = 450,
        InvalidPicture = 481,
        ProviderError = 3706,
        DataSourceError = 3709,
    };

    AutomationError(int number, const QString& message)
        : std::runtime_error(message.toStdString()), number_(number), message_(message) {}

    int number() const { return number_; }
    const QString& message() const { return message_; }

private:
    int number_;
    QString message_;
};

} // namespace CorvaneVorlan
