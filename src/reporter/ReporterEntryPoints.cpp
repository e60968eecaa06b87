// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReporterEntryPoints.h"

#include "automation/AutomationError.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/Dispatch.h"
#include "data/AdoTypes.h"
#include "data/Recordset.h"
#include "platform/PlatformServices.h"
#include "reporter/ReportThreadState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"
#include "shared/Blanks.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Argument positions of the two entry points.
enum ShowArg { ShowRecordset, ShowPicFields, ShowGraphicFolder };
enum AutoArg {
    AutoRecordset,
    AutoPicFields,
    AutoGraphicFolder,
    AutoFileName,
    AutoFileTitle,
    AutoRepAction,
    AutoForFutureUse,
    AutoObjReserved
};

QString text(const QVariant& v) {
    return Variant::isMissing(v) ? QString() : Variant::text(v);
}

// The hourglass from the start of an entry point to its clean-up.
class WaitCursor {
public:
    WaitCursor() {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore() {
        if (qGuiApp && active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = qGuiApp != nullptr;
};

// What a field selection asks of `field`: a value greater than 0 outputs it, exactly 2 also
// sums it. A field that is not a key of the selection counts as selected for everything; a
// value that is not a number (Null, a text) selects nothing.
struct FieldChoice {
    bool output = true;
    bool summed = true;
};

FieldChoice fieldChoice(const DispatchPtr& selection, const QString& field) {
    if (!selection)
        return {};
    QVariant value;
    try {
        value = selection->call(u"Item"_s, {field});
    } catch (const AutomationError&) {
        return {};
    }
    if (!Variant::isNumber(value))
        return {false, false};
    const double number = value.toDouble();
    return {number > 0, number == 2};
}

// The report form and the run state are shared by every control of the thread: while one
// control's report runs or its form is shown, a second report, from this control or another
// (a host event during the first), is refused as busy rather than handed the running one's form.
bool busy(const ReporterEntryPoints::Caller& caller) {
    return caller.ReportBusy || ReportThreadState::forThread().busy();
}

} // namespace

// One call of an entry point: the busy flag, the bookmark, the hourglass and the clean-up
// that every path reaches once the call has started.
class ReporterEntryPoints::Run {
public:
    Run(Caller& caller, QVariant& recordsetArgument, bool automatic)
        : caller_(caller), argument_(recordsetArgument), automatic_(automatic),
          session_(ReportThreadState::forThread()), active_(session_) {
        caller_.ReportBusy = true;
        records_ = std::dynamic_pointer_cast<Recordset>(Variant::toObject(argument_));
        if (!records_)
            return;
        try {
            bookmark_ = records_->Bookmark();
        } catch (const AutomationError&) {
        }
    }
    ~Run() {
        caller_.ReportBusy = false;
        if (records_ && bookmark_.isValid()) {
            try {
                records_->setBookmark(bookmark_);
            } catch (const AutomationError&) {
            }
        }
    }

    // Steps up to the report form: the static copy of a forward-only set, the count,
    // LastRecordset, the report form's rows and records per page, the settings form's field
    // list and the reporting control. False when there are no records.
    bool prepare(const QString& picFields, const QString& graphicFolder) {
        if (!records_)
            return false;
        if (records_->CursorType() == adOpenForwardOnly) {
            const auto yield = [this] {
                if (automatic_)
                    QCoreApplication::processEvents();
            };
            records_ = staticCopy(*records_, yield);
            argument_ = Variant::object(records_);
            bookmark_ = QVariant();
        }
        // An empty set has no first record to move to: that is nothing to report, not a failure.
        try {
            records_->MoveFirst();
        } catch (const AutomationError&) {
            return false;
        }
        const int count = records_->Eof() ? 0 : records_->RecordCount();
        if (count == 0)
            return false;
        caller_.LastRecordset = records_;
        session_.advancedForm().lstFields.clear();
        session_.ReporterControl = caller_.ReporterControl;
        session_.applicationPath = caller_.applicationPath;
        VorlanReportForm& form = session_.reportForm();
        form.setRows(records_, caller_.recordsPerPage);
        ReportFormState& run = form.state();
        run.CumTotalRecs = count;
        run.ContainPictureFilenameField = !Blanks::trimmed(picFields).isEmpty();
        run.setThePicFields(picFields);
        run.setGraphicFolderPath(graphicFolder);
        return true;
    }

    void restoreCursor() { cursor_.restore(); }
    ReportThreadState& session() const { return session_; }

private:
    Caller& caller_;
    QVariant& argument_;
    bool automatic_;
    ReportThreadState& session_;
    // Holds back a release of the session's forms by another control until this call ends.
    ReportThreadState::ActiveCall active_;
    std::shared_ptr<Recordset> records_;
    QVariant bookmark_;
    WaitCursor cursor_;
};

std::shared_ptr<Recordset> ReporterEntryPoints::staticCopy(Recordset& source,
                                                           const std::function<void()>& yield) {
    // Rows the provider counts in the same read are read while the report is written.
    if (auto streamed = Recordset::streamedCopy(source))
        return streamed;
    QList<FieldDefinition> fields;
    for (const FieldDefinition& f : source.copyFieldDefinitions()) {
        fields << f;
        yield();
    }
    // A forward-only set may have any number of rows: the copy keeps those it has filled in a
    // file rather than in memory.
    auto copy = Recordset::createUnconnected(fields, Recordset::RowStorage::FileForFilledRows);
    for (; !source.Eof(); source.MoveNext()) {
        copy->addRecordOf(source);
        yield();
    }
    source.Close();
    if (!copy->Eof() || copy->RecordCount() > 0)
        copy->MoveFirst();
    return copy;
}

bool ReporterEntryPoints::ShowCvReporter(Caller& caller, QVariantList& params) {
    if (busy(caller)) {
        PlatformServices::current().messages->showMessage(
            QCoreApplication::translate(
                "CorvaneVorlan::ReporterEntryPoints",
                "A report is currently being generated\nplease try again in a few seconds"),
            caller.ambientDisplayName, MessagePresenter::NoIcon);
        return false;
    }
    Run run(caller, params[ShowRecordset], false);
    try {
        if (!run.prepare(text(params[ShowPicFields]), text(params[ShowGraphicFolder])))
            return false;
        run.restoreCursor();
        return PlatformServices::current().forms->showModal(run.session().reportForm());
    } catch (const AutomationError&) {
        return false;
    }
}

namespace {

// Only an array is read element by element; anything else leaves the entries as they are.
bool isArray(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// The host's settings for this report, into the advanced settings form; the user's own
// entries are kept in UserSettingsSnapshot and come back afterwards.
void applyAutomaticSettings(ReportThreadState& session, const QVariant& forFutureUse,
                            const DispatchPtr& ObjReserved) {
    VorlanAdvancedSet& adv = session.advancedForm();
    AdvancedSettingsRecord& record = session.settings;
    record.UserSettingsSnapshot.clear();
    for (int i = 0; i < CvVorlanTypeLib::ReportAdvSettingCount; ++i)
        record.UserSettingsSnapshot << adv.settingEntry(i);
    if (Variant::isMissing(forFutureUse)) {
        adv.txtHeaderFooter = {};
        adv.chkNotes = 0;
        adv.OptNotesPosition = 0;
        adv.txtNotes.clear();
        adv.lblLogo = {record.LogoFile, record.SignatureFile};
        adv.txtLink = {record.WebsiteAddress, record.EmailAddress};
        adv.OptPages = 0;
    } else if (isArray(forFutureUse)) {
        const QVariantList given = forFutureUse.toList();
        for (int i = 0; i < CvVorlanTypeLib::ReportAdvSettingCount && i < given.size(); ++i) {
            try {
                adv.setSettingEntry(i, given[i]);
            } catch (const AutomationError&) {
            }
        }
    }

    DispatchPtr selection;
    if (ObjReserved) {
        try {
            selection = Variant::toObject(ObjReserved->call(u"Item"_s, {1}));
        } catch (const AutomationError&) {
        }
    }
    for (int i = 0; i < adv.lstFields.count(); ++i)
        adv.lstFields.setTicked(i, fieldChoice(selection, adv.lstFields.text(i)).summed);
    VorlanReportForm& form = session.reportForm();
    form.lstOutput.clear();
    for (const QString& field : form.lstAvailable.texts())
        if (fieldChoice(selection, field).output)
            form.lstOutput.addItem(field);
}

// An automatic report uses the host's settings for itself alone: whatever happens, the user's
// settings record comes back afterwards and the form closes without storing anything, so the
// stored "PwInf" stays the user's.
class UserSettingsKept {
public:
    explicit UserSettingsKept(ReportThreadState& session)
        : session_(session), user_(session.settings) {}
    ~UserSettingsKept() {
        if (session_.hasReportForm()) {
            VorlanReportForm& form = session_.reportForm();
            form.state().AutoReport = true; // the form's unload stores nothing in automatic use
            form.cmdClose_Click();
            form.state().AutoReport = false;
        }
        session_.settings = user_;
    }

private:
    ReportThreadState& session_;
    AdvancedSettingsRecord user_;
};

} // namespace

ReporterEntryPoints::AutomaticResult
ReporterEntryPoints::AutoCvReporter(Caller& caller, QVariantList& params,
                                    const AutomaticOptions& options) {
    AutomaticResult result;
    if (busy(caller))
        return result;
    // A NUL would end the name where the system reads it: every volume into one file "x".
    if (text(params[AutoFileName]).contains(QChar(0))) {
        result.failure = QStringLiteral("The file name holds a NUL character.");
        return result;
    }
    Run run(caller, params[AutoRecordset], true);
    try {
        if (!run.prepare(text(params[AutoPicFields]), text(params[AutoGraphicFolder])))
            return result;
        ReportThreadState& session = run.session();
        const UserSettingsKept kept(session);
        VorlanReportForm& form = session.reportForm();
        form.state().AutoReport = true;
        // The hidden form is loaded for what the host sees of it: the public members of the run
        // (pages, records), the field lists and the settings entries it shows later. The report
        // is built here from the host's arguments.
        form.Load(); // the first touch of the form loads it, hidden
        bool showInBrowser = form.chkBrowser != 0;
        bool print = form.chkPrinter != 0;
        switch (params[AutoRepAction].toInt()) {
        case 0:
            showInBrowser = print = false;
            break;
        case 1:
            showInBrowser = false;
            print = true;
            break;
        case 10:
            showInBrowser = true;
            print = false;
            break;
        case 11:
            showInBrowser = print = true;
            break;
        default:
            break;
        }
        form.cmdAdvanced_Click();
        const QVariant& reserved = params[AutoObjReserved];
        const DispatchPtr ObjReserved = Variant::toObject(reserved);
        if (!Variant::isMissing(reserved) && ObjReserved) {
            try {
                ObjReserved->idOfName(u"Item"_s);
            } catch (const AutomationError&) {
                return result; // not a collection
            }
        }
        applyAutomaticSettings(session, params[AutoForFutureUse], ObjReserved);
        VorlanAdvancedSet& adv = session.advancedForm();
        adv.applySettings();
        // The rows, the output and summed fields, the pictures and the settings as the form
        // took them from the rows and the host's selection; the rest from the host.
        Report report = form.report();
        report.recordsPerPage = caller.recordsPerPage;
        const QString title = Blanks::trimmed(text(params[AutoFileTitle]));
        report.title = title.isEmpty() ? QStringLiteral("Auto-Generated Report") : title;
        report.insertDate = options.insertDate;
        report.tableColor = options.tableColor;
        report.showInBrowser = showInBrowser;
        report.print = print;
        const QString fileName = Blanks::trimmed(text(params[AutoFileName]));
        report.fileName = fileName.isEmpty() ? QStringLiteral("AutoGenRep") : fileName;
        report.applicationPath = caller.applicationPath;
        report.writing = options.replace ? Report::Writing::Replace : Report::Writing::Append;
        form.generate(report);
        adv.RevertToRealAdvSettings(true);
        // A report that could not be written is no report.
        result.failure = form.GenerateFailure;
        result.written = form.GenerateFailure.isEmpty();
        if (result.written)
            result.volumes = form.GeneratedVolumes;
        return result;
    } catch (const AutomationError& e) {
        result.failure = e.message();
        return result;
    }
}

ReporterEntryPoints::AutomaticResult ReporterEntryPoints::AutoCvReporter(Caller& caller,
                                                                         QVariantList& params) {
    return AutoCvReporter(caller, params, AutomaticOptions{});
}

DispatchPtr ReporterEntryPoints::CurrentRecordset(const DispatchPtr& LastRecordset) {
    if (auto records = std::dynamic_pointer_cast<Recordset>(LastRecordset)) {
        if (records->isConnected()) {
            try {
                records->Requery();
            } catch (const AutomationError&) {
            }
        }
    }
    return LastRecordset;
}

} // namespace CorvaneVorlan
