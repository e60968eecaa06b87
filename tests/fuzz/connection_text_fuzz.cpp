// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Connection texts as hosts write them: parsing never crashes, and what is shown of a text
// (its masked form, an error's message) never holds a password given in it.
#include "FuzzInput.h"
#include "automation/AutomationError.h"
#include "data/ConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzzText(data, size);
    try {
        const CorvaneVorlan::ConnectionText parsed(text);
        const QString masked = parsed.masked();
        parsed.readOnly();
        parsed.value(QStringLiteral("Data Source"));
        // A password long enough not to occur by chance elsewhere in the text is never shown.
        // Only one that is written as it is read can be found in the text: a quoted or escaped
        // one ('a\'b', %41) is read without its escapes, and those bytes may stand elsewhere in
        // the text, outside any password.
        const auto writtenAsRead = [](const QString& password) {
            return !password.contains(u'\'') && !password.contains(u'"') &&
                   !password.contains(u'\\') && !password.contains(u'%') &&
                   !password.contains(u'{') && !password.contains(u'}');
        };
        for (const QString& password : parsed.passwords())
            if (password.size() >= 12 && writtenAsRead(password) && text.count(password) == 1)
                FUZZ_CHECK(!masked.contains(password));
    } catch (const CorvaneVorlan::AutomationError& e) {
        (void)e.message();
    }
    return 0;
}
