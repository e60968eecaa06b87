// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CorvaneVorlanExport.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace CorvaneVorlan {
class HtmlReport;
}

/// The CvVorlan control as a widget to place on a Qt form: in Qt Designer (the CorvaneVorlan
/// designer plugin), in a .ui file loaded by QUiLoader or compiled by uic, or in code. It shows
/// the control's face (a small fixed square in BackColor, 345 x 345 twips) and holds the
/// control's design-time properties, which a form saves:
///
///     CvVorlan* vorlan = new CvVorlan(form);
///     vorlan->setInterval(20);
///     vorlan->setDeveloperCompany(QStringLiteral("ACME LTD"));
///     connect(vorlan, &CvVorlan::CvTimer, form, &Form::everyTwentySeconds);
///
/// The class keeps the control's name, CvVorlan, as forms and .ui files name it; it is not in
/// namespace CorvaneVorlan because CorvaneVorlan::CvVorlan is the library's automation object
/// behind
// it.
///
/// A property set here is assigned as a host's code assigns it, with the control's rules (a
/// negative Interval is refused, DoTimer starts or stops the timer, setEnabled restarts the
/// count towards the next CvTimer). Two properties the control takes in one mode only: the
/// company at design time (trimmed, upper-cased), the application path at run time (absolute,
/// with a trailing "/", and the folder reports go below from then on). Designer, QUiLoader and
/// uic restore a form by setting its properties, so in the other mode these two are kept as the
/// form saved them.
class CV_EXPORT CvVorlan : public QWidget {
    Q_OBJECT
    /// Timer period in seconds (see Interval()).
    Q_PROPERTY(int Interval READ Interval WRITE setInterval NOTIFY IntervalChanged)
    /// Whether the timer runs (see DoTimer()).
    Q_PROPERTY(bool DoTimer READ DoTimer WRITE setDoTimer NOTIFY DoTimerChanged)
    /// Records per page of the control's reports (see MaxRecsPerPage()).
    Q_PROPERTY(MaxRecsOnPage MaxRecsPerPage READ MaxRecsPerPage WRITE setMaxRecsPerPage NOTIFY
                   MaxRecsPerPageChanged)
    /// The company in report captions and log titles (see DeveloperCompany()).
    Q_PROPERTY(QString DeveloperCompany READ DeveloperCompany WRITE setDeveloperCompany NOTIFY
                   DeveloperCompanyChanged)
    /// The folder reports and the log go below (see ApplicationPath()).
    Q_PROPERTY(QString ApplicationPath READ ApplicationPath WRITE setApplicationPath NOTIFY
                   ApplicationPathChanged)
    /// Any text (see Tag()).
    Q_PROPERTY(QString Tag READ Tag WRITE setTag NOTIFY TagChanged)
    /// The face's colour (see BackColor()).
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)

public:
    /// The page sizes the control offers for its reports. Its values are any int, not only the
    /// ones named: MaxRecsPerPage keeps whatever it is given (a .ui file or a program may hold
    /// -1 or 2147483647), and the reports fall back on 10 records for one below 1.
    enum MaxRecsOnPage : int {
        Cv_FiveRecs = 5,
        Cv_TenRecs = 10,
        Cv_TwentyRecs = 20,
        Cv_HundredRecs = 100,
        Cv_TwoHunRecs = 200,
        Cv_FiveHunRecs = 500,
        Cv_ThouRecs = 1000,
    };
    Q_ENUM(MaxRecsOnPage)

    /// A new control, in run mode, with the defaults of a newly placed control.
    explicit CvVorlan(QWidget* parent = nullptr);
    /// Ends the control: the forms and the record set its thread's controls share are released.
    ~CvVorlan() override;

    /// Timer period in seconds: CvTimer every Interval seconds while DoTimer is on; 0 raises none.
    int Interval() const;
    /// Sets Interval; a negative value is refused.
    void setInterval(int seconds);
    /// Whether CvTimer is raised every Interval seconds.
    bool DoTimer() const;
    /// Starts or stops the timer.
    void setDoTimer(bool on);
    /// Records per page of the reports the control makes; stored as given, also a value that is
    /// not one of MaxRecsOnPage.
    MaxRecsOnPage MaxRecsPerPage() const;
    /// Sets MaxRecsPerPage, any int.
    void setMaxRecsPerPage(MaxRecsOnPage records);
    /// The company named in report form captions and message-log titles.
    QString DeveloperCompany() const;
    /// Sets the company: taken trimmed and upper-cased in design mode only.
    void setDeveloperCompany(const QString& company);
    /// The folder the control's Reports folder and message log go below.
    QString ApplicationPath() const;
    /// Sets the application folder: taken at run time only, absolute, with a trailing "/".
    void setApplicationPath(const QString& path);
    /// Any text the program keeps with the control.
    QString Tag() const;
    /// Sets Tag.
    void setTag(const QString& tag);
    /// The colour of the control's face.
    QColor BackColor() const;
    /// Sets BackColor.
    void setBackColor(const QColor& color);

    /// Form designers place controls in design mode, where the property pages may set the
    /// developer's company; a running program's controls are in run mode (the default).
    void setDesignMode(bool designMode);
    /// True in design mode.
    bool designMode() const;

    /// Shows the control's property pages modally: its own page (records per page, company,
    /// enabled, timer, tag) beside the colour page. What is applied there reaches this widget's
    /// properties (Enabled as the widget's `enabled`).
    void showPropertySheet();

    /// The control's services as typed calls, over the code its automation interface runs.

    /// The control's file-name functions, with its rules ("/" and "\\" both separate folders):
    /// justFileName gives the name after the last separator, upper-cased ("/a/Report.htm" gives
    /// "REPORT.HTM"; a text without any separator comes back as it is); fileFolder the text up to
    /// and with that separator ("" without one). shortFileName gives an existing path as it is
    /// (Linux has no 8.3 names) and "" for one that does not exist; longFileName looks each part
    /// up in its folder regardless of letter case and gives it as the folder stores it, a part
    /// not found (and all after it) left empty.
    static QString longFileName(const QString& shortName);
    /// An existing path as it is; "" for one that does not exist.
    static QString shortFileName(const QString& longName);
    /// The name after the last folder separator, upper-cased.
    static QString justFileName(const QString& pathName);
    /// The text up to and with the last folder separator.
    static QString fileFolder(const QString& fullFileName);

    /// The kinds of file the file dialog lists first.
    enum class FileType {
        AllFiles,
        DocumentFiles,
        PictureFiles,
        ExecutableFiles,
        LibraryFiles,
        InternetFiles,
        SoundFiles,
        MovieFiles
    };
    Q_ENUM(FileType)
    /// What the dialog's Insert button does with the chosen file for `target`: a document
    /// (OLEObject: a text edit gets its path) or a background picture (a QLabel shows it).
    enum class InsertButton { Document, Background };
    Q_ENUM(InsertButton)
    /// Shows the control's file dialog modally (shared by the controls of this thread) and gives
    /// the chosen file's full name, or "" when the user cancelled. `initialFolder` is where it
    /// opens; with `verifyExistence` the file must exist (a caption starting "Save as" turns this
    /// off). With a `target`, the dialog's Insert button puts the file into it (see InsertButton).
    /// While it is open the dialog is a QDialog and QApplication::activeModalWidget(); its
    /// reject() (Cancel, Escape, closing the window) gives "".
    QString supplyFileName(const QString& caption = QStringLiteral("Supply Filename"),
                           const QString& initialFolder = QString(),
                           FileType type = FileType::AllFiles, bool verifyExistence = true,
                           QWidget* target = nullptr, InsertButton insert = InsertButton::Document);
    /// The file dialog for a picture: the picture of the chosen file (any format Qt's image
    /// readers load), a null image when the user cancelled or the file is no picture; `file`, when
    /// given, gets the file's name.
    QImage supplyPicture(const QString& caption = QStringLiteral("Supply Picture"),
                         const QString& initialFolder = QString(), QString* file = nullptr);
    /// Opens a web address, a file or (with an "@") an e-mail address in the desktop's program
    /// for it; true when it was handed to one. `newBrowserInstance` asks the browser for a new
    /// window (not for e-mail). The program is the one the desktop's mimeapps.list files name
    /// for the link's type (freedesktop.org's rules); for web pages and .htm files a $BROWSER
    /// setting comes first: a colon-separated list of commands, the first one installed wins,
    /// "%s" marks where the link goes (BROWSER=true takes every web link and does nothing).
    bool openHyperlink(const QString& destination, bool newBrowserInstance = false);
    /// Appends `message` to the HTML message log (CvMessages.htm in Reports/Log below
    /// ApplicationPath, rolled over by size), and, with a `textBox` (QPlainTextEdit, QTextEdit or
    /// QLineEdit), as a new line at its end.
    void logMessage(const QString& message, QWidget* textBox = nullptr);
    /// Waits `seconds` (taken into 1 to 86399; 5 for less than 1), keeping the program's events
    /// going; gives the seconds waited.
    static int delay(int seconds = 5);
    /// Shows the about box modally.
    void showAboutBox();
    /// The user's report customisation, as the advanced settings form keeps it: texts for
    /// Header, Footer, Notes, Logo, Signature, Website and Email; booleans for UseNotes,
    /// NotesOnTop and AllPages.
    enum class AdvancedSetting {
        Header,
        Footer,
        UseNotes,
        NotesOnTop,
        Notes,
        Logo,
        Signature,
        Website,
        Email,
        AllPages
    };
    Q_ENUM(AdvancedSetting)
    /// The user's setting `setting` (a QString or a bool, see AdvancedSetting).
    QVariant advancedSetting(AdvancedSetting setting) const;

    /// The reporter's two doors over the rows of `rows` (see HtmlReport::fromDatabase, fromQuery,
    /// fromModel), with this control's MaxRecsPerPage and ApplicationPath: showReporter shows the
    /// report dialog modally for the user to generate the report (false when it could not be
    /// shown: no rows, or a report is being made); autoReport writes the report without a dialog,
    /// emitting ReportStatus as it goes, and is true when it wrote it. `pictureFields` names the
    /// fields (a comma list) whose values are picture files in `pictureFolder`.
    bool showReporter(const CorvaneVorlan::HtmlReport& rows,
                      const QString& pictureFields = QString(),
                      const QString& pictureFolder = QString());
    /// What autoReport does with the written report.
    enum class ReportAction { Nothing = 0, Print = 1, Show = 10, ShowAndPrint = 11 };
    Q_ENUM(ReportAction)
    /// Writes the report of `rows` as `fileName` (volumes numbered as ever) under `title`
    /// without a dialog, then shows and/or prints it as `action` says (see showReporter).
    bool autoReport(const CorvaneVorlan::HtmlReport& rows, const QString& fileName,
                    const QString& title = QString(), ReportAction action = ReportAction::Show,
                    const QString& pictureFields = QString(),
                    const QString& pictureFolder = QString());

Q_SIGNALS:
    /// The control's events: CvTimer every Interval seconds while DoTimer is on, Click when the
    /// user clicks the enabled control's face (a left button released on the widget, also one
    /// that QTest::mouseClick sends to the widget itself).
    void CvTimer();
    /// The user clicked the enabled control (see CvTimer for the timer's event).
    void Click();
    /// A property has a new value: set here, by the property pages or by the control's rules
    /// (a value the control refuses changes nothing and says nothing).
    void IntervalChanged(int seconds);
    /// DoTimer has a new value.
    void DoTimerChanged(bool on);
    /// MaxRecsPerPage has a new value.
    void MaxRecsPerPageChanged(CvVorlan::MaxRecsOnPage records);
    /// DeveloperCompany has a new value.
    void DeveloperCompanyChanged(const QString& company);
    /// ApplicationPath has a new value.
    void ApplicationPathChanged(const QString& path);
    /// Tag has a new value.
    void TagChanged(const QString& tag);
    /// BackColor has a new value.
    void BackColorChanged(const QColor& color);
    /// The status of an autoReport being written, before each volume's sections: a handler
    /// (connected directly) may set `*cancel` to stop it, with `*deletePagesOnCancel` to remove
    /// what it wrote.
    void ReportStatus(int totalPages, int elapsedSeconds, int currentPage, bool* cancel,
                      bool* deletePagesOnCancel);

protected:
    /// Keeps the control's Enabled in step with the widget's own.
    void changeEvent(QEvent* event) override;
    /// A left button released on the widget is a Click.
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The release after a double click is no second Click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// Emits the change signals of the properties whose values differ from the last ones told.
    void announceChanges();

    struct Data;
    std::unique_ptr<Data> d;
};
