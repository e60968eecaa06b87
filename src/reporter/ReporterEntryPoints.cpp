#include "reporter/ReporterEntryPoints.h"

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"
#include "control/ControlShared.h"
#include "data/AdoTypes.h"
#include "data/Recordset.h"
#include "platform/MessageBoxes.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/ReportRunState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace cv {

namespace {

thread_local std::function<void()> showReportForm;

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

// The value a field selection gives `field`: a field that is not a key of the selection
// counts as selected for everything.
int selectionValue(const DispatchPtr& selection, const QString& field) {
    try {
        return coerceArgument(selection->call("Item", {field}), VarType::Long).toInt();
    } catch (const AutomationError&) {
        return 2;
    }
}

} // namespace

// One call of an entry point: the busy flag, the bookmark, the hourglass and the clean-up
// that every path reaches once the call has started.
class ReporterEntryPoints::Run {
public:
    Run(Caller& caller, QVariant& recordsetArgument, bool automatic)
        : caller_(caller), argument_(recordsetArgument), automatic_(automatic) {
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

    // Steps up to the shared record set: the static copy of a forward-only set, the count,
    // LastRecordset and ReportRecordset, the settings form's field list and control. False
    // when there are no records.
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
        records_->MoveFirst();
        const int count = records_->Eof() ? 0 : records_->RecordCount();
        if (count == 0)
            return false;
        caller_.LastRecordset = records_;
        ControlShared::forThread().ReportRecordset = records_;
        VorlanAdvancedSet::forThread().lstFields.clear();
        // The report form's members belong to the form object: touching it creates it (which
        // starts a fresh run) before they are set.
        VorlanReportForm::forThread();
        ReportRunState& run = ReportRunState::forThread();
        run.ReporterControl = caller_.ReporterControl;
        run.CumTotalRecs = count;
        run.ContainPictureFilenameField = !picFields.trimmed().isEmpty();
        run.setThePicFields(picFields);
        run.setGraphicFolderPath(graphicFolder);
        return true;
    }

    void restoreCursor() { cursor_.restore(); }

private:
    Caller& caller_;
    QVariant& argument_;
    bool automatic_;
    std::shared_ptr<Recordset> records_;
    QVariant bookmark_;
    WaitCursor cursor_;
};

std::shared_ptr<Recordset> ReporterEntryPoints::staticCopy(Recordset& source,
                                                           const std::function<void()>& yield) {
    QList<FieldDefinition> fields;
    for (const FieldDefinition& f : source.copyFieldDefinitions()) {
        fields << f;
        yield();
    }
    auto copy = Recordset::createUnconnected(fields);
    for (; !source.Eof(); source.MoveNext()) {
        QVariantList values;
        for (int i = 0; i < source.fieldCount(); ++i)
            values << source.value(i);
        copy->AddNew(values);
        yield();
    }
    source.Close();
    if (!copy->Eof() || copy->RecordCount() > 0)
        copy->MoveFirst();
    return copy;
}

bool ReporterEntryPoints::ShowCvReporter(Caller& caller, QVariantList& params) {
    if (caller.ReportBusy) {
        MessageBoxes::show("A report is currently being generated\nplease try again in a few "
                           "seconds",
                           caller.ambientDisplayName);
        return false;
    }
    Run run(caller, params[ShowRecordset], false);
    try {
        if (!run.prepare(text(params[ShowPicFields]), text(params[ShowGraphicFolder])))
            return false;
        run.restoreCursor();
        if (!showReportForm)
            return false; // no view to display the form in
        showReportForm();
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

namespace {

// The host's settings for this report, into the advanced settings form; the user's own
// entries are kept in UserSettingsSnapshot and come back afterwards.
void applyAutomaticSettings(const QVariant& forFutureUse, const DispatchPtr& ObjReserved) {
    VorlanAdvancedSet& adv = VorlanAdvancedSet::forThread();
    AdvancedSettingsRecord& record = AdvancedSettingsRecord::forThread();
    record.UserSettingsSnapshot = {adv.txtHeaderFooter[0], adv.txtHeaderFooter[1],
                                   adv.chkNotes != 0,      adv.OptNotesPosition == 0,
                                   adv.txtNotes,           adv.lblLogo[0],
                                   adv.lblLogo[1],         adv.txtLink[0],
                                   adv.txtLink[1],         adv.OptPages == 0};
    if (Variant::isMissing(forFutureUse)) {
        adv.txtHeaderFooter = {};
        adv.chkNotes = 0;
        adv.OptNotesPosition = 0;
        adv.txtNotes.clear();
        adv.lblLogo = {record.LogoFile, record.SignatureFile};
        adv.txtLink = {record.WebsiteAddress, record.EmailAddress};
        adv.OptPages = 0;
    } else {
        const QVariantList given = forFutureUse.toList(); // no array: every entry stays
        const auto element = [&](int i) -> std::optional<QVariant> {
            if (i < given.size())
                return given[i];
            return std::nullopt;
        };
        const auto flag = [](const QVariant& v) {
            return coerceArgument(v, VarType::Boolean).toBool();
        };
        const std::array<std::function<void(const QVariant&)>, 10> set{
            [&](const QVariant& v) { adv.txtHeaderFooter[0] = Variant::text(v); },
            [&](const QVariant& v) { adv.txtHeaderFooter[1] = Variant::text(v); },
            [&](const QVariant& v) { adv.chkNotes = flag(v) ? 1 : 0; },
            [&](const QVariant& v) { adv.OptNotesPosition = flag(v) ? 0 : 1; },
            [&](const QVariant& v) { adv.txtNotes = Variant::text(v); },
            [&](const QVariant& v) { adv.lblLogo[0] = Variant::text(v); },
            [&](const QVariant& v) { adv.lblLogo[1] = Variant::text(v); },
            [&](const QVariant& v) { adv.txtLink[0] = Variant::text(v); },
            [&](const QVariant& v) { adv.txtLink[1] = Variant::text(v); },
            [&](const QVariant& v) { adv.OptPages = flag(v) ? 0 : 1; },
        };
        for (int i = 0; i < 10; ++i) {
            if (const auto v = element(i)) {
                try {
                    set[i](*v);
                } catch (const AutomationError&) {
                }
            }
        }
    }

    DispatchPtr selection;
    if (ObjReserved) {
        try {
            selection = Variant::toObject(ObjReserved->call("Item", {1}));
        } catch (const AutomationError&) {
        }
    }
    for (int i = 0; i < adv.lstFields.count(); ++i)
        adv.lstFields.setTicked(i, !selection ||
                                       selectionValue(selection, adv.lstFields.text(i)) == 2);
    VorlanReportForm& form = VorlanReportForm::forThread();
    form.lstOutput.clear();
    for (const QString& field : form.lstAvailable.texts())
        if (!selection || selectionValue(selection, field) > 0)
            form.lstOutput.addItem(field);
}

} // namespace

bool ReporterEntryPoints::AutoCvReporter(Caller& caller, QVariantList& params) {
    if (caller.ReportBusy)
        return false;
    Run run(caller, params[AutoRecordset], true);
    try {
        if (!run.prepare(text(params[AutoPicFields]), text(params[AutoGraphicFolder])))
            return false;
        ReportRunState& state = ReportRunState::forThread();
        state.AutoReport = true;
        VorlanReportForm& form = VorlanReportForm::forThread();
        form.Load(); // the first touch of the form loads it, hidden
        const QString fileName = text(params[AutoFileName]).trimmed();
        form.txtFileName = fileName.isEmpty() ? QStringLiteral("AutoGenRep") : fileName;
        const QString title = text(params[AutoFileTitle]).trimmed();
        form.txtTitle = title.isEmpty() ? QStringLiteral("Auto-Generated Report") : title;
        switch (params[AutoRepAction].toInt()) {
        case 0:
            form.chkBrowser = form.chkPrinter = 0;
            break;
        case 1:
            form.chkBrowser = 0;
            form.chkPrinter = 1;
            break;
        case 10:
            form.chkBrowser = 1;
            form.chkPrinter = 0;
            break;
        case 11:
            form.chkBrowser = form.chkPrinter = 1;
            break;
        default:
            break;
        }
        form.cmdAdvanced_Click();
        const QVariant& reserved = params[AutoObjReserved];
        const DispatchPtr ObjReserved = Variant::toObject(reserved);
        if (!Variant::isMissing(reserved) && ObjReserved) {
            try {
                ObjReserved->idOfName("Item");
            } catch (const AutomationError&) {
                state.AutoReport = false;
                form.cmdClose_Click();
                return false; // not a collection
            }
        }
        applyAutomaticSettings(params[AutoForFutureUse], ObjReserved);
        VorlanAdvancedSet& adv = VorlanAdvancedSet::forThread();
        adv.cmdApply_Click();
        form.cmdGenerate_Click();
        adv.RevertToRealAdvSettings(true);
        state.AutoReport = false;
        form.cmdClose_Click();
        return true;
    } catch (const AutomationError&) {
        ReportRunState::forThread().AutoReport = false;
        return false;
    }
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

void ReporterEntryPoints::setShowReportForm(std::function<void()> show) {
    showReportForm = std::move(show);
}

} // namespace cv
