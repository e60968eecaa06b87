// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// The report form's public members with their setter rules, and the grid-column arrays it
// fills when it shows its first page. A Report made from the form takes its figures from here.
struct ReportFormState {
    int CurPage = 0; // the page shown, from 1
    int TotalPage = 0;
    int NumRecsOnPage = 0;
    int CumTotalRecs = 0;
    bool ContainPictureFilenameField = false;
    bool AutoReport = false;

    // Column i of the preview grid shows field GridFieldNames[i]; PictureFolders[i] is the
    // folder (ending in "/") of its picture files, empty for a column that holds no pictures.
    // Both stay empty until the report form has shown a page.
    QStringList GridFieldNames;
    QStringList PictureFolders;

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

} // namespace CorvaneVorlan
