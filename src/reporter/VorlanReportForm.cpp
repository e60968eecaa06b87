#include "reporter/VorlanReportForm.h"

#include "reporter/ReportGenerator.h"

#include "automation/Dispatch.h"
#include "data/Recordset.h"
#include "platform/PictureFile.h"
#include "reporter/FieldCategory.h"
#include "reporter/ReportSession.h"
#include "reporter/ValueText.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/Blanks.h"
#include "shared/ControlShared.h"
#include "shared/FileNames.h"

namespace cv {

namespace {

constexpr int InternetFileType = 5; // Cv_Internet_Files

// The control's MaxRecsPerPage; the default when it cannot be read or is not a positive count
// (a zero would divide by zero, a negative count would cut no page at all).
int controlRecsPerPage(const DispatchPtr& control) {
    if (!control)
        return VorlanReportForm::DefaultRecsPerPage;
    try {
        const int value = control->get("MaxRecsPerPage").toInt();
        return value > 0 ? value : VorlanReportForm::DefaultRecsPerPage;
    } catch (const std::exception&) {
        return VorlanReportForm::DefaultRecsPerPage;
    }
}

// The picture folder of each column: the n-th picture field takes the n-th folder of the
// comma list, a picture field without a folder of its own the last folder given. Folders and
// names are trimmed of blanks at their ends only, so a folder such as "My Pictures" keeps
// its name.
QStringList pictureFolders(const QStringList& columns, const QString& folderList,
                           const QString& picFieldList) {
    const QStringList folders =
        folderList.isEmpty() ? QStringList() : folderList.split(',', Qt::KeepEmptyParts);
    const QStringList pics =
        picFieldList.isEmpty() ? QStringList() : picFieldList.split(',', Qt::KeepEmptyParts);
    const QString lastFolder = folders.isEmpty() ? QString() : Blanks::trimmed(folders.last());
    QStringList result;
    for (const QString& column : columns) {
        QString folder;
        for (int k = 0; k < pics.size(); ++k) {
            if (Blanks::trimmed(pics[k]).toUpper() != column.toUpper())
                continue;
            folder = k < folders.size() ? Blanks::trimmed(folders[k]) : QString();
            if (folder.isEmpty())
                folder = lastFolder;
            if (!folder.isEmpty() && !folder.endsWith('/'))
                folder += '/';
            break;
        }
        result.append(folder);
    }
    return result;
}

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
    if (name.indexOf(".htm", 1) < 0 && name.indexOf(".asp", 1) < 0)
        name += ".htm";
    const bool internet = name.indexOf(".htm", 1, Qt::CaseInsensitive) >= 0 ||
                          name.indexOf(".asp", 1, Qt::CaseInsensitive) >= 0;
    return internet ? FileNames::justFileName(name).toLower() : QString();
}

} // namespace

const QStringList VorlanReportForm::SelectAllOnFocus = {"txtTitle"};
const QStringList VorlanReportForm::TableColors = {"WHITE", "RED",    "BLUE",   "GREEN", "YELLOW",
                                                   "GRAY",  "SILVER", "MAROON", "FUCHIA"};

VorlanReportForm::VorlanReportForm(ReportSession& session) : session_(session) {
    // A new form object starts its run afresh; the control that opened the report and the
    // grid-column arrays of the last run are not the form's and are kept.
    ReportRunState& s = state();
    ReportRunState fresh;
    fresh.ReporterControl = s.ReporterControl;
    fresh.GridFieldNames = s.GridFieldNames;
    fresh.PictureFolders = s.PictureFolders;
    s = fresh;
    s.AutoReport = false;
}

VorlanReportForm::~VorlanReportForm() = default;

ReportRunState& VorlanReportForm::state() const {
    return session_.run;
}

void VorlanReportForm::showStatus(const Status& figures) {
    status_ = figures;
    emit statusChanged();
}

void VorlanReportForm::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    resetControls();
    Caption = ControlShared::forThread().DeveloperCompanyName + " Report Form";
    dtpInsert = QDate::currentDate();
    cboBGcolorIndex = 0;
    SplitIntoPages();
    ShowPage();
    emit changed();
}

void VorlanReportForm::Unload() {
    if (!loaded_)
        return;
    pageSet_.reset();
    // An automatic report's settings are the host's, for that report alone: never stored.
    if (!state().AutoReport)
        session_.advancedForm().SaveUserSettings();
    pageSets_.clear();
    clone_.reset();
    loaded_ = false;
    resetControls();
    emit changed();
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
    return TableColors.value(cboBGcolorIndex);
}

// Pages are views of row ranges of one clone of the record set: they share its stored values,
// so cutting a million records into pages copies none of them.
void VorlanReportForm::SplitIntoPages() {
    ReportRunState& s = state();
    pageSets_.clear();
    pageSet_.reset();
    clone_.reset();
    s.TotalPage = 0;
    s.CurPage = 0;
    if (const auto source = std::dynamic_pointer_cast<Recordset>(session_.ReportRecordset)) {
        try {
            clone_ = source->Clone();
        } catch (const std::exception&) {
            clone_.reset();
        }
    }
    recsPerPage_ = controlRecsPerPage(s.ReporterControl);
    const qint64 records = qMax(0, s.CumTotalRecs);
    if (records / recsPerPage_ > MaxPagesBeforeLargePages)
        recsPerPage_ = LargeRecsPerPage;
    if (clone_)
        s.TotalPage = int((records + recsPerPage_ - 1) / recsPerPage_);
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
    if (set)
        return set;
    // CumTotalRecs decides the pages; a page beyond the records the set holds is empty.
    const qint64 first = qint64(page - 1) * recsPerPage_;
    const int available = clone_->RecordCount();
    const int count = int(qBound<qint64>(0, available - first, qint64(recsPerPage_)));
    try {
        set = count > 0 ? clone_->copyRecords(int(first), count)
                        : Recordset::createUnconnected(clone_->copyFieldDefinitions());
    } catch (const std::exception&) {
        set.reset();
    }
    return set;
}

void VorlanReportForm::showPageLabel() {
    lblPage = QStringLiteral("Page %1 of %2").arg(state().CurPage).arg(state().TotalPage);
}

void VorlanReportForm::ShowPage() {
    ReportRunState& s = state();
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
    ReportRunState& s = state();
    for (const QString& name : headings)
        lstAvailable.addItem(name, true);
    s.GridFieldNames = headings;
    s.PictureFolders = pictureFolders(s.GridFieldNames, s.GraphicFolderPath(), s.thePicFields());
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
    ReportRunState& s = state();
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
    emit changed();
}

void VorlanReportForm::cmdDirection_Click(int Index) {
    if (Index == 0) {
        for (const QString& name : lstAvailable.tickedTexts())
            if (!lstOutput.contains(name))
                lstOutput.addItem(name);
    } else if (Index == 1) {
        for (int i = lstOutput.count() - 1; i >= 0; --i)
            if (lstOutput.ticked(i))
                lstOutput.removeItem(i);
    }
    emit changed();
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
    if (const DispatchPtr control = state().ReporterControl) {
        try {
            answer = control
                         ->call("SupplyFileName", {QStringLiteral("Save As (Htm or Asp file)"),
                                                   ControlShared::forThread().AppPath + "Reports/",
                                                   InternetFileType, false})
                         .toString();
        } catch (const std::exception&) {
            answer.clear();
        }
    }
    txtFileName = savedFileName(answer);
    emit changed();
}

void VorlanReportForm::cmdAdvanced_Click() {
    VorlanAdvancedSet& advanced = session_.advancedForm();
    advanced.lstFields.clear();
    try {
        if (!pageSet_)
            return;
        pageSet_->MoveFirst();
        for (const QString& name : MSHFlexGrid1.headings()) {
            const int index = pageSet_->fieldIndex(name);
            if (index < 0)
                return;
            const FieldDefinition& field = pageSet_->fieldDefinition(index);
            if (FieldCategory(field.attributes, field.type) == "number" &&
                ValueText::isNumeric(pageSet_->value(index)))
                advanced.lstFields.addItem(name);
        }
    } catch (const std::exception&) {
        return;
    }
    if (!state().AutoReport)
        advanced.ShowModal();
}

void VorlanReportForm::cmdGenerate_Click() {
    ReportGenerator generator(*this);
    generator.cmdGenerate_Click();
    FocusRequest = generator.focusRequest();
    GenerateFailure = generator.failure();
    emit changed();
}

} // namespace cv
