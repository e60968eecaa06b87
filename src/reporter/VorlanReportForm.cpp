// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanReportForm.h"

#include "automation/Dispatch.h"
#include "data/Recordset.h"
#include "platform/PictureFile.h"
#include "platform/PlatformServices.h"
#include "reportengine/FieldCategory.h"
#include "reportengine/ReportJob.h"
#include "reportengine/TableColor.h"
#include "reportengine/ValueText.h"
#include "reporter/ReportFormContext.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/Blanks.h"
#include "shared/ControlThreadState.h"
#include "shared/FileNames.h"

#include <QCoreApplication>
#include <optional>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

constexpr int InternetFileType = 5; // Cv_Internet_Files

// The size of the picture in `path`, or an empty size when the file is missing or is not a
// picture that can be read.
QSize pictureSize(const QString& path) {
    if (path.isEmpty())
        return {};
    const QImage image = PictureFile::read(path);
    return image.isNull() ? QSize() : image.size();
}

// Save As keeps internet file names only: ".htm" is added unless the name already has ".htm"
// or ".asp" (looked for from its second character, with letter case), and the bare name is
// taken when it has ".htm", ".html" or ".asp" in any letter case.
QString savedFileName(QString name) {
    if (name.isEmpty())
        return {};
    if (name.indexOf(".htm"_L1, 1) < 0 && name.indexOf(".asp"_L1, 1) < 0)
        name += u".htm"_s;
    const bool internet = name.indexOf(".htm"_L1, 1, Qt::CaseInsensitive) >= 0 ||
                          name.indexOf(".asp"_L1, 1, Qt::CaseInsensitive) >= 0;
    return internet ? FileNames::justFileName(name).toLower() : QString();
}

} // namespace

const QStringList VorlanReportForm::SelectAllOnFocus = {u"txtTitle"_s};

VorlanReportForm::VorlanReportForm(ReportFormContext& shared, VorlanAdvancedSet& advanced)
    : shared_(shared), advanced_(advanced) {}

VorlanReportForm::~VorlanReportForm() = default;

void VorlanReportForm::setRows(std::shared_ptr<Recordset> rows, int recordsPerPage) {
    rows_ = std::move(rows);
    recordsPerPage_ = recordsPerPage;
}

void VorlanReportForm::showStatus(const Status& figures) {
    status_ = figures;
    Q_EMIT statusChanged();
}

void VorlanReportForm::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    resetControls();
    Caption = tr("%1 Report Form").arg(ControlThreadState::forThread().DeveloperCompanyName);
    dtpInsert = QDate::currentDate();
    cboBGcolorIndex = 0;
    SplitIntoPages();
    ShowPage();
    if (choices_) {
        takeChoices(*choices_);
        choices_.reset();
    }
    Q_EMIT changed();
}

void VorlanReportForm::setChoices(const Report& choices) {
    choices_ = choices;
}

// The controls as the report describes them; output fields the rows lack are left out.
void VorlanReportForm::takeChoices(const Report& r) {
    lstOutput.clear();
    for (const QString& field : r.fieldNames)
        if (mayOutput(field))
            lstOutput.addItem(field);
    txtTitle = r.title;
    chkInsert = r.insertDate ? 1 : 0;
    if (r.date.isValid())
        dtpInsert = r.date;
    // The list spells one colour "FUCHIA"; a report may name it as browsers do.
    const int colour = TableColor::indexOf(r.tableColor);
    if (colour >= 0)
        cboBGcolorIndex = colour;
    chkBrowser = r.showInBrowser ? 1 : 0;
    chkPrinter = r.print ? 1 : 0;
    txtFileName = ReportJob::normalisedFileName(r.fileName, false);
}

void VorlanReportForm::Unload() {
    if (!loaded_)
        return;
    pageSet_.reset();
    // An automatic report's settings are the host's, for that report alone: never stored.
    if (!state().AutoReport)
        advanced_.SaveUserSettings();
    pageSets_.clear();
    clone_.reset();
    loaded_ = false;
    resetControls();
    Q_EMIT changed();
}

void VorlanReportForm::resetControls() {
    Caption.clear();
    lstAvailable.clear();
    lstOutput.clear();
    cmdPageEnabled = {};
    txtTitle.clear();
    chkInsert = 1;
    dtpInsert = QDate();
    cboBGcolorIndex = -1;
    chkBrowser = 1;
    chkPrinter = 0;
    txtFileName.clear();
    Frame1Visible = Frame2Visible = true;
    Frame3Visible = false;
    status_ = {};
    chkDeleteOnCancel = chkCancel = 0;
    lblPage.clear();
    MSHFlexGrid1.clear();
}

QString VorlanReportForm::cboBGcolorText() const {
    return TableColor::listName(cboBGcolorIndex);
}

// Pages are views of row ranges of one clone of the rows: they share its stored values, so
// cutting a million records into pages copies none of them.
void VorlanReportForm::SplitIntoPages() {
    ReportFormState& s = state();
    pageSets_.clear();
    pageSet_.reset();
    clone_.reset();
    s.CurPage = 0;
    if (rows_) {
        try {
            clone_ = rows_->Clone();
        } catch (const std::exception&) {
            clone_.reset();
        }
    }
    pages_ = paginate(s.CumTotalRecs, recordsPerPage_, clone_ != nullptr);
    s.TotalPage = pages_.pageCount;
    pageSets_.resize(size_t(s.TotalPage));
    s.CurPage = s.TotalPage > 0 ? 1 : 0;
    pageSet_ = PageSets(s.CurPage);
    if (s.TotalPage > 1)
        cmdPageEnabled[Next] = cmdPageEnabled[Last] = true;
    showPageLabel();
}

std::shared_ptr<Recordset> VorlanReportForm::PageSets(int page) {
    if (page < 1 || page > int(pageSets_.size()) || !clone_)
        return nullptr;
    std::shared_ptr<Recordset>& set = pageSets_[size_t(page - 1)];
    if (!set)
        set = pageRows(*clone_, pages_, page);
    return set;
}

void VorlanReportForm::showPageLabel() {
    lblPage = tr("Page %1 of %2").arg(state().CurPage).arg(state().TotalPage);
}

void VorlanReportForm::ShowPage() {
    ReportFormState& s = state();
    MSHFlexGrid1.clear();
    s.NumRecsOnPage = 0;
    if (!pageSet_)
        return;
    QStringList headings;
    std::shared_ptr<Recordset> rows;
    try {
        s.NumRecsOnPage = pageSet_->RecordCount();
        for (int c = 0; c < pageSet_->fieldCount(); ++c)
            headings.append(pageSet_->fieldDefinition(c).name);
        rows = pageSet_->Clone();
    } catch (const std::exception&) {
        rows.reset();
    }
    fillFieldListsOnce(headings);
    MSHFlexGrid1.showRows(rows, headings,
                          s.ContainPictureFilenameField ? gridPictures(rows, headings)
                                                        : PreviewGrid::Pictures());
}

// The first page shown after loading names the fields: the available list (all ticked) and
// the grid-column arrays the section writer reads. Names keep their inner blanks: they must
// name the record set's fields.
void VorlanReportForm::fillFieldListsOnce(const QStringList& headings) {
    if (!lstAvailable.isEmpty())
        return;
    ReportFormState& s = state();
    for (const QString& name : headings)
        lstAvailable.addItem(name, true);
    s.GridFieldNames = headings;
    s.PictureFolders =
        ReportPictures::foldersOf(s.GridFieldNames, s.GraphicFolderPath(), s.thePicFields());
}

PreviewGrid::Pictures VorlanReportForm::gridPictures(const std::shared_ptr<Recordset>& rows,
                                                     const QStringList& headings) const {
    PreviewGrid::Pictures pictures;
    if (!rows)
        return pictures;
    const QStringList& folders = state().PictureFolders;
    for (int c = 0; c < folders.size() && c < headings.size(); ++c) {
        if (folders[c].isEmpty())
            continue;
        for (int r = 0; r < rows->RecordCount(); ++r) {
            rows->setBookmark(r + 1);
            const QString path = FileNames::ShortFileName(
                folders[c] + Blanks::trimmed(Variant::text(rows->value(c))));
            const QSize size = pictureSize(path);
            if (size.isValid())
                pictures[{r, c}] = {path, size};
        }
    }
    return pictures;
}

void VorlanReportForm::cmdPage_Click(int Index) {
    ReportFormState& s = state();
    switch (Index) {
    case First:
        s.CurPage = qMin(1, s.TotalPage);
        if (s.TotalPage > 1)
            cmdPageEnabled[Next] = cmdPageEnabled[Last] = true, cmdPageEnabled[First] = false;
        cmdPageEnabled[Previous] = false;
        break;
    case Previous:
        if (s.CurPage > 1) {
            --s.CurPage;
            cmdPageEnabled[Next] = cmdPageEnabled[Last] = true;
            if (s.CurPage == 1)
                cmdPageEnabled[First] = cmdPageEnabled[Previous] = false;
        }
        break;
    case Next:
        if (s.CurPage < s.TotalPage) {
            ++s.CurPage;
            cmdPageEnabled[First] = cmdPageEnabled[Previous] = true;
            if (s.CurPage == s.TotalPage)
                cmdPageEnabled[Next] = cmdPageEnabled[Last] = false;
        }
        break;
    case Last:
        s.CurPage = s.TotalPage;
        if (s.TotalPage > 1)
            cmdPageEnabled[First] = cmdPageEnabled[Previous] = true, cmdPageEnabled[Last] = false;
        cmdPageEnabled[Next] = false;
        break;
    default:
        return;
    }
    pageSet_ = PageSets(s.CurPage);
    ShowPage();
    showPageLabel();
    Q_EMIT changed();
}

// Two columns may share a name (see columnsByName): a name goes to the output list as often as
// the rows have columns of that name, and the n-th of them stands for the n-th column.
bool VorlanReportForm::mayOutput(const QString& name) const {
    return lstOutput.texts().count(name) < lstAvailable.texts().count(name);
}

void VorlanReportForm::cmdDirection_Click(int Index) {
    if (Index == 0) {
        for (const QString& name : lstAvailable.tickedTexts())
            if (mayOutput(name))
                lstOutput.addItem(name);
    } else if (Index == 1) {
        for (int i = lstOutput.count() - 1; i >= 0; --i)
            if (lstOutput.ticked(i))
                lstOutput.removeItem(i);
    }
    Q_EMIT changed();
}

// The moved item is ticked and stays the current item, so repeated moves carry it along.
void VorlanReportForm::moveOutputItem(int from, int to) {
    const QString text = lstOutput.text(from);
    const int insertAt = to < from ? to : to + 1;
    lstOutput.insertItem(insertAt, text);
    lstOutput.removeItem(to < from ? from + 1 : from);
    lstOutput.setTicked(to, true);
    lstOutput.setCurrentIndex(to);
}

void VorlanReportForm::cmdMoveUpDown_Click(int Index) {
    const int i = lstOutput.currentIndex();
    if (i < 0)
        return;
    if (Index == 0 && i > 0)
        moveOutputItem(i, i - 1);
    else if (Index == 1 && i < lstOutput.count() - 1)
        moveOutputItem(i, i + 1);
}

void VorlanReportForm::lstAvailable_KeyDown(int, int Shift) {
    if (Shift == ShiftAlt)
        ToggleAllItems(lstAvailable);
}

// Shift+arrow moves the current item and then steps the current index back by one, so that
// the list's own handling of the same arrow lands on the moved item.
void VorlanReportForm::lstOutput_KeyDown(int KeyCode, int Shift) {
    if (Shift == ShiftMask && KeyCode == KeyUp) {
        cmdMoveUpDown_Click(0);
        lstOutput.setCurrentIndex(lstOutput.currentIndex() + 1);
    } else if (Shift == ShiftMask && KeyCode == KeyDown) {
        cmdMoveUpDown_Click(1);
        lstOutput.setCurrentIndex(lstOutput.currentIndex() - 1);
    } else if (Shift == ShiftAlt) {
        ToggleAllItems(lstOutput);
    }
}

void VorlanReportForm::ToggleAllItems(CheckedList& list) {
    for (int i = 0; i < list.count(); ++i)
        list.setTicked(i, !list.ticked(i));
}

// The folder is handed over as stored: lower-casing it, harmless on a case-insensitive file
// system, would name another folder here.
void VorlanReportForm::cmdSaveAs_Click() {
    QString answer;
    if (const DispatchPtr control = shared_.ReporterControl) {
        try {
            answer = control
                         ->call(u"SupplyFileName"_s,
                                {QStringLiteral("Save As (Htm or Asp file)"),
                                 shared_.applicationPath + u"Reports/"_s, InternetFileType, false})
                         .toString();
        } catch (const std::exception&) {
            answer.clear();
        }
    }
    txtFileName = savedFileName(answer);
    Q_EMIT changed();
}

void VorlanReportForm::cmdAdvanced_Click() {
    VorlanAdvancedSet& advanced = advanced_;
    advanced.lstFields.clear();
    try {
        if (!pageSet_)
            return;
        pageSet_->MoveFirst();
        // Heading k is field k of the page: fields that share a name are each looked at.
        const QStringList headings = MSHFlexGrid1.headings();
        for (int index = 0; index < headings.size(); ++index) {
            const QString& name = headings[index];
            if (index >= pageSet_->fieldCount() ||
                pageSet_->fieldDefinition(index).name.compare(name, Qt::CaseInsensitive) != 0)
                return;
            const FieldDefinition& field = pageSet_->fieldDefinition(index);
            if (FieldCategory(field.attributes, field.type) == "number"_L1 &&
                ValueText::isNumeric(pageSet_->value(index)))
                advanced.lstFields.addItem(name);
        }
    } catch (const std::exception&) {
        return;
    }
    if (!state().AutoReport)
        advanced.ShowModal();
}

Report VorlanReportForm::report() const {
    const ReportFormState& s = state();
    const VorlanAdvancedSet& advanced = advanced_;
    Report r;
    r.rows = clone_;
    r.recordCount = s.CumTotalRecs;
    r.recordsPerPage = recordsPerPage_;
    r.fieldNames = lstOutput.texts();
    r.summedFields = advanced.lstFields.tickedTexts();
    r.pictures = {s.ContainPictureFilenameField, s.GridFieldNames, s.PictureFolders};
    r.title = txtTitle;
    r.insertDate = chkInsert != 0;
    r.date = dtpInsert;
    r.tableColor = cboBGcolorText();
    r.settings = shared_.settings;
    r.pages = advanced.OptPages == 0 ? Report::Pages::All : Report::Pages::Current;
    r.currentPage = s.CurPage;
    r.showInBrowser = chkBrowser != 0;
    r.print = chkPrinter != 0;
    r.fileName = txtFileName;
    r.automatic = s.AutoReport;
    r.applicationPath = shared_.applicationPath;
    return r;
}

namespace {

// The user's run: the status panel shows the figures, and its two boxes answer.
class StatusPanel : public ReportJob::Progress {
public:
    explicit StatusPanel(VorlanReportForm& form) : form_(form) {}
    void report(ReportJob::Status& status) override {
        status.CancelReport = form_.chkCancel != 0;
        status.DeletePagesOnCancel = form_.chkDeleteOnCancel != 0;
        form_.showStatus({status.TotalPage, status.CurPage, status.ElapsedSeconds});
    }
    void failed(const QString& reason, ReportJob::Status&) override {
        PlatformServices::current().messages->showMessage(
            QCoreApplication::translate("CorvaneVorlan::VorlanReportForm",
                                        "The report could not be written.\n%1")
                .arg(reason),
            QString::fromLatin1(CvVorlanTypeLib::LibraryName), MessagePresenter::Warning);
    }

private:
    VorlanReportForm& form_;
};

// An automatic report's progress goes to the host as the control's status event, whose by-
// reference arguments carry the host's cancel back; a failure is told in a last one.
class HostStatus : public ReportJob::Progress {
public:
    HostStatus(ReportFormContext& shared, const ReportFormState& shown)
        : shared_(shared), shown_(shown) {}

    void report(ReportJob::Status& status) override {
        const DispatchPtr control = shared_.ReporterControl;
        if (!control)
            return;
        // The event's page numbers are 16-bit: past 32767 pages they stay at 32767 rather than
        // overflowing, which would lose the status report and with it the host's cancel.
        QVariantList args{qMin(status.TotalPage, MaxEventPage), status.ElapsedSeconds,
                          qMin(status.CurPage, MaxEventPage),   status.CancelReport,
                          status.DeletePagesOnCancel,           status.StatusExtra};
        try {
            // The member is looked up once per report: a report raises thousands of them.
            if (!statusId_)
                statusId_ = control->idOfName(QStringLiteral("RaiseCvReportStatus"));
            QList<NamedArgument> none;
            control->invoke(*statusId_, InvokeKind::Method, args, none);
        } catch (...) {
            return; // a failing status report is skipped like every other step
        }
        status.CancelReport = args[3].toBool();
        status.DeletePagesOnCancel = args[4].toBool();
        status.StatusExtra = args[5];
    }

    // The last report names the page the form shows, as every report after the run would.
    void failed(const QString& reason, ReportJob::Status& status) override {
        QCoreApplication::processEvents();
        status.TotalPage = shown_.TotalPage;
        status.CurPage = shown_.CurPage;
        status.StatusExtra = reason;
        report(status);
    }

private:
    // The largest page number the event carries.
    static constexpr int MaxEventPage = 32767;
    ReportFormContext& shared_;
    const ReportFormState& shown_;
    std::optional<int> statusId_;
};

} // namespace

void VorlanReportForm::cmdGenerate_Click() {
    generate(report());
}

void VorlanReportForm::generate(const Report& report) {
    if (state().AutoReport) {
        HostStatus host(shared_, state());
        run(report, host);
    } else {
        StatusPanel panel(*this);
        run(report, panel);
    }
}

void VorlanReportForm::generate(ReportJob::Progress& progress) {
    run(report(), progress);
}

void VorlanReportForm::run(const Report& r, ReportJob::Progress& progress) {
    FocusRequest.clear();
    GenerateFailure.clear();
    GeneratedVolumes.clear();
    switch (ReportJob::refusal(r)) {
    case ReportJob::Refusal::NoOutputFields:
        FocusRequest = u"lstOutput"_s;
        break;
    case ReportJob::Refusal::NoFileName:
        FocusRequest = u"txtFileName"_s;
        break;
    case ReportJob::Refusal::TooManyFields:
        PlatformServices::current().messages->showMessage(
            tr("Too many fields!"), QString::fromLatin1(CvVorlanTypeLib::LibraryName),
            MessagePresenter::NoIcon);
        break;
    case ReportJob::Refusal::None: {
        Frame1Visible = Frame2Visible = false;
        Frame3Visible = true;
        chkCancel = chkDeleteOnCancel = 0;
        showStatus({});
        ReportJob job(r, PlatformServices::current());
        job.run(progress);
        GenerateFailure = job.failure();
        GeneratedVolumes = job.volumeFiles();
        Frame1Visible = Frame2Visible = true;
        Frame3Visible = false;
        break;
    }
    }
    Q_EMIT changed();
}

} // namespace CorvaneVorlan
