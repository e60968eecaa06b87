// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvgallery/GalleryEntries.h"

#include "cvgallery/GallerySample.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/OleControl.h"
#include "automation/Variant.h"
#include "control/CvVorlanFactory.h"
#include "control/PropertySheetView.h"
#include "hostkit/HostPictureBox.h"
#include "hostkit/ScriptSite.h"
#include "platform/HeadlessChromium.h"
#include "platform/ResponsiveWait.h"

#include <QJsonDocument>
#include <QLibrary>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

QJsonArray actions(const char* json) {
    return QJsonDocument::fromJson(json).array();
}

// The report form over the products, with their pictures in the grid.
void showReporter(GallerySample& sample) {
    sample.call(u"ShowCvReporter"_s, {Variant::object(sample.products()), QStringLiteral("Photo"),
                                      sample.picturesFolder()});
}

// The report form as a user prepares a report: a title, a colour, four fields to output.
const char* const PreparedReport = R"([
    {"find":"txtTitle","text":"Products by category"},
    {"find":"cboBGcolor","text":"SILVER"},
    {"find":"lstAvailable","key":"Shift+Alt"},
    {"find":"lstAvailable","toggle":1},
    {"find":"lstAvailable","toggle":2},
    {"find":"lstAvailable","toggle":3},
    {"find":"lstAvailable","toggle":4},
    {"find":"cmdDirection_0","click":true},
    {"find":"lstOutput","index":0}
])";

const char* const AdvancedSettings = R"([
    {"find":"lstAvailable","index":0},
    {"find":"cmdAdvanced","click":true},
    {"dialog":"next"},
    {"find":"txtHeaderFooter_0","text":"Corvane Trading - product list"},
    {"find":"txtHeaderFooter_1","text":"Prices without VAT"},
    {"find":"chkNotes","click":true},
    {"find":"txtNotes","text":"Stock as counted this morning.\nAsk us for prices by the box."},
    {"find":"txtLink_0","text":"https://www.example.com"},
    {"find":"txtLink_1","text":"sales@example.com"},
    {"find":"lstFields","toggle":1},
    {"find":"cboFontName","text":"DejaVu Serif"},
    {"find":"cboFontName","key":"Tab"}
])";

// The file dialog in the pictures folder, asked to insert into a picture box of the host.
void showFileDialog(GallerySample& sample) {
    auto box = std::make_shared<HostPictureBox>(QStringLiteral("Picture1"));
    sample.call(u"SupplyFileName"_s, {QStringLiteral("Choose a product picture"),
                                      sample.picturesFolder(), 0, true, Variant::object(box), 1});
}

// A product picture clicked: its name in the box, its preview beside the list.
const char* const ChosenPicture = R"([{"find":"flbPhoto","index":2}])";

void showAboutBox(GallerySample& sample) {
    sample.call(u"AboutBox"_s, {});
}

// The property sheet a designer opens for a control placed on a form.
void showPropertySheet(GallerySample&) {
    ScriptSite site(QStringLiteral("CvVorlan1"), true);
    auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();
    control->put(u"DeveloperCompany"_s, QStringLiteral("Corvane Trading"));
    control->put(u"Interval"_s, 5);
    control->put(u"Tag"_s, QStringLiteral("main form timer"));
    const DispatchPtr controls[] = {control};
    PropertySheetView::showModal(controls, 1);
    control->terminate();
}

const char* const ColorPage = R"([{"find":"tabPages","index":1}])";

// The shared library registered as cvregsvr registers it, in the gallery's settings folder:
// the demo's picture program creates its control through the registration.
bool registerLibrary() {
    QLibrary library(QStringLiteral(CV_LIBRARY));
    const auto registerServer =
        reinterpret_cast<DllRegistrationFn>(library.resolve("DllRegisterServer"));
    return registerServer && registerServer() == 0;
}

// The demonstration program's form, drawn by the demo's own picture program on the sample
// beside it in the build. It finds the control through the registration made here, which it
// inherits.
bool drawDemoForm(GallerySample&, const QString& path) {
    if (!registerLibrary())
        return false;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(CV_DEMO_PICTURE), {path});
    const bool finished = ResponsiveWait::until(
        [&program] { return program.state() == QProcess::NotRunning; }, QDeadlineTimer(120'000));
    if (!finished)
        program.kill();
    return finished && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

// The first volume of an automatic report of the products, with their pictures, notes at the
// bottom and the website and e-mail links, as headless Chromium shows it.
bool drawReportPage(GallerySample& sample, const QString& path) {
    QVariantList settings(CvVorlanTypeLib::ReportAdvSettingCount);
    settings[CvVorlanTypeLib::Tv_UseNotes] = true;
    settings[CvVorlanTypeLib::Tv_NotesOnTop] = false;
    settings[CvVorlanTypeLib::Tv_Notes] =
        QStringLiteral("Prices without VAT.\r\nAsk us for prices by the box.");
    settings[CvVorlanTypeLib::Tv_Website] = QStringLiteral("https://www.example.com/");
    settings[CvVorlanTypeLib::Tv_Email] = QStringLiteral("sales@example.com");
    settings[CvVorlanTypeLib::Tv_AllPages] = true;
    const bool written =
        sample
            .call(u"AutoCvReporter"_s, {Variant::object(sample.products()), QStringLiteral("Photo"),
                                        sample.picturesFolder(), QStringLiteral("products"),
                                        QStringLiteral("Products"), 0, settings})
            .toBool();
    return written &&
           HeadlessChromium::render(
               sample.appFolder() + u"Reports/products1.htm"_s,
               {u"--hide-scrollbars"_s, u"--window-size=1000,1400"_s, u"--screenshot="_s + path},
               sample.appFolder());
}

} // namespace

const QList<GalleryEntry>& galleryEntries() {
    static const QList<GalleryEntry> entries = {
        {u"report-form"_s, showReporter, actions(PreparedReport)},
        {u"advanced-settings"_s, showReporter, actions(AdvancedSettings)},
        {u"file-dialog"_s, showFileDialog, actions(ChosenPicture)},
        {u"about-box"_s, showAboutBox, {}},
        {u"property-sheet"_s, showPropertySheet, {}},
        {u"property-sheet-color"_s, showPropertySheet, actions(ColorPage)},
        {u"report-page"_s, nullptr, {}, drawReportPage},
        {u"demo-form"_s, nullptr, {}, drawDemoForm},
    };
    return entries;
}

} // namespace CorvaneVorlan
