// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// One main for every test binary: a QApplication exists (offscreen in CI) so that widget and
// event-loop tests work, in English, then GoogleTest runs.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The tests expect the dialogs' English texts on a machine of any language: English first
    // among the user's languages keeps the catalogues out (Qt's and the library's). The tests
    // of the translations ask for a language of their own (CV_TEST_OWN_LANGUAGE).
    if (!qEnvironmentVariableIsSet("CV_TEST_OWN_LANGUAGE"))
        qputenv("LANGUAGE", "en");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
