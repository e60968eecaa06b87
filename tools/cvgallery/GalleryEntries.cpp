#include "cvgallery/GalleryEntries.h"

#include "cvgallery/GallerySample.h"

#include "automation/Variant.h"

#include <QJsonDocument>

namespace cv {

namespace {

QJsonArray actions(const char* json) {
    return QJsonDocument::fromJson(json).array();
}

// The report form over the products, with their pictures in the grid.
void showReporter(GallerySample& sample) {
    sample.call("ShowCvReporter", {Variant::object(sample.products()), QStringLiteral("Photo"),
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

} // namespace

const QList<GalleryEntry>& galleryEntries() {
    static const QList<GalleryEntry> entries = {
        {"report-form", showReporter, actions(PreparedReport)},
        {"advanced-settings", showReporter, actions(AdvancedSettings)},
    };
    return entries;
}

} // namespace cv
