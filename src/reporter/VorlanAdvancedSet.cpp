// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanAdvancedSet.h"

#include "automation/CvVorlanTypeLib.h"
#include "automation/Dispatch.h"
#include "platform/PlatformServices.h"
#include "reporter/ReportFormContext.h"
#include "shared/Blanks.h"
#include "shared/FileNames.h"
#include "shared/NumberText.h"
#include "shared/VorlanRegSettings.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

const QString DefaultFontName = QStringLiteral("Times New Roman");
const QString SettingName = QStringLiteral("PwInf");
// storedText joins with this text and loadStoredSettings splits on it, so settings already stored
// can be read only as long as it stays the same.
const QString Separator = QStringLiteral("**_**");
// An index, not a count: entries 0 to 512 are let in.
constexpr int MaxFontIndex = 512;
constexpr int PictureFileType = 2; // Cv_Picture_Files

// The leading number of a stored part rounded half to even; nullopt when that does not fit
// 16 bits.
std::optional<int> storedNumber(const QString& part) {
    // In the default rounding mode a half goes to the even neighbour: 0.5 gives 0 and 1.5 gives 2.
    const double rounded = std::nearbyint(NumberText::read(part));
    // Checked while the value is still a double, since converting one beyond int's range is
    // undefined. 32767.4 has become 32767 and passes; 32767.5 has become 32768 and does not.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return int(rounded);
}

// A part whose number does not fit leaves the field with the value it had.
void assignNumber(int& field, const QString& part) {
    if (const std::optional<int> n = storedNumber(part))
        field = *n;
}

// The text fields stored as one blank when empty, so that no part of the joined text is empty.
std::array<QString*, 7> textFields(AdvancedSettingsRecord& r) {
    // The pointers lead into `r`, so the caller changes the record itself and must not keep them
    // longer than the record lives.
    return {&r.HeaderText,    &r.FooterText,     &r.NotesText,   &r.LogoFile,
            &r.SignatureFile, &r.WebsiteAddress, &r.EmailAddress};
}

// The order of the parts is the stored format. assignParts reads the same positions back, and
// loadStoredSettings takes the first one, the font name. A new setting belongs at the end of both
// lists, so that texts stored earlier, which are shorter, still put each part in its field.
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
    // Entry i takes part i + 1, as part 0 is the font name. A text with the font name alone has
    // one part, so the loop does not run; parts after the twelfth are ignored.
    for (int i = 0; i < int(assign.size()) && i + 1 < parts.size(); ++i)
        assign[i](parts[i + 1]);
}

bool hasPictureExtension(const QString& name) {
    static const QStringList extensions = {u".jpg"_s, u".jpeg"_s, u".jpe"_s, u".gif"_s, u".png"_s};
    // The search starts at the second character and ignores case: "a.PNG" is accepted, a bare
    // ".png" is not.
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

// The exception for a value that does not convert is let through, and so reaches the caller of
// setSettingEntry.
bool flag(const QVariant& v) {
    return coerceArgument(v, VarType::Boolean).toBool();
}

// The ten settings hosts reach by number: each one's value in the record, the form's entry for
// it, and that entry set from a host's value (a text, or a flag for the options and the check
// box). The order is CvVorlanTypeLib::ReportAdvSetttings.
struct SettingSlot {
    QVariant (*record)(const AdvancedSettingsRecord&);
    QVariant (*entry)(const VorlanAdvancedSet&);
    void (*setEntry)(VorlanAdvancedSet&, const QVariant&);
};

using F = VorlanAdvancedSet;
using R = AdvancedSettingsRecord;
// A row's position is its setting number, so rows must not be reordered. Settings 3 and 9 are
// flags turned round against the number they stand for: NotesPosition or TotalsScope 0 reads as
// true, and setting true selects option 0.
const std::array<SettingSlot, CvVorlanTypeLib::ReportAdvSettingCount> settingSlots{{
    {[](const R& r) -> QVariant { return r.HeaderText; },
     [](const F& f) -> QVariant { return f.txtHeaderFooter[0]; },
     [](F& f, const QVariant& v) { f.txtHeaderFooter[0] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.FooterText; },
     [](const F& f) -> QVariant { return f.txtHeaderFooter[1]; },
     [](F& f, const QVariant& v) { f.txtHeaderFooter[1] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.UseNotes != 0; },
     [](const F& f) -> QVariant { return f.chkNotes != 0; },
     [](F& f, const QVariant& v) { f.chkNotes = flag(v) ? 1 : 0; }},
    {[](const R& r) -> QVariant { return r.NotesPosition == 0; },
     [](const F& f) -> QVariant { return f.OptNotesPosition == 0; },
     [](F& f, const QVariant& v) { f.OptNotesPosition = flag(v) ? 0 : 1; }},
    {[](const R& r) -> QVariant { return r.NotesText; },
     [](const F& f) -> QVariant { return f.txtNotes; },
     [](F& f, const QVariant& v) { f.txtNotes = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.LogoFile; },
     [](const F& f) -> QVariant { return f.lblLogo[0]; },
     [](F& f, const QVariant& v) { f.lblLogo[0] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.SignatureFile; },
     [](const F& f) -> QVariant { return f.lblLogo[1]; },
     [](F& f, const QVariant& v) { f.lblLogo[1] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.WebsiteAddress; },
     [](const F& f) -> QVariant { return f.txtLink[0]; },
     [](F& f, const QVariant& v) { f.txtLink[0] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.EmailAddress; },
     [](const F& f) -> QVariant { return f.txtLink[1]; },
     [](F& f, const QVariant& v) { f.txtLink[1] = Variant::text(v); }},
    {[](const R& r) -> QVariant { return r.TotalsScope == 0; },
     [](const F& f) -> QVariant { return f.OptPages == 0; },
     [](F& f, const QVariant& v) { f.OptPages = flag(v) ? 0 : 1; }},
}};

// Null for a number outside the table; the callers answer that with an empty variant or by doing
// nothing.
const SettingSlot* slot(int Setting) {
    return Setting >= 0 && Setting < int(settingSlots.size()) ? &settingSlots[size_t(Setting)]
                                                              : nullptr;
}

} // namespace

// These are group names without a control's index. The view compares them with the part of an
// object name before the underscore, so they must match the names it gives its widgets.
const QStringList VorlanAdvancedSet::SelectAllOnFocus = {u"txtHeaderFooter"_s, u"txtLink"_s,
                                                         u"txtNotes"_s};

// The order of the loads matters. loadStoredSettings selects the stored font in the list,
// inserting it if need be, so loadFontBox has to fill that list first; the controls are set last
// because they are copied from the record just loaded. The flag is false until Apply.
VorlanAdvancedSet::VorlanAdvancedSet(ReportFormContext& shared) : shared_(shared) {
    record().AdvSettings = false;
    loadFontBox();
    loadStoredSettings();
    RevertToRealAdvSettings(false);
}

VorlanAdvancedSet::~VorlanAdvancedSet() = default;

// The record belongs to the shared context and not to the form, so even a const form hands out a
// writable one.
AdvancedSettingsRecord& VorlanAdvancedSet::record() const {
    return shared_.settings;
}

QStringList VorlanAdvancedSet::FontNames() {
    // Printers on this system print with the same fontconfig fonts the screen has, so the
    // system's families serve for both.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // A family that several foundries make is listed once per foundry, as "C059 [urw]": the
    // report's font line needs the family's own name, which a browser knows, and once.
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        // In "C059 [urw]" the bracket is found at 4 and the name is cut to "C059". A name without
        // a closing bracket at its end is kept whole.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        if (foundry > 0 && family.endsWith(u']'))
            family.truncate(foundry);
        if (names.contains(family))
            continue;
        names.append(family);
        // Tested after the append, so the loop ends once the 513th name is in.
        if (names.size() > MaxFontIndex)
            break;
    }
    return names;
}

// Reads the record, so an entry changed on the form shows up here only after applySettings.
QVariant VorlanAdvancedSet::AdvancedSettings(int Setting) const {
    const SettingSlot* s = slot(Setting);
    return s ? s->record(record()) : QVariant();
}

QVariant VorlanAdvancedSet::settingEntry(int Setting) const {
    const SettingSlot* s = slot(Setting);
    return s ? s->entry(*this) : QVariant();
}

// Changes the form's entry alone: the record follows with applySettings, and `changed` is not
// emitted, which leaves a caller free to set several entries and announce them once.
void VorlanAdvancedSet::setSettingEntry(int Setting, const QVariant& value) {
    if (const SettingSlot* s = slot(Setting))
        s->setEntry(*this, value);
}

void VorlanAdvancedSet::loadFontBox() {
    const QStringList fonts = FontNames();
    // With no family or a single one the default font takes the list's place, so the box has at
    // least one entry.
    cboFontName = fonts.size() > 1 ? fonts : QStringList{DefaultFontName};
}

void VorlanAdvancedSet::loadStoredSettings() {
    AdvancedSettingsRecord& r = record();
    QString stored = VorlanRegSettings::ReadRegSetting(
        RegistryRoot::MachineWide, VorlanRegSettings::SettingsBasePath.toString(), SettingName);
    // With nothing stored, the text is just the default font name. It splits into one part, and
    // assignParts then leaves the rest of the record as it is.
    if (stored.isEmpty())
        stored = DefaultFontName;
    r.SavedSettingsText = stored;
    // Empty parts are kept so that those behind them stay at their positions. It also means there
    // is at least one part, which first() below relies on.
    const QStringList parts = stored.split(Separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    r.ReportFontName = parts.first();
    selectFont(r.ReportFontName);
    lblFontNameFont = r.ReportFontName;
    assignParts(r, parts);
}

// A stored font this system lacks (reports made elsewhere name "Times New Roman") is listed
// where it sorts and chosen: the box shows the font the reports name, and Apply keeps it.
void VorlanAdvancedSet::selectFont(const QString& name) {
    // An empty name is not inserted; the lookup at the end then normally gives -1, and the box has
    // no choice.
    if (!name.isEmpty() && !cboFontName.contains(name)) {
        // Finds the first entry that sorts after the name. Between "Arial" and "Verdana", "Times
        // New Roman" goes in at index 1; if no entry sorts after it, it is added at the end.
        const auto after =
            std::find_if(cboFontName.begin(), cboFontName.end(), [&](const QString& f) {
                return f.compare(name, Qt::CaseInsensitive) > 0;
            });
        cboFontName.insert(after, name);
    }
    cboFontNameIndex = int(cboFontName.indexOf(name));
}

bool VorlanAdvancedSet::AdvSettings() const {
    return record().AdvSettings;
}

// Fills the controls from one of two sources: the snapshot of the host's entries when true, the
// record when false. Neither touches the font box or the list of fields, and the record itself is
// not changed.
void VorlanAdvancedSet::RevertToRealAdvSettings(bool fromDeveloperChanges) {
    if (fromDeveloperChanges) {
        // The entries kept in the snapshot come back; a slot the snapshot lacks is skipped.
        const QVariantList& kept = record().UserSettingsSnapshot;
        // The index is the setting number, so a snapshot of three entries brings back header,
        // footer and the notes flag. A value that does not convert throws out of the loop, before
        // `changed` is emitted.
        for (int i = 0; i < kept.size(); ++i)
            setSettingEntry(i, kept[i]);
        Q_EMIT changed();
        return;
    }
    const AdvancedSettingsRecord& r = record();
    txtHeaderFooter = {r.HeaderText, r.FooterText};
    // The stored numbers can be anything that fits 16 bits, so they pass through the range checks:
    // a stored 7 leaves the box as it was.
    setCheckBox(chkNotes, r.UseNotes);
    selectOption(OptNotesPosition, r.NotesPosition);
    txtNotes = r.NotesText;
    lblLogo = {r.LogoFile, r.SignatureFile};
    txtLink = {r.WebsiteAddress, r.EmailAddress};
    selectOption(OptPages, r.TotalsScope);
    setCheckBox(chkSave, r.SaveSettings);
    Q_EMIT changed();
}

// The record has to be complete before the form is hidden, because hiding closes the view and lets
// ShowModal return to its caller.
void VorlanAdvancedSet::cmdApply_Click() {
    applySettings();
    hide();
}

void VorlanAdvancedSet::applySettings() {
    AdvancedSettingsRecord& r = record();
    // Marks the settings as applied; Cancel and the loading of the form set it back to false.
    r.AdvSettings = true;
    // A font box without a choice gives the default font, so the record does not end up without a
    // font name.
    r.ReportFontName = cboFontNameText().isEmpty() ? DefaultFontName : cboFontNameText();
    r.HeaderText = Blanks::trimmed(txtHeaderFooter[0]);
    r.FooterText = Blanks::trimmed(txtHeaderFooter[1]);
    r.UseNotes = chkNotes;
    r.NotesPosition = OptNotesPosition == 0 ? 0 : 1;
    r.NotesText = Blanks::trimmed(txtNotes);
    r.LogoFile = Blanks::trimmed(lblLogo[0]);
    r.SignatureFile = Blanks::trimmed(lblLogo[1]);
    r.WebsiteAddress = Blanks::trimmed(txtLink[0]);
    r.EmailAddress = Blanks::trimmed(txtLink[1]);
    r.TotalsScope = OptPages == 0 ? 0 : 1;
    r.SaveSettings = chkSave;
}

// Only the flag is taken back. The record keeps its other fields and the form keeps what was
// typed, until RevertToRealAdvSettings copies the record over it.
void VorlanAdvancedSet::CancelButton_Click() {
    record().AdvSettings = false;
    hide();
}

void VorlanAdvancedSet::SaveUserSettings() {
    AdvancedSettingsRecord& r = record();
    // Looks at the record, not at the check box, so a tick counts only once it has been applied.
    if (r.SaveSettings != 1)
        return;
    // The blanks are put into the record itself, so a field that was empty holds " " from here on,
    // not only in the stored text.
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
    const QString pictures = shared_.applicationPath + QStringLiteral("Pictures");
    QDir().mkpath(pictures);
    QString name;
    // Without a control to ask, the name stays empty and the picture is cleared below.
    if (const DispatchPtr control = shared_.ReporterControl) {
        const QString caption =
            Index == 0 ? tr("Select a Jpeg or Gif or Png image to use as Logo in Report")
                       : tr("Select a Jpeg or Gif or Png image to use as Signature in Report");
        // The call runs through the host's control and may throw; a failure counts as no file
        // chosen.
        try {
            name =
                control
                    ->call(u"SupplyFileName"_s, {caption, pictures + u'/', PictureFileType, true})
                    .toString();
        } catch (const std::exception&) {
            name.clear();
        }
    }
    // No choice, a failed call and a file of another kind end alike: the label is emptied and the
    // earlier picture is not kept.
    if (!hasPictureExtension(name))
        name.clear();
    lblLogo[Index] = FileNames::ShortFileName(name);
    Q_EMIT changed();
}

void VorlanAdvancedSet::txtLink_KeyDown(int Index, int KeyCode, int) {
    if (KeyCode != F3Key || (Index != 0 && Index != 1))
        return;
    const QString link = Blanks::trimmed(txtLink[Index]);
    if (link.isEmpty())
        return;
    // Exactly one of the two flags is true: the first for the e-mail at index 1, the last for the
    // website at index 0.
    PlatformServices::current().links->LaunchLink(Index == 1, link, Index == 0);
}

// The label takes on the chosen font when the box is left, so stepping through the list does not
// redraw it.
void VorlanAdvancedSet::cboFontName_LostFocus() {
    lblFontNameFont = cboFontNameText();
    Q_EMIT changed();
}

// Visible has to be true before the form is announced and shown, since the view takes a form that
// is not visible as closed and fills in nothing.
void VorlanAdvancedSet::ShowModal() {
    Visible = true;
    Q_EMIT changed();
    PlatformServices::current().forms->showModal(*this);
}

// Changes only the state; the view hears `changed` and closes its dialog in answer.
void VorlanAdvancedSet::hide() {
    Visible = false;
    Q_EMIT changed();
}

// Both -1, which means no choice, and an index past the end give the empty text.
QString VorlanAdvancedSet::cboFontNameText() const {
    return cboFontNameIndex >= 0 && cboFontNameIndex < cboFontName.size()
               ? cboFontName[cboFontNameIndex]
               : QString();
}

} // namespace CorvaneVorlan
