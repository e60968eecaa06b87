// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>

namespace CorvaneVorlan {

// Answers every message box of the process with its default button as soon as it shows, and
// reports its text and caption. Hosts without a user (scripts, tests) install one so that a
// message box never blocks them.
class MessageBoxCatcher : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& text, const QString& caption)>;
    explicit MessageBoxCatcher(Report report, QObject* parent = nullptr);
    ~MessageBoxCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Report report_;
};

} // namespace CorvaneVorlan
