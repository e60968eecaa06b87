#pragma once

#include "automation/OleControl.h"

#include <QWidget>

class QLabel;

namespace cv {

class ControlTimer;

// The control object: one small window with a label face and a timer, and the dispatch
// interface `_CvVorlan` through which hosts reach every service of the library.
class CvVorlan : public QWidget, public OleControl {
    Q_OBJECT
public:
    static constexpr int SizeTwips = 345;
    static constexpr quint32 DefaultBackColor = 0xFFFF80; // red 128, green 255, blue 255
    static constexpr int DefaultMaxRecsPerPage = 10;

    explicit CvVorlan(HostSite& site);
    ~CvVorlan() override;

    const InterfaceInfo& typeInfo() const override;
    void initProperties() override;
    void readProperties(PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) override;
    const InterfaceInfo& eventInfo() const override;
    void advise(EventSinkPtr sink) override;
    void unadvise(const EventSinkPtr& sink) override;
    QWidget* window() override { return this; }
    void terminate() override;

    // Raises an event of `__CvVorlan` to every connected sink; by-reference parameters come
    // back changed in `args`.
    void fireEvent(int dispId, QVariantList& args);

    int tickCount() const;
    bool reportBusy() const { return ReportBusy; }
    void setReportBusy(bool busy) { ReportBusy = busy; }

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant getProperty(int dispId);
    void putProperty(int dispId, QVariant& value);
    QVariant callMethod(int dispId, QVariantList& params);

    DispatchPtr reporterControl();
    void putApplicationPath(QVariant& value);
    void putDeveloperCompany(const QString& value);
    void setBackColor(quint32 color);
    quint32 backColor() const;
    bool designMode() const { return !site_.ambientUserMode(); }
    void notify(const char* property) { site_.propertyChanged(QString::fromLatin1(property)); }
    static int twipsToPixels(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

    HostSite& site_;
    QLabel* Label1;
    ControlTimer* timer_; // child object "Timer1"
    QList<EventSinkPtr> sinks_;

    DispatchPtr LastRecordset;
    int MaxRecsPerPage = DefaultMaxRecsPerPage;
    QString ApplicationPath;
    bool DoTimer = false;
    QString Tag;
    QString DeveloperCompany;
    bool ReportBusy = false;
    quint32 BackColor = DefaultBackColor;
};

} // namespace cv
