// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/ComRegistration.h"

#include <QDir>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "ScopedEnv.h"
#include "ScopedPlatformServices.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

class ComRegistrationTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ScopedEnv machine{"XDG_CONFIG_DIRS", tmp.filePath("machine")};
    ScopedEnv user{"XDG_CONFIG_HOME", tmp.filePath("user")};
};

// A host looks a class up before any library is loaded, without the library's services: a
// settings location those services were given must not move the registration away from it.
TEST_F(ComRegistrationTest, RegistrationsStayWhereHostsLookWhateverTheServicesSay) {
    PlatformServices services;
    services.settings =
        SettingsLocation::inFolders(tmp.filePath("own machine"), tmp.filePath("own user"));
    {
        const ScopedPlatformServices installed(services);
        ASSERT_TRUE(ComRegistration::registerServer("{0A1B}", "Cv.Test", "A test class",
                                                    "/usr/lib/libCvTest.so"));
    }
    const auto server = ComRegistration::findServer("Cv.Test");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->classId, "{0A1B}");
    EXPECT_EQ(server->libraryPath, "/usr/lib/libCvTest.so");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"user"}));
}

} // namespace
} // namespace CorvaneVorlan
