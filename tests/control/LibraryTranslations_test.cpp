// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The library's dialogs in the user's language. Each case runs this program again in a locale of
// its own (LANG, LANGUAGE), as a user starts a program: the catalogue is chosen when the
// application object is made. The child writes what its dialogs show, and the report it makes,
// into a JSON file the parent checks.
#include "FakeControl.h"
#include "NumberedRecords.h"
#include "RecordingServices.h"
#include "ScopedLocale.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/LibraryTranslations.h"
#include "control/PropertySheetView.h"
#include "control/QtFormPresenter.h"
#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "filedialog/VorlanPhotoTabStripView.h"
#include "hostkit/ScriptSite.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanAdvancedSetView.h"
#include "reporter/VorlanReportForm.h"
#include "reporter/VorlanReportFormView.h"
#include "shared/ControlThreadState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

const char* const DumpVariable = "CV_UI_TEXTS_DUMP";

// What a user reads on a dialog, keyed "dialog/object/what".
void collect(QWidget& dialog, const QString& name, QJsonObject& out) {
    const auto put = [&](const QString& key, const QString& text) {
        if (!text.isEmpty())
            out[name + u'/' + key] = text;
    };
    put(QStringLiteral("windowTitle"), dialog.windowTitle());
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const QString object = w->objectName();
        if (object.isEmpty() || object.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            put(object + QStringLiteral("/text"), button->text());
        else if (auto* label = qobject_cast<QLabel*>(w))
            put(object + QStringLiteral("/text"), label->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            put(object + QStringLiteral("/title"), box->title());
        if (object == QLatin1String("Combo1"))
            for (int i = 0; i < static_cast<QComboBox*>(w)->count(); ++i)
                put(QStringLiteral("Combo1/item%1").arg(i),
                    static_cast<QComboBox*>(w)->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                put(object + QStringLiteral("/tab%1").arg(i), tabs->tabText(i));
        put(object + QStringLiteral("/toolTip"), w->toolTip());
        put(object + QStringLiteral("/accessibleName"), w->accessibleName());
        put(object + QStringLiteral("/accessibleDescription"), w->accessibleDescription());
    }
}

// The child: run only by the parent's cases (a disabled test), in the locale they set.
TEST(LibraryTranslations, DISABLED_WriteTheTextsOfTheDialogs) {
    const QString dump = qEnvironmentVariable(DumpVariable);
    ASSERT_FALSE(dump.isEmpty());
    installLibraryTranslations(); // as a control does; the application's start did it already
    QJsonObject texts;
    {
        VorlanAbout box;
        VorlanAboutView view(box);
        view.show();
        collect(view, QStringLiteral("about"), texts);
    }
    {
        VorlanPhotoTabStrip form;
        form.Load();
        VorlanPhotoTabStripView view(form);
        view.show();
        collect(view, QStringLiteral("filedialog"), texts);
    }
    {
        // The property sheet with both its pages, over a control of a form.
        ScriptSite site(QStringLiteral("CvVorlan1"), true);
        auto control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(&site));
        control->initProperties();
        {
            PropertySheetView sheet({control});
            sheet.show();
            collect(sheet, QStringLiteral("propertysheet"), texts);
        }
        control->terminate();
    }
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    services.onShowModal = [](QObject& form) { return QtFormPresenter().showModal(form); };
    ControlThreadState::forThread().DeveloperCompanyName = "ACME";
    ReportThreadState& session = ScopedReportThreadState::session();
    session.ReporterControl = std::make_shared<FakeControl>();
    VorlanReportForm& form = session.reportForm();
    form.setRows(photoRecords(25), 10);
    form.state().CumTotalRecs = 25;
    form.Load();
    {
        VorlanReportFormView view(form);
        view.show();
        collect(view, QStringLiteral("reportform"), texts);
    }
    {
        VorlanAdvancedSetView view(session.advancedForm());
        view.show();
        collect(view, QStringLiteral("advanced"), texts);
    }
    // A report made with the catalogue installed: its texts are the report format's, whatever
    // the language (the locale's number and date formats are another matter: C here).
    {
        const ScopedLocale c(QLocale::c());
        form.chkInsert = 0;
        form.chkBrowser = 0;
        form.txtFileName = "lang";
        form.txtTitle = "Languages";
        for (const QString& name : form.lstAvailable.texts())
            form.lstOutput.addItem(name);
        form.cmdGenerate_Click();
        QString report;
        const QDir reports(store.path() + "/app/Reports");
        for (const QString& name : reports.entryList({"lang*.htm"}, QDir::Files, QDir::Name)) {
            QFile file(reports.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            report += name + u'\n' + QString::fromUtf8(file.readAll());
        }
        EXPECT_FALSE(report.isEmpty());
        texts[QStringLiteral("report")] = report;
    }
    QFile out(dump);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(texts).toJson());
}

// Runs the child with LANG and LANGUAGE as given (and no LC_ALL or LC_MESSAGES to override
// them; TestMain.cpp leaves LANGUAGE alone) and returns what it wrote.
QJsonObject textsUnder(const QString& lang, const QString& language) {
    QTemporaryDir dir;
    const QString dump = dir.filePath("texts.json");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert("LANG", lang);
    if (!language.isEmpty())
        env.insert("LANGUAGE", language);
    env.insert(DumpVariable, dump);
    env.insert("CV_TEST_OWN_LANGUAGE", "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=LibraryTranslations.DISABLED_WriteTheTextsOfTheDialogs"});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        ADD_FAILURE() << "the child failed under LANG=" << lang.toStdString() << ": "
                      << child.readAllStandardOutput().toStdString();
        return {};
    }
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The English texts as the dialogs showed them before they became translatable, and the
// report made then (tests/data/ui_texts_en.json). The about box's version line follows the
// project's version: it is left out.
QJsonObject withoutVersion(QJsonObject texts) {
    texts.remove("about/lblVersion/text");
    return texts;
}
QJsonObject englishTexts() {
    QFile file(qEnvironmentVariable("CV_TEST_DATA") + "/ui_texts_en.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return withoutVersion(QJsonDocument::fromJson(file.readAll()).object());
}

// Texts that read the same in every language: data (addresses, colours, the version), the
// product's and the properties' names, symbols and words the languages share; Qt's standard
// buttons, which Qt's own catalogue translates when the program loads it; and, built by the
// report form's model and left as they are for now, its caption and page line.
bool sameInEveryLanguage(const QString& key, const QString& english) {
    static const QStringList words = {"OK", "&Logo", "Internet", "-->>", "<<--", "/\\", "\\/",
                                      "CorvaneVorlan", "Website", "Notes", "Document", "Documents",
                                      "&Signature", "E-mail",
                                      // property names
                                      "DoTimer", "MaxRecsPerPage", "CvVorlanProps"};
    static const QStringList keys = {
        "about/lblCv_0/text", "about/lblCv_1/text", "about/lblVersion/text",
        "reportform/windowTitle", "reportform/lblPage/text", "report",
        // Qt's standard buttons: Qt's own catalogue, the host's
        "propertysheet/cmdOk/text", "propertysheet/cmdCancel/text", "propertysheet/cmdApply/text",
        "propertysheet/ScrollLeftButton/accessibleName",
        "propertysheet/ScrollRightButton/accessibleName"};
    return words.contains(english) || keys.contains(key) || english.startsWith(u'#') ||
           key.startsWith(QLatin1String("about/lblCv_")) ||
           english.startsWith(QLatin1String("Version "));
}

// Each dialog's mnemonics (the letter after "&" of a label, button or box, and the Alt+ keys
// its lists are reached with) with the texts that carry them, by dialog and letter.
std::map<QString, std::map<QChar, QStringList>> mnemonics(const QJsonObject& texts) {
    std::map<QString, std::map<QChar, QStringList>> found;
    static const QRegularExpression altKey(QStringLiteral("^Alt\\+(\\w) "));
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QString dialog = it.key().section(u'/', 0, 0);
        const QString text = it.value().toString();
        if (it.key().endsWith(QLatin1String("/accessibleDescription"))) {
            if (const auto m = altKey.match(text); m.hasMatch())
                found[dialog][m.captured(1).at(0).toLower()] << it.key();
            continue;
        }
        if (!it.key().endsWith(QLatin1String("/text")) &&
            !it.key().endsWith(QLatin1String("/title")))
            continue;
        const qsizetype amp = text.indexOf(u'&');
        if (amp >= 0 && amp + 1 < text.size() && text.at(amp + 1) != u'&' &&
            !text.startsWith(QLatin1String("<a ")))
            found[dialog][text.at(amp + 1).toLower()] << it.key();
    }
    return found;
}

struct LanguageRow {
    const char* name;
    const char* lang;
    const char* language; // LANGUAGE, the user's list of languages; empty: unset
    const char* shown;    // "en", "de" or "fr"
};

class LibraryTranslationsTest : public ::testing::TestWithParam<LanguageRow> {};

// Samples of each dialog in each language, with their mnemonics.
const std::map<std::string, std::map<QString, QString>> Samples = {
    {"de",
     {{"about/OKButton/text", "OK"},
      {"about/windowTitle", "Corvane Vorlan ActiveX-Steuerelement"},
      {"filedialog/windowTitle", "Dateiname angeben"},
      {"filedialog/lblDir1/text", "&Ordner"},
      {"filedialog/cmdCancel/text", "Abbrechen"},
      {"filedialog/Combo1/item2", "Bilder"},
      {"reportform/cmdGenerate/text", "&Generieren"},
      {"reportform/cmdClose/text", "S&chließen"},
      {"reportform/Frame2/title", "Bericht"},
      {"reportform/chkPrinter/text", "An &Drucker senden"},
      {"propertysheet/windowTitle", "Eigenschaftsseiten"},
      {"propertysheet/tabPages/tab1", "Farbe"},
      {"propertysheet/lblCompany/text", "CorvaneVorlan wird von TARVEL entwickelt und betreut."},
      {"advanced/cmdApply/text", "Übernehmen"},
      {"advanced/windowTitle", "Erweiterte Einstellungen für den Bericht"}}},
    {"fr",
     {{"about/windowTitle", "Contrôle ActiveX Corvane Vorlan"},
      {"filedialog/windowTitle", "Indiquer un nom de fichier"},
      {"filedialog/lblDir1/text", "&Dossiers"},
      {"filedialog/cmdCancel/text", "Annuler"},
      {"filedialog/Combo1/item2", "Images"},
      {"reportform/cmdGenerate/text", "&Générer"},
      {"reportform/cmdClose/text", "&Fermer"},
      {"reportform/Frame2/title", "Rapport"},
      {"reportform/chkPrinter/text", "&Envoyer à l'imprimante"},
      {"propertysheet/windowTitle", "Pages de propriétés"},
      {"propertysheet/tabPages/tab1", "Couleur"},
      {"advanced/cmdApply/text", "Appliquer"},
      {"advanced/windowTitle", "Paramètres avancés de personnalisation du rapport"}}},
};

TEST_P(LibraryTranslationsTest, DialogsShowTheUsersLanguageAndReportsStayAsTheyAre) {
    const LanguageRow& row = GetParam();
    const QJsonObject english = englishTexts();
    const QJsonObject shown = withoutVersion(textsUnder(row.lang, row.language));
    ASSERT_FALSE(shown.isEmpty());
    // The report is the same file in every language.
    EXPECT_EQ(shown.value("report").toString().toStdString(),
              english.value("report").toString().toStdString());
    // A letter takes the user to one place of a dialog only.
    for (const auto& [dialog, letters] : mnemonics(shown))
        for (const auto& [letter, keys] : letters)
            EXPECT_EQ(keys.size(), 1)
                << dialog.toStdString() << ": Alt+" << QString(letter).toStdString() << " is "
                << keys.join(", ").toStdString();
    if (std::string(row.shown) == "en") {
        // English stays byte for byte what the dialogs showed before they were translatable.
        EXPECT_EQ(QJsonDocument(shown).toJson().toStdString(),
                  QJsonDocument(english).toJson().toStdString());
        return;
    }
    EXPECT_EQ(QStringList(shown.keys()), QStringList(english.keys()));
    for (const auto& [key, text] : Samples.at(row.shown))
        EXPECT_EQ(shown.value(key).toString().toStdString(), text.toStdString())
            << key.toStdString();
    // Nothing of the dialogs is left in English, but what reads the same in every language.
    for (auto it = english.begin(); it != english.end(); ++it) {
        if (!sameInEveryLanguage(it.key(), it.value().toString())) {
            EXPECT_NE(shown.value(it.key()).toString().toStdString(),
                      it.value().toString().toStdString())
                << it.key().toStdString() << " is still English";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LibraryTranslationsTest,
    ::testing::Values(LanguageRow{"C", "C", "", "en"},
                      LanguageRow{"English", "en_US.UTF-8", "", "en"},
                      LanguageRow{"German", "de_DE.UTF-8", "", "de"},
                      LanguageRow{"SwissGerman", "de_CH.UTF-8", "", "de"},
                      LanguageRow{"French", "fr_FR.UTF-8", "", "fr"},
                      LanguageRow{"CanadianFrench", "fr_CA.UTF-8", "", "fr"},
                      LanguageRow{"GermanListedFirst", "en_US.UTF-8", "de:en", "de"},
                      LanguageRow{"EnglishListedBeforeGerman", "de_DE.UTF-8", "en:de", "en"},
                      LanguageRow{"UntranslatedThenFrench", "it_IT.UTF-8", "it:fr", "fr"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
