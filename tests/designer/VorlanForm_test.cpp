// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A form made in Designer (data/VorlanForm.ui) in a running program, loaded both ways a Qt
// program loads one: at run time through QUiLoader and the Designer plugin, and compiled by
// uic. The program links the installed library alone, as a user's does.
#include "ui_VorlanForm.h"

#include <QFile>
#include <QUiLoader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the form saved for its control.
void expectSavedProperties(const CvVorlan* control) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Interval(), 20);
    EXPECT_TRUE(control->DoTimer());
    EXPECT_EQ(control->MaxRecsPerPage(), CvVorlan::Cv_HundredRecs);
    EXPECT_EQ(control->DeveloperCompany(), "ACME LTD");
    EXPECT_EQ(control->ApplicationPath(), "/srv/shop/");
    EXPECT_EQ(control->Tag(), "orders");
    EXPECT_EQ(control->BackColor(), QColor(Qt::red));
    EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(control->designMode()) << "a running program's control is in run mode";
}

TEST(VorlanForm, LoadedThroughQUiLoader) {
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(CV_PLUGIN_PATH); // the folder that holds the build's plugin
    EXPECT_TRUE(loader.availableWidgets().contains("CvVorlan"));
    QFile file(CV_VORLAN_FORM);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    expectSavedProperties(form->findChild<CvVorlan*>("CvVorlan1"));
}

TEST(VorlanForm, CompiledByUic) {
    QWidget form;
    Ui::VorlanForm ui;
    ui.setupUi(&form);
    expectSavedProperties(ui.CvVorlan1);
}

} // namespace
