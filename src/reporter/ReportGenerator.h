#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace cv {

class Recordset;
class ReportSession;
class SectionWriter;
class VorlanReportForm;
struct ReportRunState;

// The generation driver behind the report form's Generate button: each chosen page becomes one
// volume file in the Reports folder below the application folder, written as sections of five
// records by the section writer, with a status report before each volume's sections and a
// cancel that can delete what the run wrote.
class ReportGenerator {
public:
    // Records per section: fixed, whatever the page size.
    static constexpr int SectionSize = 5;
    // More output fields than this are refused with "Too many fields!".
    static constexpr int MaxOutputFields = 32000;
    // The largest page number the ReportStatus event carries.
    static constexpr int MaxEventPage = 32767;

    explicit ReportGenerator(VorlanReportForm& form);
    ~ReportGenerator();

    // cmdGenerate_Click. The view moves the focus to the control named by focusRequest()
    // afterwards ("lstOutput" with no output field, "txtFileName" with an unusable name).
    void cmdGenerate_Click();
    const QString& focusRequest() const { return focusRequest_; }
    // Why the last run stopped short of writing everything; empty when nothing failed.
    const QString& failure() const { return failure_; }
    // The full paths of the volumes named in the last run, index 0 for volume 1.
    const QStringList& VolumeFiles() const { return VolumeFiles_; }

    // The report file name as typed, made into the name of the volume files: the bare name
    // without folders, ".htm" added unless it names .htm or .asp, in lower case; empty when no
    // usable name remains (automatic reports then use "CvReport.htm").
    static QString normalisedFileName(const QString& typed, bool automatic);
    // Volume `volume`'s file name when the report has several: the number goes before every
    // ".htm" (or, without one, every ".asp").
    static QString volumeFileName(const QString& name, int volume);

private:
    struct FileBefore {
        bool existed = false;
        qint64 size = 0;
    };

    QString dateLine(const QString& title) const;
    void writeVolume(const QString& fileName, const QString& heading);
    void rememberFile(const QString& path);
    void statusReport();
    void fail(const QString& reason);
    void reportFailure();
    void deleteGeneratedFiles();
    void restoreFile(int index);

    VorlanReportForm& form_;
    ReportSession& session_;
    ReportRunState& run_;
    std::unique_ptr<SectionWriter> writer_;
    QString focusRequest_;
    QString failure_;
    QStringList VolumeFiles_;
    QList<FileBefore> filesBefore_;
    QElapsedTimer clock_;
    int ElapsedSeconds = 0;
    bool CancelReport = false;
    bool DeletePagesOnCancel = false;
    QVariant StatusExtra;
    std::optional<int> statusId_;
};

} // namespace cv
