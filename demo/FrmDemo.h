// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "DemoSettings.h"

#include "automation/OleControl.h"

#include <QStringList>
#include <functional>

namespace CorvaneVorlan {

// What the demonstration form frmDemo does, without its widgets: the form's state and a handler
// for each of its buttons and of the control's events. It reaches the control only through its
// dispatch interface, as any host does, and skips every step that fails without a word: a
// missing database, a missing picture folder or a cancelled dialog leave the demo running.
class FrmDemo {
public:
    // What the view places on the form and hands over.
    struct Controls {
        OleControlPtr CvVorlan1;
        DispatchPtr RichTextBox1;
        DispatchPtr Image1;
        DispatchPtr frmDemo; // the form itself, as the target of "Insert Picture in Form"
    };
    // Shows a message with an OK button under the program's title.
    using Message = std::function<void(const QString& text)>;

    FrmDemo(Controls controls, DemoSettings settings, Message message);
    ~FrmDemo();
    FrmDemo(const FrmDemo&) = delete;
    FrmDemo& operator=(const FrmDemo&) = delete;

    // The captions of the eight options of Frame1, by index.
    static const QStringList& optionCaptions();
    static const QString pictureFields;

    // Form load: the control's folder and company, the sample database and its record set
    // ordered by SerialNo, option 0, the link box. `programFolder` is the program's own folder.
    void load(const QString& programFolder);
    // Form unload: the record set is released.
    void unload();

    void chooseOption(int index) { selectedOption_ = index; }
    void runFileDialogFuntions();
    void setPicture();
    void openHyperlinkNavigator();
    void showDbReporter();
    void showAbout();
    // The control's events.
    void controlClicked();
    void timerElapsed();

    const Controls& controls() const { return controls_; }
    int selectedOption() const { return selectedOption_; }
    const QString& applicationPath() const { return applicationPath_; }
    const QString& graphicFolders() const { return graphicFolders_; }
    const DispatchPtr& recordset() const { return recordset_; }
    const QVariant& lastResult() const { return lastResult_; }

    // The link box: its entries, and the text it holds (the view keeps it current).
    QStringList linkEntries;
    QString linkText;
    // Check1: make the automatic report in the timer event.
    bool autoGenerateReport = true;

private:
    class Events;

    struct NameFunction;
    static const NameFunction nameFunctions[4];

    QVariant call(const QString& name, QVariantList args);
    // The name SupplyFileName gives back, empty when the dialog was cancelled.
    QString supplyFileName(const QVariantList& args);
    void showFileNameFunction(const NameFunction& f);
    QVariant fieldFlags() const;
    QVariantList reportSettings();

    Controls controls_;
    DemoSettings settings_;
    Message message_;
    std::shared_ptr<Events> events_;
    QString applicationPath_;
    QString graphicFolders_;
    int selectedOption_ = 0;
    DispatchPtr connection_;
    DispatchPtr recordset_;
    QVariant lastResult_;
};

} // namespace CorvaneVorlan
