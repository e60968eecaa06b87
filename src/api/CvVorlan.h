#pragma once

#include "CorvaneVorlanExport.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

// The CvVorlan control as a widget to place on a Qt form: in Qt Designer (the CorvaneVorlan
// designer plugin), in a .ui file loaded by QUiLoader or compiled by uic, or in code. It shows
// the control's face (a small fixed square in BackColor, 345 x 345 twips) and holds the
// control's design-time properties, which a form saves:
//
//     CvVorlan* vorlan = new CvVorlan(form);
//     vorlan->setInterval(20);
//     vorlan->setDeveloperCompany("ACME LTD");
//     connect(vorlan, &CvVorlan::CvTimer, form, &Form::everyTwentySeconds);
//
// The class keeps the control's name, CvVorlan, as forms and .ui files name it; it is not in
// namespace cv because cv::CvVorlan is the library's automation object behind it.
//
// A property set here is assigned as a host's code assigns it, with the control's rules (a
// negative Interval is refused, DoTimer starts or stops the timer, setEnabled restarts the
// count towards the next CvTimer). Two properties the control takes in one mode only: the
// company at design time (trimmed, upper-cased), the application path at run time (absolute,
// with a trailing "/", and the folder reports go below from then on). Designer, QUiLoader and
// uic restore a form by setting its properties, so in the other mode these two are kept as the
// form saved them.
class CV_EXPORT CvVorlan : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE setInterval NOTIFY IntervalChanged)
    Q_PROPERTY(bool DoTimer READ DoTimer WRITE setDoTimer NOTIFY DoTimerChanged)
    Q_PROPERTY(MaxRecsOnPage MaxRecsPerPage READ MaxRecsPerPage WRITE setMaxRecsPerPage NOTIFY
                   MaxRecsPerPageChanged)
    Q_PROPERTY(QString DeveloperCompany READ DeveloperCompany WRITE setDeveloperCompany NOTIFY
                   DeveloperCompanyChanged)
    Q_PROPERTY(QString ApplicationPath READ ApplicationPath WRITE setApplicationPath NOTIFY
                   ApplicationPathChanged)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag NOTIFY TagChanged)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)

public:
    // The page sizes the control offers for its reports. Its values are any int, not only the
    // ones named: MaxRecsPerPage keeps whatever it is given (a .ui file or a program may hold
    // -1 or 2147483647), and the reports fall back on 10 records for one below 1.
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

    explicit CvVorlan(QWidget* parent = nullptr);
    // Ends the control: the forms and the record set its thread's controls share are released.
    ~CvVorlan() override;

    // Timer period in seconds: CvTimer every Interval seconds while DoTimer is on; 0 raises none.
    int Interval() const;
    void setInterval(int seconds);
    bool DoTimer() const;
    void setDoTimer(bool on);
    // Records per page of the reports the control makes; stored as given, also a value that is
    // not one of MaxRecsOnPage.
    MaxRecsOnPage MaxRecsPerPage() const;
    void setMaxRecsPerPage(MaxRecsOnPage records);
    // The company named in report form captions and message-log titles.
    QString DeveloperCompany() const;
    void setDeveloperCompany(const QString& company);
    // The folder the control's Reports folder and message log go below.
    QString ApplicationPath() const;
    void setApplicationPath(const QString& path);
    QString Tag() const;
    void setTag(const QString& tag);
    QColor BackColor() const;
    void setBackColor(const QColor& color);

    // Form designers place controls in design mode, where the property pages may set the
    // developer's company; a running program's controls are in run mode (the default).
    void setDesignMode(bool designMode);
    bool designMode() const;

    // Shows the control's property pages modally: its own page (records per page, company,
    // enabled, timer, tag) beside the colour page. What is applied there reaches this widget's
    // properties (Enabled as the widget's `enabled`).
    void showPropertySheet();

Q_SIGNALS:
    // The control's events: CvTimer every Interval seconds while DoTimer is on, Click when the
    // user clicks the enabled control's face (a left button released on the widget, also one
    // that QTest::mouseClick sends to the widget itself).
    void CvTimer();
    void Click();
    // A property has a new value: set here, by the property pages or by the control's rules
    // (a value the control refuses changes nothing and says nothing).
    void IntervalChanged(int seconds);
    void DoTimerChanged(bool on);
    void MaxRecsPerPageChanged(CvVorlan::MaxRecsOnPage records);
    void DeveloperCompanyChanged(const QString& company);
    void ApplicationPathChanged(const QString& path);
    void TagChanged(const QString& tag);
    void BackColorChanged(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Emits the change signals of the properties whose values differ from the last ones told.
    void announceChanges();

    struct Data;
    std::unique_ptr<Data> d;
};
