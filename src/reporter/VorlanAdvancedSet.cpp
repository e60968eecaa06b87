#include "reporter/VorlanAdvancedSet.h"

#include "automation/Dispatch.h"
#include "control/ControlShared.h"
#include "control/VorlanRegSettings.h"
#include "filedialog/FileNames.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/LinkOpener.h"
#include "reporter/NumberText.h"
#include "reporter/ReportRunState.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <optional>

namespace cv {

namespace {

const QString DefaultFontName = QStringLiteral("Times New Roman");
const QString SettingName = QStringLiteral("PwInf");
const QString Separator = QStringLiteral("**_**");
constexpr int MaxFontIndex = 512;
constexpr int PictureFileType = 2; // Cv_Picture_Files

thread_local std::unique_ptr<VorlanAdvancedSet> threadForm;

AdvancedSettingsRecord& record() {
    return AdvancedSettingsRecord::forThread();
}

// The leading number of a stored part rounded half to even; nullopt when that does not fit
// 16 bits.
std::optional<int> storedNumber(const QString& part) {
    const double rounded = std::nearbyint(NumberText::read(part));
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return int(rounded);
}

void assignNumber(int& field, const QString& part) {
    if (const std::optional<int> n = storedNumber(part))
        field = *n;
}

// The text fields stored as one blank when empty, so that no part of the joined text is empty.
std::array<QString*, 7> textFields(AdvancedSettingsRecord& r) {
    return {&r.HeaderText,    &r.FooterText,     &r.NotesText,   &r.LogoFile,
            &r.SignatureFile, &r.WebsiteAddress, &r.EmailAddress};
}

QString storedText(const AdvancedSettingsRecord& r) {
    const QStringList parts = {r.ReportFontName,
                               r.HeaderText,
                               r.FooterText,
                               QString::number(r.UseNotes),
                               QString::number(r.NotesPosition),
                               r.NotesText,
                               r.LogoFile,
                               r.SignatureFile,
                               r.WebsiteAddress,
                               r.EmailAddress,
                               QString::number(r.TotalsScope),
                               QString::number(r.SaveSettings)};
    return parts.join(Separator);
}

// Parts 2 to 12 in stored order; a part the text does not have leaves its field as it is.
void assignParts(AdvancedSettingsRecord& r, const QStringList& parts) {
    const std::array<std::function<void(const QString&)>, 11> assign = {
        [&](const QString& p) { r.HeaderText = p; },
        [&](const QString& p) { r.FooterText = p; },
        [&](const QString& p) { assignNumber(r.UseNotes, p); },
        [&](const QString& p) { assignNumber(r.NotesPosition, p); },
        [&](const QString& p) { r.NotesText = p; },
        [&](const QString& p) { r.LogoFile = p; },
        [&](const QString& p) { r.SignatureFile = p; },
        [&](const QString& p) { r.WebsiteAddress = p; },
        [&](const QString& p) { r.EmailAddress = p; },
        [&](const QString& p) { assignNumber(r.TotalsScope, p); },
        [&](const QString& p) { assignNumber(r.SaveSettings, p); },
    };
    for (int i = 0; i < int(assign.size()) && i + 1 < parts.size(); ++i)
        assign[i](parts[i + 1]);
}

bool hasPictureExtension(const QString& name) {
    static const QStringList extensions = {".jpg", ".jpeg", ".jpe", ".gif", ".png"};
    for (const QString& ext : extensions)
        if (name.indexOf(ext, 1, Qt::CaseInsensitive) >= 0)
            return true;
    return false;
}

// Option buttons and check boxes take only the values they have; any other leaves them as
// they were.
void selectOption(int& option, int index) {
    if (index == 0 || index == 1)
        option = index;
}

void setCheckBox(int& box, int value) {
    if (value >= 0 && value <= 2)
        box = value;
}

} // namespace

const QStringList VorlanAdvancedSet::SelectAllOnFocus = {"txtHeaderFooter", "txtLink", "txtNotes"};

VorlanAdvancedSet::VorlanAdvancedSet() : opener_(std::make_shared<LinkOpener>()) {
    record().AdvSettings = false;
    loadFontBox();
    loadStoredSettings();
    RevertToRealAdvSettings(false);
}

VorlanAdvancedSet::~VorlanAdvancedSet() = default;

VorlanAdvancedSet& VorlanAdvancedSet::forThread() {
    if (!threadForm)
        threadForm = std::make_unique<VorlanAdvancedSet>();
    return *threadForm;
}

bool VorlanAdvancedSet::isLoaded() {
    return threadForm != nullptr;
}

void VorlanAdvancedSet::discard() {
    threadForm.reset();
}

QStringList VorlanAdvancedSet::FontNames() {
    // Printers on this system print with the same fontconfig fonts the screen has, so the
    // system's families serve for both.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QFontDatabase::families().mid(0, MaxFontIndex + 1);
}

QVariant VorlanAdvancedSet::AdvancedSettings(int Setting) {
    forThread();
    const AdvancedSettingsRecord& r = record();
    switch (Setting) {
    case 0:
        return r.HeaderText;
    case 1:
        return r.FooterText;
    case 2:
        return r.UseNotes != 0;
    case 3:
        return r.NotesPosition == 0;
    case 4:
        return r.NotesText;
    case 5:
        return r.LogoFile;
    case 6:
        return r.SignatureFile;
    case 7:
        return r.WebsiteAddress;
    case 8:
        return r.EmailAddress;
    case 9:
        return r.TotalsScope == 0;
    }
    return {};
}

void VorlanAdvancedSet::loadFontBox() {
    const QStringList fonts = FontNames();
    cboFontName = fonts.size() > 1 ? fonts : QStringList{DefaultFontName};
}

void VorlanAdvancedSet::loadStoredSettings() {
    AdvancedSettingsRecord& r = record();
    QString stored = VorlanRegSettings::ReadRegSetting(
        RegistryRoot::MachineWide, VorlanRegSettings::SettingsBasePath.toString(), SettingName);
    if (stored.isEmpty())
        stored = DefaultFontName;
    r.SavedSettingsText = stored;
    const QStringList parts = stored.split(Separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    r.ReportFontName = parts.first();
    selectFont(r.ReportFontName);
    lblFontNameFont = r.ReportFontName;
    assignParts(r, parts);
}

void VorlanAdvancedSet::selectFont(const QString& name) {
    cboFontNameIndex = int(cboFontName.indexOf(name));
}

bool VorlanAdvancedSet::AdvSettings() const {
    return record().AdvSettings;
}

void VorlanAdvancedSet::RevertToRealAdvSettings(bool fromDeveloperChanges) {
    if (fromDeveloperChanges) {
        // Slots as ReportAdvSetttings numbers them; a slot the snapshot lacks is skipped.
        const QVariantList& s = record().UserSettingsSnapshot;
        const std::array<std::function<void(const QVariant&)>, 10> show = {
            [&](const QVariant& v) { txtHeaderFooter[0] = v.toString(); },
            [&](const QVariant& v) { txtHeaderFooter[1] = v.toString(); },
            [&](const QVariant& v) { chkNotes = v.toBool() ? 1 : 0; },
            [&](const QVariant& v) { OptNotesPosition = v.toBool() ? 0 : 1; },
            [&](const QVariant& v) { txtNotes = v.toString(); },
            [&](const QVariant& v) { lblLogo[0] = v.toString(); },
            [&](const QVariant& v) { lblLogo[1] = v.toString(); },
            [&](const QVariant& v) { txtLink[0] = v.toString(); },
            [&](const QVariant& v) { txtLink[1] = v.toString(); },
            [&](const QVariant& v) { OptPages = v.toBool() ? 0 : 1; },
        };
        for (int i = 0; i < int(show.size()) && i < s.size(); ++i)
            show[i](s[i]);
        return;
    }
    const AdvancedSettingsRecord& r = record();
    txtHeaderFooter = {r.HeaderText, r.FooterText};
    setCheckBox(chkNotes, r.UseNotes);
    selectOption(OptNotesPosition, r.NotesPosition);
    txtNotes = r.NotesText;
    lblLogo = {r.LogoFile, r.SignatureFile};
    txtLink = {r.WebsiteAddress, r.EmailAddress};
    selectOption(OptPages, r.TotalsScope);
    setCheckBox(chkSave, r.SaveSettings);
}

void VorlanAdvancedSet::cmdApply_Click() {
    AdvancedSettingsRecord& r = record();
    r.AdvSettings = true;
    r.ReportFontName = cboFontNameText().isEmpty() ? DefaultFontName : cboFontNameText();
    r.HeaderText = txtHeaderFooter[0].trimmed();
    r.FooterText = txtHeaderFooter[1].trimmed();
    r.UseNotes = chkNotes;
    r.NotesPosition = OptNotesPosition == 0 ? 0 : 1;
    r.NotesText = txtNotes.trimmed();
    r.LogoFile = lblLogo[0].trimmed();
    r.SignatureFile = lblLogo[1].trimmed();
    r.WebsiteAddress = txtLink[0].trimmed();
    r.EmailAddress = txtLink[1].trimmed();
    r.TotalsScope = OptPages == 0 ? 0 : 1;
    r.SaveSettings = chkSave;
    if (!ReportRunState::forThread().AutoReport)
        hide();
}

void VorlanAdvancedSet::CancelButton_Click() {
    record().AdvSettings = false;
    hide();
}

void VorlanAdvancedSet::SaveUserSettings() {
    AdvancedSettingsRecord& r = record();
    if (r.SaveSettings != 1)
        return;
    for (QString* text : textFields(r))
        if (text->isEmpty())
            *text = QStringLiteral(" ");
    VorlanRegSettings::SaveRegSetting(storedText(r), SettingName);
}

void VorlanAdvancedSet::cmdLogo_Click(int Index) {
    if (Index != 0 && Index != 1)
        return;
    // The folder is handed over as stored: lower-casing it, harmless on a case-insensitive
    // file system, would name another folder here.
    const QString pictures = ControlShared::forThread().AppPath + QStringLiteral("Pictures");
    QDir().mkpath(pictures);
    QString name;
    if (const DispatchPtr control = ReportRunState::forThread().ReporterControl) {
        const QString caption = QStringLiteral("Select a Jpeg or Gif or Png image to use") +
                                (Index == 0 ? " as Logo " : " as Signature ") + "in Report";
        try {
            name = control->call("SupplyFileName", {caption, pictures + '/', PictureFileType, true})
                       .toString();
        } catch (const std::exception&) {
            name.clear();
        }
    }
    if (!hasPictureExtension(name))
        name.clear();
    lblLogo[Index] = FileNames::ShortFileName(name);
}

void VorlanAdvancedSet::txtLink_KeyDown(int Index, int KeyCode, int) {
    if (KeyCode != F3Key || (Index != 0 && Index != 1))
        return;
    const QString link = txtLink[Index].trimmed();
    if (link.isEmpty())
        return;
    opener_->LaunchLink(Index == 1, link, Index == 0);
}

void VorlanAdvancedSet::cboFontName_LostFocus() {
    lblFontNameFont = cboFontNameText();
}

void VorlanAdvancedSet::ShowModal() {
    Visible = true;
    if (showModalHook_)
        showModalHook_();
}

void VorlanAdvancedSet::setLinkOpener(std::shared_ptr<LinkOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_shared<LinkOpener>();
}

QString VorlanAdvancedSet::cboFontNameText() const {
    return cboFontNameIndex >= 0 && cboFontNameIndex < cboFontName.size()
               ? cboFontName[cboFontNameIndex]
               : QString();
}

} // namespace cv
