// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FileTypeFilters.h"

#include <QCoreApplication>

#include <array>

namespace CorvaneVorlan {

namespace {

struct FileTypeRow {
    const char* caption;
    const char* patterns;
};

// Indexed by `DirFileType`. The captions are English here; the dialog shows them translated. The
// lists are kept as hosts know them: ".eml" under both Documents and Internet, ".vbs" under Movie,
// and "*. bat" with its blank, which matches no ordinary batch file.
constexpr std::array<FileTypeRow, 8> fileTypeRows{{
    {QT_TRANSLATE_NOOP("FileTypeFilters", "All"), "*.*"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Documents"),
     "*.txt;*.rtf;*.lin;*.wp;*.doc;*.docx;*.ppt;*.pdf;*.ps;*.xls;*.eml"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Pictures"),
     "*.bmp;*.gif;*.jpeg;*.jpg;*.ico;*.wmf;*.emf;*.dib;*.pcx;*.pct;*.xbm;*.cdr;*.tiff"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Executables"), "*.exe;*.com;*. bat;*.bin"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Libraries"), "*.dll;*.tbl;*.ocx"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Internet"),
     "*.html;*.htm;*.eml;*.asp;*.mht;*.mhtml;*.jsp;*.xml;*.hcx;*.alx;*.idc;*.cfm;*.chm;*.php"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Sound"), "*.rmi;*.midi;*.mid;*.wav;*.mp3;*.mp5;*.au"},
    {QT_TRANSLATE_NOOP("FileTypeFilters", "Movie"),
     "*.avi;*.dat;*.mov;*.mpeg;*.mpg;*.mp4;*.mvp;*.vbs;*.mpa;*.mp2;*.aif;*.qt"},
}};

} // namespace

QString FileTypeFilters::FileTypePatterns(int fileType) {
    if (fileType < 0 || fileType >= static_cast<int>(fileTypeRows.size())) {
        return QStringLiteral("*.*");
    }
    return QString::fromLatin1(fileTypeRows[static_cast<std::size_t>(fileType)].patterns);
}

QStringList FileTypeFilters::FileTypeCaptions() {
    QStringList captions;
    for (const FileTypeRow& row : fileTypeRows) {
        captions << QString::fromLatin1(row.caption);
    }
    return captions;
}

} // namespace CorvaneVorlan
