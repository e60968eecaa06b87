// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/RegistryStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "FileContents.h"
#include "QtPrinters.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace CorvaneVorlan {
namespace {

// Root writes anywhere, so a test of missing write access runs its write as "nobody" when the
// tests run as root.
class ScopedUnprivileged {
public:
    // For a user other than root this does nothing and leaves ok() true, as missing permissions
    // already apply. For root it changes only the effective user, so the real user stays root and
    // the destructor can switch back.
    ScopedUnprivileged() {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        m_switched = nobody && seteuid(nobody->pw_uid) == 0;
        m_ok = m_switched;
    }
    // Switches back only if the constructor switched. A failure is reported because later tests in
    // this process would go on running as "nobody".
    ~ScopedUnprivileged() {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // True means that the write will run without root's rights, whether or not a switch was
    // needed. False means root could not become "nobody", and the test has to be skipped.
    bool ok() const { return m_ok; }

private:
    bool m_switched = false;
    bool m_ok = true;
};

// Writes beyond RLIMIT_FSIZE fail with EFBIG, for root too: a disk that runs full while the hive
// is being replaced.
class ScopedFileSizeLimit {
public:
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write returns an error that the store can handle.
    explicit ScopedFileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // The limit goes back before the signal handler, so no write can meet the lowered limit
        // while SIGXFSZ is deadly again.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    void (*m_oldHandler)(int);
    rlimit m_old{};
};

// Lists everything below the folder as relative paths, hidden files included, so that a left-over
// temporary or lock file shows up in a comparison. The result is sorted because QDirIterator
// promises no order. A folder that does not exist gives an empty list.
QStringList entriesBelow(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Gives each test a machine-wide store in a temporary folder of its own. Member order matters: tmp
// comes first because the two environment values are built from its path, and as members are
// destroyed in reverse, it is removed last.
class RegistryStoreTest : public ::testing::Test {
protected:
    QString hive() const { return store.rootFolder() + "/hive.json"; }

    QTemporaryDir tmp;
    // Two folders are listed so that the tests also see that writes go to the first one; nothing
    // may appear under "second".
    ScopedEnv machine{"XDG_CONFIG_DIRS", tmp.filePath("machine") + ":" + tmp.filePath("second")};
    ScopedEnv user{"XDG_CONFIG_HOME", tmp.filePath("user")};
    RegistryStore store{RegistryRoot::MachineWide, SettingsLocation::fromEnvironment()};
};

struct TextRow {
    const char* name;
    QString text;
};

// Joins the fixture's store with a table of texts, so that each row starts with an empty hive.
class RegistryStoreTextTest : public RegistryStoreTest,
                              public ::testing::WithParamInterface<TextRow> {};

TEST_P(RegistryStoreTextTest, ReadsBackWhatWasWritten) {
    ASSERT_TRUE(store.setValue("Software\\Test", "Value", GetParam().text));
    EXPECT_EQ(store.value("Software\\Test", "Value"), GetParam().text);
}

// The text with a NUL is given its length, 3, as the literal would otherwise end after "a". The
// last row repeats 9 characters 10000 times, which makes 90000.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryStoreTextTest,
    ::testing::Values(TextRow{"Empty", ""}, TextRow{"Short", "abc"},
                      TextRow{"Unicode", QStringLiteral("Grüße – 日本語 🎉")},
                      TextRow{"JsonAndLineBreaks", QStringLiteral("\"}\\\r\n\t{\"keys\": []}")},
                      TextRow{"NulInside", QString::fromUtf8("a\0b", 3)},
                      TextRow{"HundredThousand", QStringLiteral("Grüße 日本 ").repeated(10000)}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing value is nullopt and never an empty text, since an empty text is a value that can be
// stored.
TEST_F(RegistryStoreTest, MissingKeysAndValueNamesGiveNothing) {
    EXPECT_EQ(store.value("Software\\Test", "Value"), std::nullopt);
    ASSERT_TRUE(store.setValue("Software\\Test", "Value", "x"));
    EXPECT_EQ(store.value("Software\\Test", "Other"), std::nullopt);
    EXPECT_EQ(store.value("Software\\Other", "Value"), std::nullopt);
    // "Software" does exist here, created on the way to "Software\Test", but a value of the subkey
    // must not be found through its parent.
    EXPECT_EQ(store.value("Software", "Value"), std::nullopt);
    // The empty name is an ordinary value name, so it matches only a value stored under it.
    EXPECT_EQ(store.value("Software\\Test", ""), std::nullopt);
}

TEST_F(RegistryStoreTest, NamesIgnoreCaseAndKeepTheCaseFirstWritten) {
    ASSERT_TRUE(store.setValue(QStringLiteral("Software\\Äpfel"), "Name", "first", "1"));
    ASSERT_TRUE(store.setValue(QStringLiteral("SOFTWARE\\äPFEL"), "NAME", "second", "2"));
    // Backslashes at the start, at the end and doubled are dropped, so this path is
    // Software\Äpfel\Sub. The two existing keys are found without regard to case, also for the
    // non-ASCII letter, and keep their spelling; only "Sub" is new.
    ASSERT_TRUE(store.setValue(QStringLiteral("\\software\\\\ÄPFEL\\Sub\\"), "", "third"));

    EXPECT_EQ(store.value(QStringLiteral("sOfTwArE\\äpfel"), "nAmE"), "second");
    EXPECT_EQ(store.value(QStringLiteral("Software\\Äpfel\\SUB"), ""), "third");
    // Each key is stored under its full path, parents included. "Software" was made by the first
    // write and so has its class "1" and no values. The second write replaced the text of "Name"
    // but changed neither the spelling nor the class.
    const QJsonObject keys{
        {"Software", QJsonObject{{"class", "1"}, {"values", QJsonObject{}}}},
        {QStringLiteral("Software\\Äpfel"),
         QJsonObject{{"class", "1"}, {"values", QJsonObject{{"Name", "second"}}}}},
        {QStringLiteral("Software\\Äpfel\\Sub"),
         QJsonObject{{"class", ""}, {"values", QJsonObject{{"", "third"}}}}}};
    const QJsonObject expected{{"keys", keys}};
    EXPECT_EQ(QJsonDocument::fromJson(readAll(hive())).object(), expected);
}

// The first write creates A and A\B, both with class "1". The second finds A\B present, so its "2"
// is dropped. The third creates only C, which gets "3".
TEST_F(RegistryStoreTest, KeysCreatedByAWriteGetItsClassTextAndKeepIt) {
    ASSERT_TRUE(store.setValue("A\\B", "v", "x", "1"));
    ASSERT_TRUE(store.setValue("a\\b", "v", "y", "2"));
    ASSERT_TRUE(store.setValue("a\\b\\C", "v", "z", "3"));
    EXPECT_EQ(store.keyClass("A"), "1");
    EXPECT_EQ(store.keyClass("A\\B"), "1");
    EXPECT_EQ(store.keyClass("A\\B\\C"), "3");
    EXPECT_EQ(store.keyClass("A\\X"), std::nullopt);
}

TEST_F(RegistryStoreTest, RemoveKeyTakesTheKeyAndItsSubkeysOnly) {
    // Removing a key that is not there counts as success and must not create the hive or its
    // folder.
    EXPECT_TRUE(store.removeKey("A\\B"));
    EXPECT_FALSE(QDir(tmp.filePath("machine")).exists());
    // A\Bc begins with the text "A\B" but is a sibling. A removal that compared prefixes without
    // the separator would take it too.
    for (const char* path : {"A\\B", "A\\B\\C", "A\\Bc"})
        ASSERT_TRUE(store.setValue(path, "v", path));

    EXPECT_TRUE(store.removeKey("a\\b"));
    EXPECT_EQ(store.keyClass("A\\B"), std::nullopt);
    EXPECT_EQ(store.keyClass("A\\B\\C"), std::nullopt);
    EXPECT_EQ(store.value("A\\Bc", "v"), "A\\Bc");
    // The parent stays, although it was only created on the way to its subkeys.
    EXPECT_NE(store.keyClass("A"), std::nullopt);
    EXPECT_TRUE(store.removeKey("A\\B"));
}

TEST_F(RegistryStoreTest, AnEmptyKeyPathIsRefused) {
    // Paths made only of backslashes have no key name left once the separators are dropped, so
    // they are treated like the empty path.
    for (const char* path : {"", "\\", "\\\\"}) {
        EXPECT_FALSE(store.setValue(path, "v", "x")) << path;
        EXPECT_FALSE(store.removeKey(path)) << path;
    }
    // Looks at the whole temporary folder, because a refused call must not even leave the folders
    // of the hive behind.
    EXPECT_EQ(entriesBelow(tmp.path()), QStringList());
}

TEST_F(RegistryStoreTest, TheTwoRootsAreSeparateHives) {
    // The same key and value name are used in both stores, so a shared file would show up as one
    // text replacing the other.
    RegistryStore userStore(RegistryRoot::CurrentUser, SettingsLocation::fromEnvironment());
    ASSERT_TRUE(store.setValue("K", "v", "machine"));
    EXPECT_EQ(userStore.value("K", "v"), std::nullopt);
    ASSERT_TRUE(userStore.setValue("K", "v", "user"));
    EXPECT_EQ(store.value("K", "v"), "machine");
    EXPECT_EQ(userStore.rootFolder(), tmp.filePath("user/CorvaneVorlan/registry"));
}

// A null folder stands for an unset variable, which the table keeps apart from an empty one. The
// expected folder is given without the part that the test appends.
struct RootRow {
    const char* name;
    RegistryRoot root;
    const char* configDirs;
    const char* configHome;
    const char* expected;
};

class RegistryStoreRootTest : public ::testing::TestWithParam<RootRow> {};

TEST_P(RegistryStoreRootTest, FollowsTheEnvironmentAtEachCall) {
    // The store is made before the variables are changed. The expected folder can therefore only
    // come out if rootFolder reads the environment when it is called, not when the store is
    // constructed.
    const RegistryStore store(GetParam().root, SettingsLocation::fromEnvironment());
    const ScopedEnv dirs("XDG_CONFIG_DIRS", GetParam().configDirs);
    const ScopedEnv configHome("XDG_CONFIG_HOME", GetParam().configHome);
    // A fixed home folder makes the expected ".config" path the same for each user who runs the
    // tests.
    const ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(store.rootFolder(), QString(GetParam().expected) + "/CorvaneVorlan/registry");
}

constexpr auto Machine = RegistryRoot::MachineWide;
constexpr auto User = RegistryRoot::CurrentUser;

// Relative folders are passed over, as the XDG base directory rules ask: "rel:/m2" gives /m2, and
// a relative user folder falls back to .config in the home folder. An empty XDG_CONFIG_DIRS counts
// as unset and gives /etc/xdg.
INSTANTIATE_TEST_SUITE_P(
    Roots, RegistryStoreRootTest,
    ::testing::Values(RootRow{"MachineFirstFolder", Machine, "/m1:/m2", "/u", "/m1"},
                      RootRow{"MachineUnset", Machine, nullptr, "/u", "/etc/xdg"},
                      RootRow{"MachineEmpty", Machine, "", "/u", "/etc/xdg"},
                      RootRow{"MachineRelativeIgnored", Machine, "rel:/m2", "/u", "/m2"},
                      RootRow{"UserConfigHome", User, "/m1", "/u", "/u"},
                      RootRow{"UserUnset", User, "/m1", nullptr, "/home/someone/.config"},
                      RootRow{"UserRelativeIgnored", User, "/m1", "rel", "/home/someone/.config"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture's variables still point to "machine" and "user" in the same temporary folder. The
// last check shows that neither was created, not even by the read through the fixture's store.
TEST_F(RegistryStoreTest, AGivenLocationIsUsedWhateverTheEnvironmentSays) {
    const auto given =
        SettingsLocation::inFolders(tmp.filePath("given machine"), tmp.filePath("given user"));
    RegistryStore machineWide(RegistryRoot::MachineWide, given);
    RegistryStore currentUser(RegistryRoot::CurrentUser, given);
    ASSERT_TRUE(machineWide.setValue("K", "v", "machine"));
    ASSERT_TRUE(currentUser.setValue("K", "v", "user"));

    EXPECT_EQ(machineWide.rootFolder(), tmp.filePath("given machine/CorvaneVorlan/registry"));
    EXPECT_EQ(currentUser.rootFolder(), tmp.filePath("given user/CorvaneVorlan/registry"));
    EXPECT_EQ(machineWide.value("K", "v"), "machine");
    EXPECT_EQ(currentUser.value("K", "v"), "user");
    EXPECT_EQ(store.value("K", "v"), std::nullopt);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"given machine", "given user"}));
}

struct HostileRow {
    const char* name;
    QString keyPath;
    QString valueName;
};

class RegistryStoreHostileTest : public RegistryStoreTest,
                                 public ::testing::WithParamInterface<HostileRow> {};

// Key and value names are only data inside hive.json. The listing covers the whole temporary
// folder, so a name used as part of a file path would show up as an extra entry or as a failed
// write.
TEST_P(RegistryStoreHostileTest, NamesStayInsideTheHive) {
    ASSERT_TRUE(store.setValue(GetParam().keyPath, GetParam().valueName, "text"));
    EXPECT_EQ(store.value(GetParam().keyPath, GetParam().valueName), "text");
    EXPECT_EQ(entriesBelow(tmp.path()),
              QStringList({"machine", "machine/CorvaneVorlan", "machine/CorvaneVorlan/registry",
                           "machine/CorvaneVorlan/registry/hive.json"}));
}

// The lengths given to fromUtf8 keep the NUL characters in the names. Names of 5000 characters are
// longer than common file systems accept for one file, so they can only work as text in the hive.
INSTANTIATE_TEST_SUITE_P(
    Names, RegistryStoreHostileTest,
    ::testing::Values(HostileRow{"ParentFolders", "..\\..\\..\\escaped", ".."},
                      HostileRow{"SlashesAndDots", "a/../../escaped/x", "../../v"},
                      HostileRow{"AbsolutePath", "/tmp/escaped", "/etc/passwd"},
                      HostileRow{"Dot", ".", "."},
                      HostileRow{"JsonAndControlCharacters", "k\"}\n\r\t{", "\"keys\""},
                      HostileRow{"NulInside", QString::fromUtf8("a\0b", 3),
                                 QString::fromUtf8("\0", 1)},
                      HostileRow{"VeryLong", QString(5000, u'k'), QString(5000, u'v')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryStoreTest, ARootThatCannotBeCreatedRefusesWrites) {
    // A regular file stands where a parent folder would have to be. Creating a folder below it
    // fails for root as well, so this test needs no change of user.
    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the fixture's value after the store was made, which works because the store follows
    // the environment at each call.
    const ScopedEnv dirs("XDG_CONFIG_DIRS", tmp.filePath("file/machine"));

    EXPECT_FALSE(store.setValue("K", "v", "x"));
    EXPECT_EQ(store.value("K", "v"), std::nullopt);
    EXPECT_EQ(entriesBelow(tmp.path()), QStringList({"file"}));
}

TEST_F(RegistryStoreTest, WithoutWriteAccessAWriteFailsAndChangesNothing) {
    ASSERT_TRUE(store.setValue("K", "v", "old"));
    const QByteArray before = readAll(hive());
    // The folder can still be listed and the hive read, but no file can be created, renamed or
    // removed in it.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(store.rootFolder(), readOnly));
    bool written = false;
    {
        // The block ends the switch of user before the permissions are put back, since "nobody"
        // does not own the folder and could not change them. The result is carried out in a
        // variable and checked afterwards.
        const ScopedUnprivileged unprivileged;
        if (!unprivileged.ok())
            GTEST_SKIP() << "running as root and there is no user \"nobody\"";
        written = store.setValue("K", "v", "new");
    }
    ASSERT_TRUE(QFile::setPermissions(store.rootFolder(), readOnly | QFile::WriteOwner));

    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(hive()), before);
    EXPECT_EQ(store.value("K", "v"), "old");
}

TEST_F(RegistryStoreTest, AFailedWriteLeavesTheOldHiveWhole) {
    ASSERT_TRUE(store.setValue("K", "v", "old"));
    const QByteArray before = readAll(hive());
    {
        // The hive with the new text needs more than 100000 bytes, so writing it fails at 4096.
        const ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(store.setValue("K", "v", QString(100000, u'n')));
    }
    EXPECT_EQ(readAll(hive()), before);
    // The unfinished new content must be cleaned up too, not left beside the hive.
    EXPECT_EQ(entriesBelow(store.rootFolder()), QStringList({"hive.json"}));
}

TEST_F(RegistryStoreTest, ADamagedHiveIsNeitherReadNorOverwritten) {
    ASSERT_TRUE(store.setValue("K", "v", "x"));
    // The first 20 bytes lack the closing braces, so they are no longer valid JSON.
    const QByteArray damaged = readAll(hive()).left(20);
    QFile out(hive());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(damaged);
    out.close();

    EXPECT_EQ(store.value("K", "v"), std::nullopt);
    // If damage were taken for an empty hive, this write would replace the file with the one new
    // value, and whatever could still be rescued from it would be lost.
    EXPECT_FALSE(store.setValue("K", "v", "y"));
    EXPECT_EQ(readAll(hive()), damaged);
}

// Each write reads the hive, adds its value and replaces the file. Two writers that read the same
// state would each drop the other's value, so the store has to keep others out for the whole
// cycle. Each thread has a store of its own, so a lock kept inside one object would not be enough.
TEST_F(RegistryStoreTest, ConcurrentWritersKeepEachOthersValues) {
    constexpr int PerWriter = 25;
    const auto write = [](const QString& writer) {
        RegistryStore own(RegistryRoot::MachineWide, SettingsLocation::fromEnvironment());
        for (int i = 0; i < PerWriter; ++i)
            EXPECT_TRUE(own.setValue("Shared", writer + QString::number(i), writer));
    };
    std::thread first(write, QStringLiteral("a"));
    std::thread second(write, QStringLiteral("b"));
    first.join();
    second.join();

    // Read only after both threads have ended. All 50 values, a0 to a24 and b0 to b24, must be in
    // the one key.
    for (const QString writer : {"a", "b"})
        for (int i = 0; i < PerWriter; ++i)
            EXPECT_EQ(store.value("Shared", writer + QString::number(i)), writer);
}

} // namespace
} // namespace CorvaneVorlan
