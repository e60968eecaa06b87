// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/CvVorlanTypeLib.h"
#include "reportengine/Report.h"
#include "reportengine/ReportJob.h"
#include "reporter/CheckedList.h"
#include "reporter/PreviewGrid.h"
#include "reporter/ReportFormState.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace CorvaneVorlan {

class Recordset;
class VorlanAdvancedSet;
struct ReportFormContext;

// The report form without its widgets: the editor of a Report. It holds the state of every
// control, the page model over the rows an entry point handed it, and the handlers; Generate
// runs the Report its controls describe. A view shows these members, listens to `changed` and
// `statusChanged`, and forwards its events. The public members of the report run (CurPage,
// TotalPage, ...) are the form's ReportFormState. One form per thread (ReportThreadState), created
// on first use; Load() and Unload() follow the form's own loading and unloading.
//
// Page counts are 32-bit: a record set of more than 32767 pages pages, previews and labels
// like any other.
class VorlanReportForm : public QObject {
    Q_OBJECT
public:
    enum PageButton { First, Previous, Next, Last };
    static constexpr int KeyUp = 38;
    static constexpr int KeyDown = 40;
    static constexpr int ShiftMask = 1;
    static constexpr int ShiftAlt = 5;
    // Text boxes whose whole text the view selects when they get the focus.
    static const QStringList SelectAllOnFocus;

    // The figures of the status panel while a report is generated.
    struct Status {
        int TotalPage = 0;
        int CurPage = 0;
        int ElapsedSeconds = 0;
    };

    // Form_Initialize. `advanced` is the settings form its Advanced button opens.
    VorlanReportForm(ReportFormContext& shared, VorlanAdvancedSet& advanced);
    ~VorlanReportForm() override;

    // The rows to report and the records per page the opening control asks for; read each time
    // the form loads, kept when it unloads. The entry points hand them in before they load it.
    void setRows(std::shared_ptr<Recordset> rows, int recordsPerPage);
    // A report whose choices (output fields, title, date line, colour, browser and printer,
    // file name) the controls take the next time the form loads, instead of their defaults.
    void setChoices(const Report& choices);
    bool isLoaded() const { return loaded_; }
    // Loads the form (Form_Load) unless it is loaded.
    void Load();
    // Unloads the form (Form_Unload) when it is loaded; the controls go back to their state
    // before loading.
    void Unload();

    void ShowPage();
    void SplitIntoPages();
    void cmdPage_Click(int Index);
    void cmdDirection_Click(int Index);
    void cmdMoveUpDown_Click(int Index);
    // The key is never consumed: the view lets the list handle it as usual afterwards.
    void lstAvailable_KeyDown(int KeyCode, int Shift);
    void lstOutput_KeyDown(int KeyCode, int Shift);
    static void ToggleAllItems(CheckedList& list);
    void cmdSaveAs_Click();
    void cmdAdvanced_Click();
    void cmdClose_Click() { Unload(); }

    // Generate: runs the report the controls describe. Its progress shows on the status panel,
    // or in an automatic report goes to the host as the reporting control's status event.
    // Afterwards FocusRequest names the control the view gives the focus to ("lstOutput",
    // "txtFileName"), or is empty.
    void cmdGenerate_Click();
    // Generate with the progress handler given.
    void generate(ReportJob::Progress& progress);
    // Generate of `report` rather than the one the controls describe (an automatic report,
    // whose door builds it); the progress goes where cmdGenerate_Click sends it.
    void generate(const Report& report);
    QString FocusRequest;
    // Why the last Generate stopped short; empty when everything was written.
    QString GenerateFailure;
    // The volumes the last Generate left (see ReportJob::volumeFiles).
    QStringList GeneratedVolumes;
    // The report the controls describe.
    Report report() const;

    // The page model: pages 1 to TotalPage; a null set for any other number.
    int RecsPerPage() const { return pages_.recordsPerPage; }
    std::shared_ptr<Recordset> PageSets(int page);
    const std::shared_ptr<Recordset>& PageSet() const { return pageSet_; }

    ReportFormState& state() { return run_; }
    const ReportFormState& state() const { return run_; }

    // A status report of the run: the figures the panel shows.
    void showStatus(const Status& figures);
    const Status& status() const { return status_; }

    QString Caption;
    CheckedList lstAvailable;
    CheckedList lstOutput;
    std::array<bool, 4> cmdPageEnabled{};
    QString txtTitle;
    int chkInsert = 1;
    QDate dtpInsert;
    int cboBGcolorIndex = -1;
    QString cboBGcolorText() const;
    int chkBrowser = 1;
    int chkPrinter = 0;
    QString txtFileName;
    bool Frame1Visible = true;
    bool Frame2Visible = true;
    bool Frame3Visible = false;
    int chkDeleteOnCancel = 0;
    int chkCancel = 0;
    QString lblPage;
    PreviewGrid MSHFlexGrid1;

Q_SIGNALS:
    // Any member a view shows has changed.
    void changed();
    void statusChanged();

private:
    void resetControls();
    void showPageLabel();
    void fillFieldListsOnce(const QStringList& headings);
    // Whether `name` may go to the output list once more.
    bool mayOutput(const QString& name) const;
    PreviewGrid::Pictures gridPictures(const std::shared_ptr<Recordset>& rows,
                                       const QStringList& headings) const;
    void moveOutputItem(int from, int to);
    void takeChoices(const Report& choices);
    void run(const Report& report, ReportJob::Progress& progress);

    ReportFormContext& shared_;
    VorlanAdvancedSet& advanced_;
    ReportFormState run_;
    bool loaded_ = false;
    std::shared_ptr<Recordset> rows_;
    int recordsPerPage_ = CvVorlanTypeLib::DefaultMaxRecsPerPage;
    Pagination pages_;
    std::optional<Report> choices_;
    std::shared_ptr<Recordset> clone_;
    std::vector<std::shared_ptr<Recordset>> pageSets_;
    std::shared_ptr<Recordset> pageSet_;
    Status status_;
};

} // namespace CorvaneVorlan
