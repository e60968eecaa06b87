#pragma once

#include "automation/Variant.h"

#include <QString>
#include <QStringList>

namespace cv {

// The state one report run shares between the report form, the generation driver and the
// section writer: the report form's public members with their setter rules, the grid-column
// arrays, and the control that opened the report. One copy per report session; the
// report form resets it when it is created.
struct ReportRunState {
    int CurPage = 0;   // from 1; during generation, the volume being written
    int TotalPage = 0; // reads 1 while a generation of the current page alone runs
    int NumRecsOnPage = 0;
    int CumTotalRecs = 0;
    bool ContainPictureFilenameField = false;
    bool AutoReport = false;

    // Column i of the preview grid shows field GridFieldNames[i]; PictureFolders[i] is the
    // folder (ending in "/") of its picture files, empty for a column that holds no pictures.
    // Both stay empty until the report form has shown a page.
    QStringList GridFieldNames;
    QStringList PictureFolders;

    // The control that opened the report, reached by member name ("MaxRecsPerPage",
    // "SupplyFileName", "RaiseCvReportStatus").
    DispatchPtr ReporterControl;

    const QString& GraphicFolderPath() const { return GraphicFolderPath_; }
    // Trimmed; only an absolute path is taken (a trailing "/" is added), anything else keeps
    // the previous value.
    void setGraphicFolderPath(const QString& value);
    const QString& thePicFields() const { return thePicFields_; }
    void setThePicFields(const QString& value);

private:
    QString GraphicFolderPath_;
    QString thePicFields_;
};

} // namespace cv
