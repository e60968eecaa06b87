// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/SectionWriter.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Recordset.h"
#include "reportengine/AdvancedSettingsRecord.h"
#include "reportengine/FieldCategory.h"
#include "reportengine/Report.h"
#include "reportengine/TableColor.h"
#include "reportengine/ValueText.h"
#include "shared/Blanks.h"
#include "shared/FileNames.h"
#include "shared/HtmlText.h"
#include "shared/NumberText.h"
#include "shared/QuotedRecord.h"
#include "shared/Utf8Buffer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Shown in the generator element of every section.
const QString ProductAddress = QStringLiteral("www.corvanevorlan.org");

// Link targets with a scheme of their own run in the reader's browser; only these are safe to
// follow from a database value. A one-letter "scheme" is a Windows drive and stays a link. The
// scheme is read as a browser reads it: leading control characters and spaces dropped, and tabs
// and line breaks taken out anywhere ("\tjava\nscript:" is "javascript:").
bool hasUnsafeScheme(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]+):"));
    qsizetype start = 0;
    while (start < target.size() && target[start].unicode() <= 0x20)
        ++start;
    QString read = target.mid(start);
    static const QRegularExpression tabsAndBreaks(QStringLiteral("[\t\n\r]"));
    read.remove(tabsAndBreaks);
    const QRegularExpressionMatch m = scheme.match(read);
    if (!m.hasMatch())
        return false;
    static const QStringList safe{u"http"_s, u"https"_s, u"ftp"_s, u"mailto"_s, u"file"_s};
    return !safe.contains(m.captured(1).toLower());
}

// The address of a picture file (a picture cell's, the logo's, the signature's) as the unquoted
// src and Href attributes take it. The short 8.3 name kept blanks out of them on Windows; here
// they are written as %20, and a missing picture still shows its name and ALT text. The
// characters a URL's path reads as its own ("%" of an escape, "#" of a fragment, "?" of a
// query) are percent-encoded, so that the browser opens the file of that name; every other
// character it takes as it is or encodes itself to the same file. A name without them is
// written as it stands.
QString pictureAddress(const QString& path) {
    QString url;
    url.reserve(path.size());
    for (QChar c : path) {
        switch (c.unicode()) {
        case u'%':
            url += QLatin1StringView("%25");
            break;
        case u'#':
            url += QLatin1StringView("%23");
            break;
        case u'?':
            url += QLatin1StringView("%3F");
            break;
        default:
            url += c;
        }
    }
    return HtmlText::escapedUnquotedAttribute(url);
}

// Whether a picture field's value names a file inside its picture folder: a name relative to
// the folder ("guitar.jpg", "strings/violin.jpg"). A value that starts at the root or at a
// drive ("/etc/passwd", "C:\x.jpg") or climbs out through ".." does not, and gives a text
// cell. Both "/" and "\" separate folders, as in every file name the library takes.
bool staysInFolder(const QString& value) {
    if (value.startsWith(u'/') || value.startsWith(u'\\'))
        return false;
    if (value.size() >= 2 && value[1] == u':' &&
        ((value[0] >= u'A' && value[0] <= u'Z') || (value[0] >= u'a' && value[0] <= u'z')))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = value.split(separators);
    return !parts.contains(QStringLiteral(".."));
}

// 1-based position of `what` in `text` searched from 1-based `from`, 0 when absent.
qsizetype position(const QString& text, QChar what, qsizetype from = 1) {
    return text.indexOf(what, from - 1) + 1;
}

} // namespace

// The section being built, as the UTF-8 bytes of its volume file (built as UTF-8 rather than as
// a QString converted whole), and what the volume it belongs to looks like.
struct SectionWriter::Section {
    const VolumePlace& run;
    const ReportPictures& pictures;
    const AdvancedSettingsRecord& settings;
    QString FileName;
    int SectionNumber;
    int SectionCount;
    Utf8Buffer& html;
    // The table starts alike in every section, and every cell alike.
    const QByteArray& tableStart;
    const QByteArray& cellStart;

    // Markup of our own, always ASCII.
    void put(const char* markup) { html.append(markup); }
    // Any other text.
    void put(QStringView text) { html.append(text); }
    void putUtf8(QByteArrayView utf8) { html.append(utf8); }

    int lastSection() const { return lastSectionNumber(run.NumRecsOnPage, SectionCount); }
    bool endOfVolume() const { return SectionNumber == lastSection(); }
    bool lastVolume() const { return run.CurPage == run.TotalPage; }
    // While picture fields are on, every value is trimmed of blanks before its cell is written,
    // whichever cell it becomes.
    bool trimsValues() const {
        return pictures.ContainPictureFilenameField && !pictures.PictureFolders.isEmpty();
    }
};

SectionWriter::SectionWriter(const VolumePlace& place, const ReportPictures& pictures,
                             const AdvancedSettingsRecord& settings, QStringList fieldNames,
                             const QStringList& fieldCategories, QStringList summedFields)
    : place_(place), pictures_(pictures), settings_(settings), fieldNames_(std::move(fieldNames)),
      summedFields_(std::move(summedFields)), locale(ValueText::cellLocale()),
      integersInAscii(ValueText::integersInAscii(locale)),
      summedOutputs(
          columnsByName(this->fieldNames_, this->summedFields_, Qt::CaseSensitive, false)) {
    for (qsizetype i = 0; i < this->fieldNames_.size(); ++i)
        hyperlinkFields << (fieldCategories.value(i) == QStringLiteral("hyperlink"));
    for (const QString& name : this->fieldNames_)
        headerCells += "<TH>" + HtmlText::escaped(name).toUtf8() + "</TH>"; // names are data
}

QStringList SectionWriter::categoriesOf(const Recordset& ReportRecordset,
                                        const QStringList& fieldNames) {
    QStringList names;
    for (int c = 0; c < ReportRecordset.fieldCount(); ++c)
        names << ReportRecordset.fieldDefinition(c).name;
    QStringList categories;
    for (const int index : columnsByName(names, fieldNames, Qt::CaseInsensitive, true)) {
        if (index < 0) {
            categories << QStringLiteral("others");
            continue;
        }
        const FieldDefinition& field = ReportRecordset.fieldDefinition(index);
        categories << FieldCategory(field.attributes, field.type);
    }
    return categories;
}

int SectionWriter::lastSectionNumber(int NumRecsOnPage, int SectionCount) {
    return NumRecsOnPage % 5 == 0 ? SectionCount - 1 : SectionCount;
}

void SectionWriter::WriteSection(Utf8Buffer& volume, const QString& FileName,
                                 Recordset& SectionRecords, const QString& SectionName,
                                 int SectionNumber, int SectionCount, const QString& TableColour) {
    if (cellStart.isEmpty() || TableColour != cellColor) {
        cellColor = TableColour;
        // The table's start tag closes right after its colour, so that browsers read the colour
        // alone (a tag that ran on into its first row, "BGCOLOR=[WHITE]<TR>", was read as the
        // colour "[WHITE]<TR", a bright green). Cells keep the colour in the element of their own
        // that readers know; it shows nothing. Only a colour of the list reaches the volume, spelt
        // as the list spells it in the cells; any other text is written as no colour at all.
        const int colour = TableColor::indexOf(TableColour);
        const QString html = TableColor::htmlName(colour);
        tableStart = "<TABLE BORDER=1 BORDERCOLOR=BLACK CELLPADDING=5 ALIGN=CENTER" +
                     (html.isEmpty() ? QByteArray() : " BGCOLOR=" + html.toLatin1()) + "><TR>";
        cellStart = "<TD><BGCOLOR=[" + TableColor::listName(colour).toLatin1() + "]>";
    }
    Section s{place_,       pictures_, settings_,  FileName, SectionNumber,
              SectionCount, volume,    tableStart, cellStart};
    resizeAccumulators();
    try {
        SectionRecords.MoveFirst();
    } catch (const AutomationError&) {
    }
    s.put(QuotedRecord::Start);
    // The FONT start tag lacks its ">" and the face list its quotes; kept as readers know it.
    // Every section declares its bytes UTF-8: a browser that does not guess (a volume served
    // without a character set) would read them as windows-1252. The first section's
    // declaration stands within the first 1024 bytes of the file, where browsers look for it.
    s.put("<HTML><HEAD><META CHARSET=\"utf-8\"></HEAD><BODY><H3> <A Name='");
    // The heading keeps its markup (<Br> between title and date); inside the quoted name only a
    // quotation mark or an ampersand of the title could end or change it.
    s.put(QString(SectionName)
              .replace(u'&', QStringLiteral("&amp;"))
              .replace(u'\'', QStringLiteral("&#39;")));
    s.put("'>");
    s.put(SectionName);
    s.put("</A></H3><META NAME=\"GENERATOR\" CONTENT=\"CvVorlan Report by ");
    s.put(ProductAddress);
    s.put("\"><FONT FACE =");
    s.put(s.settings.ReportFontName);
    s.put(",Times New Roman,Arial,Courier New</FONT>");
    if (s.settings.AdvSettings && SectionNumber == 0) {
        if (s.run.CurPage == 1)
            seedMinimumsAndMaximums(SectionRecords);
        appendHeaderBlock(s);
    }
    appendSectionLinks(s);
    appendTable(s, SectionRecords);
    appendSummaryBlock(s);
    appendVolumeLinks(s);
    s.put("<P>  </P> </BODY></HTML>");
    s.put(QuotedRecord::End);
    try {
        SectionRecords.MoveFirst();
    } catch (const AutomationError&) {
    }
}

void SectionWriter::resizeAccumulators() {
    const qsizetype n = fieldNames_.size();
    for (QList<double>* sums : {&SectionSums, &RunTotals, &RunMinimums, &RunMaximums})
        sums->resize(n);
}

SectionWriter::RunFigures SectionWriter::runFigures() const {
    return {RunTotals, RunMinimums, RunMaximums, RecordsCounted};
}

void SectionWriter::setRunFigures(const RunFigures& figures) {
    RunTotals = figures.totals;
    RunMinimums = figures.minimums;
    RunMaximums = figures.maximums;
    RecordsCounted = figures.recordsCounted;
    SectionSums.fill(0);
    resizeAccumulators();
}

void SectionWriter::appendHeaderBlock(Section& s) const {
    const AdvancedSettingsRecord& set = s.settings;
    if (s.run.CurPage == 1) {
        if (!set.LogoFile.isEmpty())
            s.put(u"<P Align=Center><img src = "_s + pictureAddress(set.LogoFile) +
                  u" ALT = Logo_here ></P> "_s);
        s.put("<P Align=Center><B>");
        const qsizetype dot = position(set.WebsiteAddress, u'.', 2);
        if (dot > 0 && position(set.WebsiteAddress, u'.', dot + 2) > 0)
            s.put(u" Visit our Website ...   <A HREF='"_s + set.WebsiteAddress + u"'>"_s +
                  set.WebsiteAddress + u"</A> "_s);
        if (position(set.EmailAddress, u'@', 2) > 0 && position(set.EmailAddress, u'.', 4) > 0)
            s.put(u" &nbsp;&nbsp;&nbsp;  E-mail us now ... <A HREF=mailto:"_s + set.EmailAddress +
                  u'>' + set.EmailAddress + u"</A><Br>"_s);
        s.put(" </B></P>");
    }
    if (!set.HeaderText.isEmpty())
        s.put(u"<EM> "_s + set.HeaderText + u"</EM>  <Br>"_s);
    s.put("<P>  </P>");
    if (s.run.CurPage == 1 && set.UseNotes == 1 && set.NotesPosition == 0)
        s.put(HtmlText::TextToHtml(set.NotesText) + u"<P>  </P>"_s);
}

// Minimum and maximum start from the first record of the report, each field's own value (a text
// that is no number gives 0; a Null leaves the entry as it is).
void SectionWriter::seedMinimumsAndMaximums(Recordset& records) {
    QList<int> columns;
    try {
        columns = columnsOf(records);
    } catch (const AutomationError&) {
        return;
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] < 0)
            continue;
        try {
            const QVariant value = records.value(columns[i]);
            if (Variant::isNull(value))
                continue;
            RunMinimums[i] = RunMaximums[i] = NumberText::read(ValueText::of(value, locale));
        } catch (const AutomationError&) {
        }
    }
}

// Section sets share their page's fields: the columns are looked up again only when the
// fields differ.
QList<int> SectionWriter::columnsOf(const Recordset& records) {
    // Compared in place: copying the names would count references to texts that the workers
    // formatting other volumes share.
    const int count = records.fieldCount();
    bool same = lookedUpNames.size() == count && outputColumns.size() == fieldNames_.size();
    for (int c = 0; same && c < count; ++c)
        same = lookedUpNames[c] == records.fieldDefinition(c).name;
    if (!same) {
        lookedUpNames.clear();
        for (int c = 0; c < count; ++c)
            lookedUpNames << records.fieldDefinition(c).name;
        outputColumns = columnsByName(lookedUpNames, fieldNames_, Qt::CaseInsensitive, true);
    }
    return outputColumns;
}

// At most nine links to a line, counting the section's own place; a section does not link to
// itself.
void SectionWriter::appendSectionLinks(Section& s) {
    if (s.SectionCount <= 0)
        return;
    const int last = s.lastSection();
    if (last != linkedLastSection) {
        linkedLastSection = last;
        sectionLinks.clear();
        linkBounds.clear();
        for (int i = 1; i <= last; ++i) {
            if (i > 1 && i % 9 == 1)
                sectionLinks += "<Br>";
            const QByteArray number = QByteArray::number(i);
            linkBounds << sectionLinks.size();
            sectionLinks += "<A HRef='#Section" + number + "'>Section" + number + "</A>...";
            linkBounds << sectionLinks.size();
        }
    }
    const QByteArrayView links = sectionLinks;
    if (s.SectionNumber < 1 || s.SectionNumber > last) {
        s.putUtf8(links);
        return;
    }
    const qsizetype bound = 2 * qsizetype(s.SectionNumber - 1);
    s.putUtf8(links.first(linkBounds[bound]));
    s.putUtf8(links.sliced(linkBounds[bound + 1]));
}

void SectionWriter::appendTable(Section& s, Recordset& records) {
    s.put("<P>  </P>");
    s.putUtf8(s.tableStart);
    s.putUtf8(headerCells);
    s.put("</TR>");
    try {
        const QList<int> columns = columnsOf(records);
        const QStringList folders = pictureFoldersOf(s, columns);
        while (!records.Eof()) {
            s.put("<TR>");
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (storedCells && columns[i] >= 0 && folders[i].isEmpty() &&
                    appendStoredCell(s, i, records, columns[i]))
                    continue;
                QVariant value;
                try {
                    if (columns[i] >= 0)
                        value = records.value(columns[i]);
                } catch (const AutomationError&) {
                }
                QString text = ValueText::of(value, locale);
                accumulate(i, value, text);
                appendCell(s, i, std::move(text), folders[i]);
            }
            s.put("</TR>");
            records.MoveNext();
            ++RecordsCounted;
        }
    } catch (const AutomationError&) {
    }
    s.put("</TABLE><P>  </P>");
}

// The picture folder of each output field, empty for a field whose values are no pictures.
// Column k of the rows is GridFieldNames[k], so a field takes the folder of its own column; a
// picture table that does not follow the rows' columns is searched by name.
QStringList SectionWriter::pictureFoldersOf(const Section& s, const QList<int>& columns) const {
    QStringList folders(fieldNames_.size());
    const ReportPictures& run = s.pictures;
    if (!run.ContainPictureFilenameField)
        return folders;
    for (qsizetype i = 0; i < fieldNames_.size(); ++i) {
        const int c = columns.value(i, -1);
        if (c >= 0 &&
            fieldNames_[i].compare(run.GridFieldNames.value(c), Qt::CaseInsensitive) == 0) {
            folders[i] = run.PictureFolders.value(c);
            continue;
        }
        for (qsizetype k = 0; k < run.PictureFolders.size(); ++k) {
            if (!run.PictureFolders[k].isEmpty() &&
                fieldNames_[i].compare(run.GridFieldNames.value(k), Qt::CaseInsensitive) == 0) {
                folders[i] = run.PictureFolders[k];
                break;
            }
        }
    }
    return folders;
}

// The cells most reports are made of, written from the stored value without a QVariant or a
// QString: Null, Booleans, integers where the locale writes ASCII digits, dates, and texts of
// plain ASCII that no rule of appendCell changes (no "#" of a link, no ":" of a path) and that
// are no numbers. They come out as the general path writes them, trimmed as it trims them while
// picture fields are on (numbers and Booleans have no blanks to trim). False, with nothing
// written, for any other cell; so also when the value cannot be read, which the general path
// handles.
bool SectionWriter::appendStoredCell(Section& s, int i, const Recordset& records, int column) {
    ValueTable::CellView cell;
    try {
        cell = records.cell(column);
    } catch (const AutomationError&) {
        return false;
    }
    using Type = ValueTable::CellView::Type;
    switch (cell.type) {
    case Type::Null:
        s.putUtf8(s.cellStart);
        break;
    case Type::Boolean:
        s.putUtf8(s.cellStart);
        s.put(cell.integer ? "True" : "False");
        break;
    case Type::Integer:
        if (!integersInAscii)
            return false;
        s.putUtf8(s.cellStart);
        ValueText::appendAsciiInteger(s.html, cell.integer);
        // The text read back is the integer again (as close as a double comes to it).
        accumulate(i, double(cell.integer));
        break;
    case Type::Real: {
        char text[64];
        const qsizetype length = ValueText::shortReal(cell.real, locale, text);
        if (length == 0)
            return false;
        const QByteArrayView number(text, length);
        s.putUtf8(s.cellStart);
        s.putUtf8(number); // digits, a sign and a point: nothing to escape
        accumulate(i, NumberText::read(number));
        break;
    }
    case Type::DateTime: {
        DateTimePattern::Text date;
        ValueText::appendDateTime(date, QDate::fromJulianDay(cell.julianDay),
                                  QTime::fromMSecsSinceStartOfDay(cell.msecsOfDay), locale);
        const QStringView text(date.constData(), date.size());
        // Only a "#" (a link) or a backslash (a path) would make appendCell do more than escape
        // it. Looked for in one pass: QStringView::contains costs a call of the general search.
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c == u'#' || c == u'\\'; })) {
            appendCell(s, i, text.toString(), QString());
            return true;
        }
        s.putUtf8(s.cellStart);
        HtmlText::appendEscapedText(s.html, s.trimsValues() ? Blanks::trimmed(text) : text);
        break;
    }
    case Type::Text:
        if (!plainText(cell.utf8))
            return false;
        s.putUtf8(s.cellStart);
        HtmlText::appendEscapedText(s.html,
                                    s.trimsValues() ? Blanks::trimmed(cell.utf8) : cell.utf8);
        break;
    default:
        return false;
    }
    s.put("</TD>");
    return true;
}

bool SectionWriter::plainText(QByteArrayView utf8) const {
    // The bytes that keep a text off this path: those of non-ASCII characters, the "#" of a link
    // and the ":" of a path. One look-up a byte; three tests a byte cost a few per cent of a
    // report.
    static constexpr std::array<bool, 256> special = [] {
        std::array<bool, 256> bytes{};
        for (int c = 0x80; c < 0x100; ++c)
            bytes[c] = true;
        bytes['#'] = bytes[':'] = true;
        return bytes;
    }();
    for (char c : utf8)
        if (special[uchar(c)])
            return false;
    return !ValueText::mayBeNumeric(utf8, locale);
}

// `text` is the value's cell text; sums read that text, so they see what the reader sees.
void SectionWriter::accumulate(int i, const QVariant& value, const QString& text) {
    if (ValueText::isNumeric(value, locale))
        accumulate(i, NumberText::read(text));
}

void SectionWriter::accumulate(int i, double x) {
    SectionSums[i] += x;
    if (x < RunMinimums[i])
        RunMinimums[i] = x;
    if (x > RunMaximums[i])
        RunMaximums[i] = x;
}

// Picture, link or text cell. Values come from the database and are escaped for the place they
// go to; link cells only for hyperlink fields, and never for script schemes.
void SectionWriter::appendCell(Section& s, int i, QString text, const QString& folder) {
    if (s.trimsValues()) {
        text = Blanks::trimmed(text);
        if (!folder.isEmpty() && !text.isEmpty() && staysInFolder(text)) {
            const QString picture = pictureAddress(folder + text);
            s.putUtf8(s.cellStart);
            s.put(u"<A Href="_s + picture + u"> <img src = "_s + picture +
                  u" border=0 width=120 height=120 ALT = image_here align=center> </A></TD>"_s);
            return;
        }
    }
    const qsizetype p1 = position(text, u'#');
    const qsizetype p2 = p1 > 0 && text.size() > p1 ? position(text, u'#', p1 + 1) : 0;
    const bool linkShaped = p2 > 0;
    // A Windows path with blanks was made a link to its blank-free short name. Only a name the
    // file system knows is replaced; any other text keeps its words.
    if (text.contains(u' ') && text.indexOf(QStringLiteral(":\\")) >= 1) {
        const QString shortName = FileNames::ShortFileName(QString(text).remove(u'#'));
        if (!shortName.isEmpty())
            text = u'#' + shortName + u'#';
    }
    if (linkShaped && hyperlinkFields[i]) {
        const QString target = p1 > 1 ? text.left(p1 - 1) : text.mid(1, text.size() - 2);
        if (!hasUnsafeScheme(target)) {
            const QString shown = HtmlText::escapedAttribute(target);
            s.putUtf8(s.cellStart);
            s.put(target.contains(u'@')
                      ? u"<A HREF=mailto:"_s + HtmlText::escapedUnquotedAttribute(target) + u'>' +
                            shown + u"</A></TD>"_s
                      : u"<A HREF='"_s + shown + u"'>"_s + shown + u"</A></TD>"_s);
            return;
        }
    }
    s.putUtf8(s.cellStart);
    HtmlText::appendEscapedText(s.html, text);
    s.put("</TD>");
}

void SectionWriter::appendSummaryBlock(Section& s) {
    const bool lastOfReport = s.lastVolume() && RecordsCounted == s.run.NumRecsOnPage;
    if (!s.settings.AdvSettings || !(s.endOfVolume() || lastOfReport))
        return;
    QString sums = QStringLiteral("%1 records in this Vol. <Br> ").arg(s.run.NumRecsOnPage);
    for (const int i : summedOutputs) {
        if (i < 0)
            continue;
        sums += QStringLiteral("Sum of ") + HtmlText::escaped(fieldNames_[i]) +
                QStringLiteral(" = ") + NumberText::write(SectionSums[i]) +
                QStringLiteral(" <Br> ");
        RunTotals[i] += SectionSums[i];
    }
    s.put(sums + u"<P>  </P>"_s);
    SectionSums.fill(0);
    if (s.lastVolume() || RecordsCounted == s.run.CumTotalRecs)
        appendGrandTotals(s);
    if (!s.settings.FooterText.isEmpty())
        s.put(u"<EM> "_s + s.settings.FooterText + u"</EM>  <Br>"_s);
}

void SectionWriter::appendGrandTotals(Section& s) {
    const VolumePlace& run = s.run;
    const AdvancedSettingsRecord& set = s.settings;
    QString totals =
        set.TotalsScope == 0
            ? QStringLiteral("<B>%1 records altogether. </B> <Br> ").arg(run.CumTotalRecs)
            : QStringLiteral("<B> For this Vol (page of records): </B> <Br>");
    const int divisor = run.NumRecsOnPage < RecordsCounted ? run.CumTotalRecs : run.NumRecsOnPage;
    for (const int i : summedOutputs) {
        if (i < 0 || divisor == 0)
            continue;
        totals += QStringLiteral("<B> ") + HtmlText::escaped(fieldNames_[i]) +
                  QStringLiteral("</B> : Total = ") + NumberText::write(RunTotals[i]) +
                  QStringLiteral(" ; Average = ") + NumberText::write(RunTotals[i] / divisor) +
                  QStringLiteral(" ; Minimum = ") + NumberText::write(RunMinimums[i]) +
                  QStringLiteral(" ; Maximum = ") + NumberText::write(RunMaximums[i]) +
                  QStringLiteral(" <Br> ");
    }
    s.put(totals + u"<P>  </P>"_s);
    for (QList<double>* figures : {&RunTotals, &RunMinimums, &RunMaximums})
        figures->fill(0);
    RecordsCounted = 0;
    if (set.UseNotes == 1 && set.NotesPosition == 1)
        s.put(HtmlText::TextToHtml(set.NotesText) + u"<P>  </P>"_s);
    if (!set.SignatureFile.isEmpty())
        s.put(u"<P Align=Left><img src = "_s + pictureAddress(set.SignatureFile) +
              u" ALT = Signature_here ></P> "_s);
}

// The volume files of one report differ only in the number before the extension, so the other
// volumes' names come from this one's. At most twelve links to a line. The links of all volumes
// are built once for each set of names, with where each starts and ends: a volume writes them
// all but its own.
void SectionWriter::appendVolumeLinks(Section& s) {
    const VolumePlace& run = s.run;
    if (run.TotalPage <= 1 || !s.endOfVolume())
        return;
    s.put("<HR>");
    // The file's own name: upper- and lower-casing it again would change names such as "ß".
    const QString name = QFileInfo(s.FileName).fileName();
    const bool htm =
        name.endsWith(QStringLiteral(".htm")) || name.endsWith(QStringLiteral(".html"));
    const bool asp = !htm && name.endsWith(QStringLiteral(".asp"));
    const QString extension = htm ? QStringLiteral(".htm") : QStringLiteral(".asp");
    // The name cut where this volume's number and extension stand; another volume's name puts
    // its own number there.
    const QStringList pieces = htm || asp ? name.split(QString::number(run.CurPage) + extension,
                                                       Qt::KeepEmptyParts, Qt::CaseInsensitive)
                                          : QStringList{name};
    if (pieces != linkedVolumeNames || run.TotalPage != linkedVolumeCount) {
        linkedVolumeNames = pieces;
        linkedVolumeCount = run.TotalPage;
        volumeLinks.clear();
        volumeLinkBounds.clear();
        for (int i = 1; i <= run.TotalPage; ++i) {
            const QString number = QString::number(i);
            volumeLinkBounds << volumeLinks.size();
            if (i > 1 && i % 12 == 1)
                volumeLinks += "<Br>";
            volumeLinks += "<A HRef='";
            volumeLinks += HtmlText::escapedAttribute(pieces.join(number + extension)).toUtf8();
            volumeLinks += "'>Vol " + number.toLatin1() + "</A>...";
        }
        volumeLinkBounds << volumeLinks.size();
    }
    const QByteArrayView links = volumeLinks;
    if (run.CurPage < 1 || run.CurPage > run.TotalPage) {
        s.putUtf8(links);
        return;
    }
    s.putUtf8(links.first(volumeLinkBounds[run.CurPage - 1]));
    s.putUtf8(links.sliced(volumeLinkBounds[run.CurPage]));
}

} // namespace CorvaneVorlan
