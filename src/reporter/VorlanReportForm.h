#pragma once

#include "reporter/CheckedList.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cv {

class Recordset;
struct ReportRunState;

// The report form without its widgets: the state of every control, the page model over the
// thread's ReportRecordset and the handlers. A view shows these members and forwards its
// events. The public members of the report run (CurPage, TotalPage, ...) are the thread's
// ReportRunState. One form per thread, created on first use; Load() and Unload() follow the
// form's own loading and unloading.
//
// Page counts are 32-bit: a record set of more than 32767 pages pages, previews and labels
// like any other.
class VorlanReportForm {
public:
    enum PageButton { First, Previous, Next, Last };
    static constexpr int KeyUp = 38;
    static constexpr int KeyDown = 40;
    static constexpr int ShiftMask = 1;
    static constexpr int ShiftAlt = 5;
    // Records per page when the control gives no usable MaxRecsPerPage (its own default).
    static constexpr int DefaultRecsPerPage = 10;
    // More pages than this are cut into pages of LargeRecsPerPage instead.
    static constexpr int MaxPagesBeforeLargePages = 100;
    static constexpr int LargeRecsPerPage = 200;
    // Text boxes whose whole text the view selects when they get the focus.
    static const QStringList SelectAllOnFocus;
    static const QStringList TableColors;

    // A preview cell shown as a picture: the file and the picture's size in pixels, which the
    // cell's row and column grow to.
    struct GridPicture {
        QString path;
        QSize size;
    };

    VorlanReportForm(); // Form_Initialize
    ~VorlanReportForm();

    static VorlanReportForm& forThread();
    static bool isCreated();
    static void discard();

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

    // Generate: runs the generation driver. Afterwards FocusRequest names the control the
    // view gives the focus to ("lstOutput", "txtFileName"), or is empty.
    void cmdGenerate_Click();
    QString FocusRequest;

    // The page model: pages 1 to TotalPage; a null set for any other number.
    int RecsPerPage() const { return recsPerPage_; }
    std::shared_ptr<Recordset> PageSets(int page);
    const std::shared_ptr<Recordset>& PageSet() const { return pageSet_; }
    void setPageSet(std::shared_ptr<Recordset> page) { pageSet_ = std::move(page); }

    // The preview grid: the headings (field names), data rows counted from 0; the last
    // column is right-aligned, the others left-aligned.
    int gridRowCount() const;
    QVariant gridValue(int row, int column) const;
    const GridPicture* gridPicture(int row, int column) const;

    static ReportRunState& state();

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
    QString lblTotalPages;
    QString lblElapsedSeconds;
    QString lblCurPage;
    int chkDeleteOnCancel = 0;
    int chkCancel = 0;
    QString lblPage;
    QStringList MSHFlexGrid1Headings;

private:
    void resetControls();
    void showPageLabel();
    void fillFieldListsOnce();
    void fillPictureFolders();
    void placePictures();
    void moveOutputItem(int from, int to);

    bool loaded_ = false;
    int recsPerPage_ = 0;
    std::shared_ptr<Recordset> clone_;
    std::vector<std::shared_ptr<Recordset>> pageSets_;
    std::shared_ptr<Recordset> pageSet_;
    std::shared_ptr<Recordset> gridRows_;
    std::map<std::pair<int, int>, GridPicture> gridPictures_;
};

} // namespace cv
