// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The preview grid's texts: a memo of several lines shows a few of them in its cell, the whole
// text as the cell's tooltip.
#include "data/Recordset.h"
#include "reporter/PreviewGrid.h"

#include <gtest/gtest.h>

using namespace CorvaneVorlan;

// CR LF counts as one line break and a lone CR as one too. Of five lines the cell keeps three,
// with the ellipsis directly after the third. A text of one line has no tooltip at all, hence the
// invalid QVariant.
TEST(PreviewGrid, TextsOfSeveralLinesShowTheFirstLinesAndTheWholeTextAsTooltip) {
    const struct {
        const char* name;
        QString value;
        QVariant shown;
        QVariant tooltip;
    } rows[] = {
        {"OneLine", "plain", "plain", QVariant()},
        {"CrLf", "Line one\r\nLine two", "Line one\nLine two", "Line one\nLine two"},
        {"LoneCrAndLf", "a\rb\nc", "a\nb\nc", "a\nb\nc"},
        {"MoreThanShown", "1\r\n2\r\n3\r\n4\r\n5", QStringLiteral("1\n2\n3\u2026"),
         "1\n2\n3\n4\n5"},
    };
    auto set = Recordset::createUnconnected({{"Notes", adLongVarWChar, adFldUnspecified, 0}});
    // Rows are added in table order, so grid row i belongs to rows[i].
    for (const auto& row : rows)
        set->AddNew({row.value});
    PreviewGrid grid;
    grid.showRows(set, {"Notes"}, {});
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        const QModelIndex cell = grid.index(i, 0);
        EXPECT_EQ(grid.data(cell, Qt::DisplayRole), rows[i].shown);
        EXPECT_EQ(grid.data(cell, Qt::ToolTipRole), rows[i].tooltip);
    }
    EXPECT_TRUE(grid.hasLineBreaks());

    // The same grid takes a second set without line breaks, so the flag must be worked out anew
    // and not stay true.
    auto single = Recordset::createUnconnected({{"Name", adVarWChar, adFldUnspecified, 20}});
    single->AddNew({QStringLiteral("one line")});
    grid.showRows(single, {"Name"}, {});
    EXPECT_FALSE(grid.hasLineBreaks());
}
