// Database values in every kind of report cell (text, link, mail, picture) and as a column
// name: whatever they hold, the section has only the tags the writer itself writes, no event
// handler attribute, and no link or picture whose scheme (read as a browser reads it) runs
// script.
#include "FuzzInput.h"
#include "data/AdoTypes.h"
#include "data/Recordset.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/ReportRunState.h"
#include "reporter/SectionWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

bool onlyWritersTags(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([A-Za-z][A-Za-z0-9]*)"));
    static const QStringList known{"HTML", "HEAD", "BODY",  "H3", "A",  "META",
                                   "FONT", "P",    "TABLE", "TR", "TH", "TD",
                                   "IMG",  "BR",   "HR",    "B",  "EM", "BGCOLOR"};
    for (const auto& m : tag.globalMatch(html))
        if (!known.contains(m.captured(1).toUpper()))
            return false;
    return true;
}

// An attribute, not text inside a quoted attribute value: quoted values are taken out of each
// tag before looking (the writer escapes the quotation marks of data inside them).
bool noHandlerOrScript(const QString& html) {
    static const QRegularExpression tagText(QStringLiteral("<[^>]*>"));
    static const QRegularExpression quoted(QStringLiteral("'[^']*'|\"[^\"]*\""));
    static const QRegularExpression handler(QStringLiteral("[\\s/]on[a-z]+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression target(QStringLiteral("(?:href|src)\\s*=\\s*'?([^'\\s>]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const auto& m : tagText.globalMatch(html))
        if (handler.match(m.captured(0).remove(quoted)).hasMatch())
            return false;
    for (const auto& m : target.globalMatch(html)) {
        QString scheme = m.captured(1);
        scheme.remove(QRegularExpression(QStringLiteral("[\\x00-\\x20]")));
        scheme = scheme.toLower();
        for (const char* bad : {"javascript:", "vbscript:", "data:"})
            if (scheme.startsWith(QLatin1String(bad)))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString value = fuzzText(data, size);
    const QString columnName = value.left(40).isEmpty() ? QStringLiteral("c") : value.left(40);
    const QStringList fields{"Text", "Link", "Picture", columnName};
    auto set = cv::Recordset::createUnconnected({{"Text", cv::adVarWChar, -1, 255},
                                                 {"Link", cv::adLongVarWChar, 230, 0},
                                                 {"Picture", cv::adVarWChar, -1, 255},
                                                 {columnName, cv::adVarWChar, -1, 255}});
    set->AddNew({value, value, value, value});
    set->AddNew({value, QStringLiteral("#") + value + QStringLiteral("#"), value,
                 QStringLiteral("x#") + value + QStringLiteral("#")});
    cv::ReportRunState run;
    run.CurPage = run.TotalPage = 1;
    run.NumRecsOnPage = run.CumTotalRecs = 2;
    run.ContainPictureFilenameField = true;
    run.GridFieldNames = fields;
    run.PictureFolders = {"", "", dir.path() + QStringLiteral("/"), ""};
    cv::AdvancedSettingsRecord settings;
    settings.AdvSettings = true;
    cv::SectionWriter writer(run, settings, fields, {"text", "hyperlink", "text", "text"},
                             {columnName});
    const QString file = dir.filePath(QStringLiteral("cells.htm"));
    QFile::remove(file);
    writer.WriteSection(file, *set, QStringLiteral("Cells"), 0, 0, QStringLiteral("WHITE"));
    QFile out(file);
    out.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(out.readAll());
    FUZZ_CHECK(onlyWritersTags(html));
    FUZZ_CHECK(noHandlerOrScript(html));
    return 0;
}
