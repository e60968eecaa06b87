// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "FrmDemo.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QPushButton;
class QWidget;

namespace CorvaneVorlan {

class HostForm;
class HostPictureBox;
class HostRichTextBox;
class ScriptSite;

// The window of frmDemo: the form of the host kit with the control placed on it (created by
// its class name through the registration), the rich text box and picture box of the host kit,
// and the buttons, options, link box and check box of the demonstration. What they do is
// FrmDemo's.
class FrmDemoView : public QObject {
    Q_OBJECT
public:
    // Fixed size of the form, in twips.
    static constexpr int WidthTwips = 7305;
    static constexpr int HeightTwips = 4950;

    // Creates the control and loads the form from `programFolder`. Throws AutomationError 429
    // when the control's class is not registered.
    FrmDemoView(const QString& programFolder, const DemoSettings& settings);
    ~FrmDemoView() override;

    QWidget* window() const;
    FrmDemo& form() { return *form_; }
    OleControl& CvVorlan1() const { return *control_; }
    // Centres the form on its screen and shows it.
    void show();

Q_SIGNALS:
    // The form was closed (and unloaded).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildFrame1();
    void showMessage(const QString& text);

    std::shared_ptr<HostForm> frm_;
    std::shared_ptr<HostRichTextBox> richText_;
    std::shared_ptr<HostPictureBox> image_;
    std::unique_ptr<ScriptSite> site_;
    OleControlPtr control_;
    std::unique_ptr<FrmDemo> form_;
    bool unloaded_ = false;
    QPointer<QPushButton> defaultButton_;
    QPointer<QWidget> links_;
};

} // namespace CorvaneVorlan
