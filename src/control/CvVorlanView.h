// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "control/ControlFace.h"

#include <QWidget>

class QKeyEvent;
class QLabel;

namespace CorvaneVorlan {

class CvVorlan;

// The control's face: a small fixed window (345 x 345 twips) in the control's colour whose
// label shows a raised " Cv" while the control has the focus. A left click on it, or Space or
// Enter while it has the focus, is the control's Click.
class CvVorlanView : public QWidget, public ControlFace {
    Q_OBJECT
public:
    static constexpr int SizeTwips = 345;

    CvVorlanView(CvVorlan& control, QWidget* parent);

    void showBackColor(quint32 color) override;
    void showEnabled(bool enabled) override { setEnabled(enabled); }
    quint64 windowHandle() override { return winId(); }
    QWidget* widget() override { return this; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr const char* FaceText = " Cv";

    void fitFaceText();
    static bool isClickKey(const QKeyEvent& key);

    CvVorlan& control_;
    QLabel* Label1;
    // The release that ends a double click is not a click of its own.
    bool doubleClickPending_ = false;
    bool faceTextFitted_ = false;
};

} // namespace CorvaneVorlan
