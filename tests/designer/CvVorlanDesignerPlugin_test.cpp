// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The Designer plugin as Designer uses it: loaded from the build tree, the widget box entry,
// the controls it places, and "Edit Properties..." in their context menu.
#include <CorvaneVorlan/CvVorlan.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Designer's core as far as a plugin sees it: the extension manager it registers with.
class FormEditor : public QDesignerFormEditorInterface {
public:
    FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

QDesignerCustomWidgetInterface* plugin() {
    static QPluginLoader loader(CV_DESIGNER_PLUGIN);
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(instance);
}

TEST(CvVorlanDesignerPlugin, DescribesTheControlForTheWidgetBox) {
    QDesignerCustomWidgetInterface* vorlan = plugin();
    ASSERT_NE(vorlan, nullptr);
    EXPECT_EQ(vorlan->name(), "CvVorlan");
    EXPECT_EQ(vorlan->group(), "CorvaneVorlan");
    EXPECT_FALSE(vorlan->icon().isNull());
    EXPECT_FALSE(vorlan->isContainer());
    EXPECT_EQ(vorlan->includeFile(), "<CorvaneVorlan/CvVorlan.h>");
    const QString xml = vorlan->domXml();
    EXPECT_TRUE(xml.contains(R"(<widget class="CvVorlan" name="CvVorlan1"/>)"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(R"(<header location="global">CorvaneVorlan/CvVorlan.h</header>)"));
}

// Designer initialises the plugin with its core, places a control in design mode, edits its
// properties by name and opens its property pages from the context menu.
TEST(CvVorlanDesignerPlugin, PlacesControlsWhosePropertyPagesReachTheWidget) {
    QDesignerCustomWidgetInterface* vorlan = plugin();
    ASSERT_NE(vorlan, nullptr);
    FormEditor core;
    vorlan->initialize(&core);
    EXPECT_TRUE(vorlan->isInitialized());
    QWidget form;
    auto* control = qobject_cast<CvVorlan*>(vorlan->createWidget(&form));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->designMode());
    ASSERT_TRUE(control->setProperty("Interval", 20));
    EXPECT_EQ(control->property("Interval"), 20);

    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), control);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->taskActions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), "Edit Properties...");
    EXPECT_EQ(menu->preferredEditAction(), actions[0]);
    EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), &form), nullptr);

    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("txtDeveloperCompany"), "acme");
        QTest::mouseClick(sheet->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    actions[0]->trigger();
    EXPECT_EQ(control->DeveloperCompany(), "ACME");
    EXPECT_EQ(control->Interval(), 20);
}

} // namespace
