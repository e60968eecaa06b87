// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/VorlanRegSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "ScopedEnv.h"
#include "ScopedPlatformServices.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using VorlanRegSettings::ReadRegSetting;
using VorlanRegSettings::SaveRegSetting;
using VorlanRegSettings::SettingsBasePath;

const QString PwInfPath = QStringLiteral("Software\\TARVEL\\CorvaneVorlan\\PwInf");

class VorlanRegSettingsTest : public ::testing::Test {
protected:
    static QString read(const QString& name) {
        return ReadRegSetting(RegistryRoot::MachineWide, SettingsBasePath.toString(), name);
    }

    QTemporaryDir tmp;
    ScopedEnv machine{"XDG_CONFIG_DIRS", tmp.filePath("machine")};
    ScopedEnv user{"XDG_CONFIG_HOME", tmp.filePath("user")};
};

struct SettingRow {
    const char* name;
    QString saved;
    QString read;
};

class VorlanRegSettingsTextTest : public VorlanRegSettingsTest,
                                  public ::testing::WithParamInterface<SettingRow> {};

TEST_P(VorlanRegSettingsTextTest, ReadsBackTheSavedTextWithoutBlanksAtTheEnds) {
    ASSERT_TRUE(SaveRegSetting(GetParam().saved, "PwInf"));
    EXPECT_EQ(read("PwInf"), GetParam().read);
}

const QString Long = QStringLiteral("Grüße 日本 ").repeated(10000);

INSTANTIATE_TEST_SUITE_P(
    Texts, VorlanRegSettingsTextTest,
    ::testing::Values(SettingRow{"Short", "Arial**_**Head", "Arial**_**Head"},
                      SettingRow{"BlanksAtTheEnds", "  Arial  Black  ", "Arial  Black"},
                      SettingRow{"OnlyBlanks", "   ", ""},
                      SettingRow{"TabsAndLineBreaksKept", "\tArial\r\n", "\tArial\r\n"},
                      SettingRow{"Exactly1024", QString(1024, u'x'), QString(1024, u'x')},
                      SettingRow{"Over1024", QString(1025, u'x'), QString(1025, u'x')},
                      SettingRow{"HundredThousand", Long, Long.chopped(1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanRegSettingsTest, ANameNeverSavedReadsEmpty) {
    EXPECT_EQ(read("PwInf"), "");
    ASSERT_TRUE(SaveRegSetting("x", "PwInf"));
    EXPECT_EQ(read("Other"), "");
}

TEST_F(VorlanRegSettingsTest, ASecondSaveReplacesTheFirst) {
    ASSERT_TRUE(SaveRegSetting("first", "PwInf"));
    ASSERT_TRUE(SaveRegSetting("second", "pwinf"));
    EXPECT_EQ(read("PwInf"), "second");
}

TEST_F(VorlanRegSettingsTest, TheTextIsTheValueNamedByTheFullKeyPathInAKeyOfClassOne) {
    ASSERT_TRUE(SaveRegSetting("text", "PwInf"));
    const RegistryStore machineWide(RegistryRoot::MachineWide, SettingsLocation::fromEnvironment());
    EXPECT_EQ(machineWide.value(PwInfPath, PwInfPath), "text");
    EXPECT_EQ(machineWide.value(PwInfPath, ""), std::nullopt);
    EXPECT_EQ(machineWide.keyClass(PwInfPath), "1");
}

TEST_F(VorlanRegSettingsTest, ReadingUsesTheGivenRootAndBasePath) {
    const QString path = QStringLiteral("Other\\Base\\Name");
    ASSERT_TRUE(RegistryStore(RegistryRoot::CurrentUser, SettingsLocation::fromEnvironment())
                    .setValue(path, path, " user "));
    EXPECT_EQ(ReadRegSetting(RegistryRoot::CurrentUser, "Other\\Base", "Name"), "user");
    EXPECT_EQ(ReadRegSetting(RegistryRoot::MachineWide, "Other\\Base", "Name"), "");
}

// A program (or a test) that gives the library's services a settings location of its own keeps
// the library's settings there, whatever the environment says.
TEST_F(VorlanRegSettingsTest, SettingsGoToTheLocationOfThisThreadsServices) {
    PlatformServices services;
    services.settings =
        SettingsLocation::inFolders(tmp.filePath("own machine"), tmp.filePath("own user"));
    {
        const ScopedPlatformServices installed(services);
        ASSERT_TRUE(SaveRegSetting("text", "PwInf"));
        EXPECT_EQ(read("PwInf"), "text");
        EXPECT_EQ(
            RegistryStore(RegistryRoot::MachineWide, services.settings).value(PwInfPath, PwInfPath),
            "text");
    }
    EXPECT_EQ(read("PwInf"), "");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"own machine"}));
}

TEST_F(VorlanRegSettingsTest, WithoutWriteAccessSavingFailsAndChangesNothing) {
    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ScopedEnv unwritable("XDG_CONFIG_DIRS", tmp.filePath("file/machine"));

    EXPECT_FALSE(SaveRegSetting("text", "PwInf"));
    EXPECT_EQ(read("PwInf"), "");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"file"}));
}

} // namespace
} // namespace CorvaneVorlan
