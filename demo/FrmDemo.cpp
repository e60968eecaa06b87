// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "FrmDemo.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/KeyedCollection.h"
#include "automation/Variant.h"

#include <QCoreApplication>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

using T = CvVorlanTypeLib;

// A constant of the control's type library by name, as a host compiled against it knows it.
int constant(const char* name) {
    // The first member with this name wins, in the order the type library lists its enumerations;
    // the comparison is case-sensitive.
    for (const EnumInfo& e : T::enumerations())
        for (const auto& [member, value] : e.members)
            if (member == QLatin1String(name))
                return value;
    // Being a std::exception, this only skips the step when thrown inside attempt(), as for rYesNo
    // in timerElapsed(). The file dialog handlers look up their constants outside attempt(), so
    // there it leaves the handler.
    throw std::logic_error(std::string("no constant ") + name);
}

// Runs one step of a handler; a step that fails is skipped and the handler goes on.
template <class Step> void attempt(Step&& step) {
    // What a step did before it threw stays done, and a variable it had yet to assign keeps its
    // earlier value. Steps that must not stop each other therefore need an attempt() each.
    try {
        step();
    } catch (const std::exception&) {
    }
}

const QString CrLf = QStringLiteral("\r\n");

} // namespace

// The order matters: load() builds graphicFolders_ with one folder for each of these names, in the
// same sequence and also separated by a comma.
const QString FrmDemo::pictureFields = QStringLiteral("Picname1,Picname2");

// The control's events: Click and CvTimer have handlers, ReportStatus none.
class FrmDemo::Events : public EventSink {
public:
    explicit Events(FrmDemo& form) : form_(form) {}
    void invokeEvent(int dispId, QVariantList&) override {
        if (dispId == T::EventClick)
            form_.controlClicked();
        else if (dispId == T::EventCvTimer)
            form_.timerElapsed();
    }

private:
    // Not owned. The form must outlive the delivery of events, which is why its destructor
    // unadvises this sink before the members are destroyed.
    FrmDemo& form_;
};

FrmDemo::FrmDemo(Controls controls, DemoSettings settings, Message message)
    : controls_(std::move(controls)), settings_(std::move(settings)), message_(std::move(message)),
      events_(std::make_shared<Events>(*this)) {
    // Done in the body, after the members are built, because events may reach the form through the
    // sink from here on. CvVorlan1 must not be null.
    controls_.CvVorlan1->advise(events_);
}

FrmDemo::~FrmDemo() {
    controls_.CvVorlan1->unadvise(events_);
}

const QStringList& FrmDemo::optionCaptions() {
    // The position of a caption is its number in selectedOption_, so the order must match the
    // cases of runFileDialogFuntions() and the rows of nameFunctions. QT_TRANSLATE_NOOP only marks
    // the texts: whoever shows them has to translate them in the context FrmDemo.
    static const QStringList captions{
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "Open File")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "Save File")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "Embed file")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "Insert Picture in Form")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "display justFileName")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "display File Folder")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "display ShortName")),
        QStringLiteral(QT_TRANSLATE_NOOP("FrmDemo", "display LongName")),
    };
    return captions;
}

QVariant FrmDemo::call(const QString& name, QVariantList args) {
    return controls_.CvVorlan1->call(name, args);
}

void FrmDemo::load(const QString& programFolder) {
    // Later paths are made by plain concatenation, so the folder must end in exactly the slash
    // added here: "/opt/demo" becomes "/opt/demo/" and then "/opt/demo/Pictures/Cv.gif".
    applicationPath_ = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    attempt([&] { controls_.CvVorlan1->put(u"ApplicationPath"_s, applicationPath_); });
    attempt([&] { controls_.CvVorlan1->put(u"DeveloperCompany"_s, settings_.company); });
    graphicFolders_ =
        applicationPath_ + u"Pictures/Picname1,"_s + applicationPath_ + u"Pictures/Picname2"_s;
    attempt([&] {
        auto connection = CreateObject(QStringLiteral("ADODB.Connection"));
        connection->call(u"Open"_s, {u"Provider=SQLite; Data Source="_s + applicationPath_ +
                                         u"CvVorlanDemo.db;"_s,
                                     QString(), QString(), -1});
        // Kept only once Open has returned. If creating or opening throws, connection_ stays as it
        // was and the next step can tell by it whether there is a database.
        connection_ = connection;
    });
    attempt([&] {
        if (!connection_)
            return;
        auto records = CreateObject(QStringLiteral("ADODB.Recordset"));
        records->call(u"Open"_s, {QStringLiteral("SELECT * FROM Test ORDER by SerialNo"),
                                  Variant::object(connection_), 3, -1, 1});
        // Set last for the same reason: a query that fails leaves no half-opened recordset for
        // showDbReporter() to hand over.
        recordset_ = records;
    });
    selectedOption_ = 0;
    linkEntries = {settings_.webAddress, settings_.emailAddress,
                   applicationPath_ + u"Readme.txt"_s};
    linkText = linkEntries.first();
}

void FrmDemo::unload() {
    // The recordset was opened on the connection, so it is let go first.
    recordset_.reset();
    connection_.reset();
}

QString FrmDemo::supplyFileName(const QVariantList& args) {
    QString name;
    attempt([&] {
        // The raw answer stays in lastResult_, while callers get its text. A call that throws
        // gives an empty name, which they treat like an empty answer: nothing further is done.
        lastResult_ = call(QStringLiteral("SupplyFileName"), args);
        name = Variant::text(lastResult_);
    });
    return name;
}

// Options 4 to 7: a name chosen in the dialog (no existence check), then what one of the
// file-name functions makes of it.
struct FrmDemo::NameFunction {
    // Caption and intro are stored untranslated and translated at each use; intro must keep its
    // %1, which takes the chosen name. The function is called on the control by this name and gets
    // the chosen name as its one argument.
    const char* caption;
    const char* intro;
    const char* function;
};

// Row 0 belongs to option 4 and row 3 to option 7; a row moved here must move in optionCaptions()
// too.
const FrmDemo::NameFunction FrmDemo::nameFunctions[] = {
    {QT_TRANSLATE_NOOP("FrmDemo", "Select File"),
     QT_TRANSLATE_NOOP("FrmDemo", "The justFileName of %1 is"), "justFileName"},
    {QT_TRANSLATE_NOOP("FrmDemo", "Select File"),
     QT_TRANSLATE_NOOP("FrmDemo", "The FileFolder of %1 is"), "FileFolder"},
    {QT_TRANSLATE_NOOP("FrmDemo", "Select a long_file_name"),
     QT_TRANSLATE_NOOP("FrmDemo", "The windows short filename of %1 is"), "ShortFileName"},
    {QT_TRANSLATE_NOOP("FrmDemo", "Select a short_file_name"),
     QT_TRANSLATE_NOOP("FrmDemo", "The long_filename of %1 is"), "LongFileName"},
};

void FrmDemo::showFileNameFunction(const NameFunction& f) {
    const QString name = supplyFileName({QCoreApplication::translate("FrmDemo", f.caption),
                                         QString(), constant("Cv_All_Files"), false});
    if (name.isEmpty())
        return;
    attempt([&] {
        // The message is built after the call, so a function that fails shows nothing instead of
        // an intro without an answer.
        const QString answer = Variant::text(call(QLatin1String(f.function), {name}));
        message_(QCoreApplication::translate("FrmDemo", f.intro).arg(name) + CrLf + answer);
    });
}

void FrmDemo::runFileDialogFuntions() {
    const int all = constant("Cv_All_Files");
    switch (selectedOption_) {
    case 0:
        if (const QString name = supplyFileName({QCoreApplication::translate("FrmDemo", "Open"),
                                                 QString(), constant("Cv_Document_Files")});
            !name.isEmpty())
            attempt([&] { controls_.RichTextBox1->call(u"LoadFile"_s, {name}); });
        break;
    case 1:
        // "Save as" at the start of the caption makes the library's dialog a save dialog (it
        // checks the caption): this one stays English.
        if (const QString name = supplyFileName({u"Save As"_s, QString(), all, false});
            !name.isEmpty())
            attempt([&] { controls_.RichTextBox1->call(u"SaveFile"_s, {name}); });
        break;
    case 2:
        // The returned name is not needed: the text box itself goes along as an argument, so
        // unlike option 0 no LoadFile follows here.
        supplyFileName({QCoreApplication::translate("FrmDemo", "Embed File in RTFbox"), QString(),
                        all, true, Variant::object(controls_.RichTextBox1),
                        constant("Cv_BDocument")});
        break;
    case 3:
        supplyFileName({QCoreApplication::translate("FrmDemo", "Insert Picture in Form"),
                        applicationPath_ + u"Pictures/Picname1"_s, constant("Cv_Picture_Files"),
                        true, Variant::object(controls_.frmDemo), constant("Cv_BBackground")});
        break;
    default:
        // The range test keeps the index within the four rows: option 6 takes row 2,
        // ShortFileName, while 8 or -1 does nothing.
        if (selectedOption_ >= 4 && selectedOption_ <= 7)
            showFileNameFunction(nameFunctions[selectedOption_ - 4]);
        break;
    }
}

void FrmDemo::setPicture() {
    supplyFileName({QCoreApplication::translate("FrmDemo", "Insert Picture"),
                    applicationPath_ + u"Pictures/"_s, constant("Cv_Picture_Files"), true,
                    Variant::object(controls_.Image1), constant("Cv_BBackground")});
}

void FrmDemo::openHyperlinkNavigator() {
    attempt([&] { lastResult_ = call(QStringLiteral("OpenHyperlink"), {linkText}); });
    // On Windows a browser always answered; a Linux desktop may have none set up.
    const QString link = linkText.trimmed();
    // Only a result of false is reported, and a link of nothing but spaces is passed over in
    // silence. An @ anywhere in the link selects the e-mail wording.
    if (lastResult_ == QVariant(false) && !link.isEmpty())
        message_(link.contains(u'@')
                     ? QCoreApplication::translate("FrmDemo", "No e-mail program could be started "
                                                              "for %1.")
                           .arg(link)
                     : QCoreApplication::translate("FrmDemo", "No web browser could be started "
                                                              "for %1.")
                           .arg(link));
}

void FrmDemo::showDbReporter() {
    attempt([&] {
        // recordset_ is null when load() could not open the database; the call is made all the
        // same, and an exception from it ends in attempt().
        lastResult_ = call(QStringLiteral("ShowCvReporter"),
                           {Variant::object(recordset_), pictureFields, graphicFolders_});
    });
}

void FrmDemo::showAbout() {
    // The notice follows the colon without a separator, so it has to bring its own leading space,
    // as the default in DemoSettings does.
    message_(
        QCoreApplication::translate("FrmDemo", "Corvane Vorlan ActiveX Control Demo Application") +
        CrLf + QCoreApplication::translate("FrmDemo", "Version 2.5:") + settings_.notice + CrLf +
        settings_.webAddress + QStringLiteral("   ") + settings_.emailAddress);
}

void FrmDemo::controlClicked() {
    message_(QCoreApplication::translate("FrmDemo", "You clicked Corvane Vorlan ActiveX Control"));
    attempt([&] { controls_.CvVorlan1->put(u"DoTimer"_s, true); });
    // The log text in timerElapsed() speaks of twenty seconds and must change along with this
    // number. DoTimer and Interval are separate steps, so one is still set when the other fails.
    attempt([&] { controls_.CvVorlan1->put(u"Interval"_s, 20); });
}

// The field selection of the automatic report: Name left out, Value summed, every other field
// shown; the collection the reporter reads under the key "FieldsFlag".
QVariant FrmDemo::fieldFlags() const {
    // Works on the control's current recordset, not on recordset_, and uses it without a null
    // test: timerElapsed() makes that test before calling. Exceptions are left to the caller's
    // attempt().
    const DispatchPtr records = Variant::toObject(controls_.CvVorlan1->get(u"CurrentRecordset"_s));
    const DispatchPtr fields = Variant::toObject(records->get(u"Fields"_s));
    auto flags = std::make_shared<KeyedCollection>();
    const int count = fields->get(u"Count"_s).toInt();
    for (int i = 0; i < count; ++i) {
        const QString name =
            Variant::text(Variant::toObject(fields->get(u"Item"_s, {i}))->get(u"Name"_s));
        // The fields SerialNo, Name and Value, for example, get 1, 0 and 2. The comparison is
        // case-sensitive, so a field called "name" would be shown.
        const qint16 flag = name == QLatin1String("Name")    ? 0
                            : name == QLatin1String("Value") ? 2
                                                             : 1;
        // The field's name is the key, the flag the value; fromValue keeps the flag a 16-bit
        // integer inside the variant.
        flags->Add(QVariant::fromValue(flag), name);
    }
    auto reserved = std::make_shared<KeyedCollection>();
    reserved->Add(Variant::object(flags), QStringLiteral("FieldsFlag"));
    return Variant::object(reserved);
}

QVariantList FrmDemo::reportSettings() {
    // The list is made at full length and filled by index, so a setting not assigned below stays
    // an invalid QVariant in its own place.
    QVariantList settings(T::ReportAdvSettingCount);
    // Header and footer are passed on as the control has them now; an exception here ends the
    // whole report step of timerElapsed().
    settings[T::Tv_Header] = call(QStringLiteral("AdvancedSettings"), {int(T::Tv_Header)});
    settings[T::Tv_Footer] = call(QStringLiteral("AdvancedSettings"), {int(T::Tv_Footer)});
    settings[T::Tv_UseNotes] = true;
    settings[T::Tv_NotesOnTop] = false;
    // replace() changes the string in place, so it works on a copy and settings_.notes keeps its
    // bare "\n" for the next report: "a\nb" goes out as "a\r\nb".
    settings[T::Tv_Notes] = QString(settings_.notes).replace(u'\n', CrLf);
    settings[T::Tv_Logo] = applicationPath_ + u"Pictures/Cv.gif"_s;
    settings[T::Tv_Signature] = QString();
    settings[T::Tv_Website] = settings_.forumAddress;
    settings[T::Tv_Email] = settings_.emailAddress;
    settings[T::Tv_AllPages] = true;
    return settings;
}

void FrmDemo::timerElapsed() {
    attempt([&] {
        call(QStringLiteral("LogMessage"), {QStringLiteral("Twenty seconds has elapsed."),
                                            Variant::object(controls_.RichTextBox1)});
    });
    attempt([&] {
        call(QStringLiteral("OpenHyperlink"),
             {applicationPath_ + u"Reports/Log/CvMessages.htm"_s, true});
    });
    // The timer is stopped before the report is made and in a step of its own, so neither a failed
    // log step nor a failed report leaves it running. The next click on the control starts it
    // again.
    attempt([&] { controls_.CvVorlan1->put(u"DoTimer"_s, false); });
    attempt([&] {
        const DispatchPtr records =
            Variant::toObject(controls_.CvVorlan1->get(u"CurrentRecordset"_s));
        // The tests run from left to right, so the record count is asked only of a recordset that
        // exists. An empty one gives no report.
        if (!autoGenerateReport || !records || records->get(u"RecordCount"_s).toInt() < 1)
            return;
        // The constant, the settings and the field flags are worked out as arguments, before the
        // call: if one of them throws, no report is made and lastResult_ keeps its earlier value.
        lastResult_ = call(QStringLiteral("AutoCvReporter"),
                           {Variant::object(records), pictureFields, graphicFolders_, QString(),
                            QString(), constant("rYesNo"), reportSettings(), fieldFlags()});
    });
}

} // namespace CorvaneVorlan
