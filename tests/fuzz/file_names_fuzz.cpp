// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The file-name functions on any text: no crash, and a path split by FileFolder and
// justFileName spells the path again (letter case aside).
#include "FuzzInput.h"
#include "shared/FileNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzText(data, size);
    const QString folder = CorvaneVorlan::FileNames::FileFolder(path);
    const QString name = CorvaneVorlan::FileNames::justFileName(path);
    FUZZ_CHECK(path.startsWith(folder));
    FUZZ_CHECK(path.mid(folder.size()).compare(name, Qt::CaseInsensitive) == 0 ||
               path.mid(folder.size()).toUpper() == name);
    CorvaneVorlan::FileNames::ShortFileName(path);
    CorvaneVorlan::FileNames::LongFileName(path);
    return 0;
}
