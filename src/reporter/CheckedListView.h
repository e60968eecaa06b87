// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QListView>
#include <functional>

namespace CorvaneVorlan {

class CheckedList;

// A list box with a check box per item, over a CheckedList: the items, their marks (a click on
// a mark or Space flips it) and the current item, kept the same in both directions. A key
// pressed in the list goes to the form's KeyDown handler first (key code and shift state as
// KeyCodes gives them), then to the list's own handling: handlers never consume a key.
class CheckedListView : public QListView {
    Q_OBJECT
public:
    using KeyDown = std::function<void(int KeyCode, int Shift)>;

    explicit CheckedListView(CheckedList& list, QWidget* parent = nullptr);

    void setKeyDown(KeyDown handler) { keyDown_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCurrent();

    CheckedList& list_;
    KeyDown keyDown_;
    // Rows being inserted, removed or reset: the view's current item moves by itself then and
    // is not the user's choice.
    int changing_ = 0;
    bool showing_ = false;
};

} // namespace CorvaneVorlan
