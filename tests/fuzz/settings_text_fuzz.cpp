// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The stored report settings ("PwInf") as the settings store gives them back: any text loads
// into the settings form without a crash, and what the form stores again loads the same. The
// stored form joins the fields with "**_**" and escapes nothing, so a field with "*" in it may
// run into a separator: such texts are only loaded, not compared (a limit of the stored form
// that existing settings rely on).
#include "FuzzInput.h"
#include "reporter/ReportThreadState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/VorlanRegSettings.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir store;
    static const bool environment = [] {
        qputenv("XDG_CONFIG_DIRS", store.filePath("machine").toUtf8());
        qputenv("XDG_CONFIG_HOME", store.filePath("user").toUtf8());
        return true;
    }();
    (void)environment;
    CorvaneVorlan::VorlanRegSettings::SaveRegSetting(fuzzText(data, size), QStringLiteral("PwInf"));
    CorvaneVorlan::ReportThreadState& session = CorvaneVorlan::ReportThreadState::forThread();
    session.reset();
    CorvaneVorlan::VorlanAdvancedSet& form = session.advancedForm();
    for (int i = 0; i < 10; ++i)
        form.AdvancedSettings(i);
    form.chkSave = 1;
    form.cmdApply_Click();
    form.SaveUserSettings();
    const CorvaneVorlan::AdvancedSettingsRecord first = session.settings;
    if (fuzzText(data, size).contains(u'*'))
        return 0;
    session.reset();
    session.advancedForm();
    FUZZ_CHECK(session.settings.HeaderText == first.HeaderText);
    FUZZ_CHECK(session.settings.NotesText == first.NotesText);
    FUZZ_CHECK(session.settings.TotalsScope == first.TotalsScope);
    return 0;
}
