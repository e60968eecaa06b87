// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/KeystrokeNotation.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using Keys = QList<Keystroke>;
// The modifiers are bits joined with |, so "^+{END}" is one keystroke holding Control | Shift, and
// 0 means no modifier.
constexpr int Shift = Keystroke::Shift, Control = Keystroke::Control, Alt = Keystroke::Alt;

// A row without keys expects parse to refuse the text. That differs from an empty list, which is
// the valid result for an empty text.
struct NotationRow {
    const char* name;
    QString text;
    std::optional<Keys> keys;
};

// Lets GoogleTest name the row in its messages instead of dumping the struct's bytes.
void PrintTo(const NotationRow& row, std::ostream* os) {
    *os << row.name;
}

class KeystrokeNotationParse : public ::testing::TestWithParam<NotationRow> {};

TEST_P(KeystrokeNotationParse, GivesTheKeysOfTheTable) {
    const NotationRow& row = GetParam();
    const auto keys = KeystrokeNotation::parse(row.text);
    // Both sides must agree on whether there is a result before either is dereferenced; a refused
    // text that was expected to be refused ends the check here.
    ASSERT_EQ(keys.has_value(), row.keys.has_value()) << row.text.toStdString();
    if (keys) {
        EXPECT_EQ(*keys, *row.keys) << row.text.toStdString();
    }
}

// In "+(ab)c" the Shift covers a and b, but c is back to 0. "{TAB 3}" gives three separate
// keystrokes rather than one with a count. Key names come out in one spelling: "{Bs}" gives
// BACKSPACE, and both "~" and "{return}" give ENTER. The refused rows expect no partial list of
// the keys read so far.
INSTANTIATE_TEST_SUITE_P(
    Notation, KeystrokeNotationParse,
    ::testing::Values(
        NotationRow{"AltHoldsForOneKeyOnly", "%VR", Keys{{Alt, "V"}, {0, "R"}}},
        NotationRow{"Enter", "{ENTER}", Keys{{0, "ENTER"}}},
        NotationRow{"Escape", "{ESC}", Keys{{0, "ESC"}}},
        NotationRow{"AltF4", "%{F4}", Keys{{Alt, "F4"}}},
        NotationRow{"TildeIsEnter", "a~", Keys{{0, "a"}, {0, "ENTER"}}},
        NotationRow{"OtherNamesAndAnyCase", "{escape}{Bs}{return}",
                    Keys{{0, "ESC"}, {0, "BACKSPACE"}, {0, "ENTER"}}},
        NotationRow{"ModifiersCombine", "^+{END}", Keys{{Control | Shift, "END"}}},
        NotationRow{"GroupSharesItsModifier", "+(ab)c", Keys{{Shift, "a"}, {Shift, "b"}, {0, "c"}}},
        NotationRow{"RepeatCount", "{TAB 3}", Keys{{0, "TAB"}, {0, "TAB"}, {0, "TAB"}}},
        NotationRow{"BracedSpecialCharacters", "{+}{%}{~}{{}{}}",
                    Keys{{0, "+"}, {0, "%"}, {0, "~"}, {0, "{"}, {0, "}"}}},
        NotationRow{"PlainText", "a b", Keys{{0, "a"}, {0, " "}, {0, "b"}}},
        NotationRow{"Empty", "", Keys{}}, NotationRow{"UnknownKeyName", "{ENTRE}", std::nullopt},
        NotationRow{"UnclosedBrace", "{ENTER", std::nullopt},
        NotationRow{"UnclosedGroup", "+(ab", std::nullopt},
        NotationRow{"ModifierWithNothingAfter", "%", std::nullopt},
        NotationRow{"StrayClosingBrace", "a}", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
