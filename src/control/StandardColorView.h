// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace CorvaneVorlan {

class StandardColor;

// The standard colour page as a widget: the colour properties, the chosen one's colour, a
// palette of 48 colours and a button for any other colour.
class StandardColorView : public QWidget {
    Q_OBJECT
public:
    explicit StandardColorView(StandardColor& page, QWidget* parent = nullptr);

private:
    void showPage();

    StandardColor& page_;
    QListWidget* lstProperties;
    QLabel* lblColor;
};

} // namespace CorvaneVorlan
