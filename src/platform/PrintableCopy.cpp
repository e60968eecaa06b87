// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/PrintableCopy.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Page margins of the printed copy; the fitting measures against the width between them.
constexpr int MarginMm = 10;

// Runs when the document has been parsed, before it is laid out for print. Plain ES5: it is the
// browser's own page script. `widest(w)` lays the body out `w` CSS pixels wide (96 to the inch)
// and gives the width of the widest table there.
const char* const FittingScript = R"JS(
document.addEventListener('DOMContentLoaded', function () {
  var body = document.body;
  if (!body) return;
  function widest(width) {
    var saved = body.style.width, tables = body.getElementsByTagName('table'), w = 0;
    body.style.width = width + 'px';
    for (var i = 0; i < tables.length; ++i)
      w = Math.max(w, tables[i].getBoundingClientRect().width);
    body.style.width = saved;
    return w;
  }
  var texts = [], walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    var node = walker.currentNode, parent = node.parentNode.nodeName;
    if (parent !== 'SCRIPT' && parent !== 'STYLE' && node.nodeValue.indexOf('\u00a0') >= 0)
      texts.push(node);
  }
  texts.forEach(function (text) {
    var pieces = document.createDocumentFragment();
    text.nodeValue.split('\u00a0').forEach(function (part, n) {
      if (n > 0) {
        pieces.appendChild(document.createTextNode('\u00a0'));
        pieces.appendChild(document.createElement('wbr'));
      }
      if (part) pieces.appendChild(document.createTextNode(part));
    });
    text.parentNode.replaceChild(pieces, text);
  });
  var pxPerMm = 96 / 25.4;
  var portrait = (cvPaper.width - 2 * cvPaper.margin) * pxPerMm;
  var landscape = (cvPaper.height - 2 * cvPaper.margin) * pxPerMm;
  var wide = widest(100000) > portrait + 0.5;
  var page = document.createElement('style');
  page.textContent = '@page { size: ' + cvPaper.name + (wide ? ' landscape' : ' portrait') +
                     '; margin: ' + cvPaper.margin + 'mm; }';
  document.head.appendChild(page);
  var printable = wide ? landscape : portrait, cells = document.createElement('style');
  document.head.appendChild(cells);
  var steps = ['links', 90, 80, 70, 'cells'];
  for (var i = 0; i < steps.length && widest(printable) > printable + 0.5; ++i) {
    if (steps[i] === 'links') body.classList.add('cvBreakLinks');
    else if (steps[i] === 'cells') body.classList.add('cvBreakCells');
    else cells.textContent = 'th, td { font-size: ' + steps[i] + '%; }';
  }
});
)JS";

// The copy is only ever printed, so the rules need no print medium.
const char* const FittingStyle =
    "table { max-width: 100% !important; } img { max-width: 100%; height: auto; } "
    ".cvBreakLinks td a, .cvBreakCells th, .cvBreakCells td { overflow-wrap: anywhere; }";

// Reads at most `limit` bytes of a regular file; nullopt when it is none or cannot be read.
std::optional<QByteArray> readRegular(const QString& path, qint64 limit) {
    QString error;
    const int fd = RegularFile::open(path, O_RDONLY, error);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

PrintableCopy::Paper PrintableCopy::machinePaper() {
    static const QHash<QString, Paper> known{
        {u"a3"_s, {u"A3"_s, 297, 420}},      {u"a4"_s, {u"A4"_s, 210, 297}},
        {u"a5"_s, {u"A5"_s, 148, 210}},      {u"b4"_s, {u"B4"_s, 250, 353}},
        {u"b5"_s, {u"B5"_s, 176, 250}},      {u"letter"_s, {u"letter"_s, 216, 279}},
        {u"legal"_s, {u"legal"_s, 216, 356}}};
    QString name = qEnvironmentVariable("PAPERSIZE").trimmed();
    if (name.isEmpty()) {
        const QString conf = qEnvironmentVariable("PAPERCONF", QStringLiteral("/etc/papersize"));
        const QString text = QString::fromUtf8(readRegular(conf, 4096).value_or(QByteArray()));
        for (const QString& line : text.split(u'\n')) {
            const QString word = line.section(u'#', 0, 0).trimmed().section(u' ', 0, 0);
            if (!word.isEmpty()) {
                name = word;
                break;
            }
        }
    }
    return known.value(name.toLower(), known.value(u"a4"_s));
}

QByteArray PrintableCopy::fitting(const Paper& paper, const QString& folder) {
    const QString base = QString::fromLatin1(
        QUrl::fromLocalFile(folder.endsWith(u'/') ? folder : folder + u'/').toEncoded());
    const QString settings =
        QStringLiteral("var cvPaper = {name: '%1', width: %2, height: %3, margin: %4};")
            .arg(paper.name)
            .arg(paper.widthMm)
            .arg(paper.heightMm)
            .arg(MarginMm);
    return "<base href=\"" + base.toHtmlEscaped().toLatin1() + "\"><style>" + FittingStyle +
           "</style><script>" + settings.toLatin1() + FittingScript + "</script>";
}

qsizetype PrintableCopy::insertionPoint(const QByteArray& html) {
    // Latin-1 keeps every byte at its offset.
    const QString start = QString::fromLatin1(html.left(65536));
    static const QRegularExpression head(QStringLiteral("<head(?:\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch inHead = head.match(start);
    if (inHead.hasMatch())
        return inHead.capturedEnd();
    static const QRegularExpression prologue(
        QStringLiteral("^(?:\\xEF\\xBB\\xBF)?\\s*(?:<!doctype[^>]*>)?"),
        QRegularExpression::CaseInsensitiveOption);
    return prologue.match(start).capturedEnd();
}

bool PrintableCopy::write(const QString& document, const QString& copy, const Paper& paper) {
    // A volume is some megabytes at most; a file far beyond that is no report to print.
    constexpr qint64 Limit = qint64(1) << 30;
    const std::optional<QByteArray> html = readRegular(document, Limit);
    if (!html)
        return false;
    const qsizetype at = insertionPoint(*html);
    QSaveFile out(copy);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(html->constData(), at);
    out.write(fitting(paper, QFileInfo(document).absolutePath()));
    out.write(html->constData() + at, html->size() - at);
    return out.commit();
}

} // namespace CorvaneVorlan
