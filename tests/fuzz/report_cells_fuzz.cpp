// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Database values in every kind of report cell (text, link, mail, picture), padded with blanks,
// and as a column name; the same text as the name of the logo and signature files: whatever they
// hold, the section has only the tags the writer itself writes, no event handler attribute, no
// link or picture whose scheme (read as a browser reads it) runs script, and the logo's path is
// one attribute value. Cells written from the stored values are the bytes of the general path,
// with picture fields on (every value trimmed) and off.
#include "FuzzInput.h"
#include "data/AdoTypes.h"
#include "data/Recordset.h"
#include "reportengine/AdvancedSettingsRecord.h"
#include "reportengine/Report.h"
#include "reportengine/SectionWriter.h"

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

// The logo's src attribute ends where the browser ends an unquoted value: at white space or ">".
bool logoIsOneValue(const QString& html) {
    static const QString start = QStringLiteral("<img src = ");
    static const QString end = QStringLiteral(" ALT = Logo_here >");
    const qsizetype from = html.indexOf(start) + start.size();
    const qsizetype to = html.indexOf(end, from);
    if (from < start.size() || to < 0)
        return false;
    static const QRegularExpression endsValue(QStringLiteral("[\\t\\n\\f\\r >]"));
    return !html.mid(from, to - from).contains(endsValue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString value = fuzzText(data, size);
    const QString padded = QStringLiteral("  ") + value + QStringLiteral(" ");
    const QString columnName = value.left(40).isEmpty() ? QStringLiteral("c") : value.left(40);
    const QStringList fields{"Text", "Link", "Picture", columnName};
    auto set = CorvaneVorlan::Recordset::createUnconnected(
        {{"Text", CorvaneVorlan::adVarWChar, -1, 255},
         {"Link", CorvaneVorlan::adLongVarWChar, 230, 0},
         {"Picture", CorvaneVorlan::adVarWChar, -1, 255},
         {columnName, CorvaneVorlan::adVarWChar, -1, 255}});
    set->AddNew({value, value, value, value});
    set->AddNew({value, QStringLiteral("#") + value + QStringLiteral("#"), value,
                 QStringLiteral("x#") + value + QStringLiteral("#")});
    set->AddNew({padded, padded, padded, padded});
    CorvaneVorlan::VolumePlace run;
    run.CurPage = run.TotalPage = 1;
    run.NumRecsOnPage = run.CumTotalRecs = 3;
    CorvaneVorlan::ReportPictures pictures;
    pictures.GridFieldNames = fields;
    pictures.PictureFolders = {"", "", dir.path() + QStringLiteral("/"), ""};
    CorvaneVorlan::AdvancedSettingsRecord settings;
    settings.AdvSettings = true;
    // Files the developer chose: paths in a folder.
    settings.LogoFile = settings.SignatureFile = dir.path() + u'/' + value;
    const auto section = [&](bool storedCells) {
        CorvaneVorlan::SectionWriter writer(run, pictures, settings, fields,
                                            {"text", "hyperlink", "text", "text"}, {columnName});
        writer.useStoredCells(storedCells);
        CorvaneVorlan::Utf8Buffer bytes;
        writer.WriteSection(bytes, QStringLiteral("cells.htm"), *set, QStringLiteral("Cells"), 0, 0,
                            QStringLiteral("WHITE"));
        return bytes.view().toByteArray();
    };
    for (const bool withPictures : {true, false}) {
        pictures.ContainPictureFilenameField = withPictures;
        const QByteArray stored = section(true);
        FUZZ_CHECK(stored == section(false));
        const QString html = QString::fromUtf8(stored);
        FUZZ_CHECK(onlyWritersTags(html));
        FUZZ_CHECK(noHandlerOrScript(html));
        FUZZ_CHECK(logoIsOneValue(html));
    }
    return 0;
}
