// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The control as hosts see it: every check goes through the dispatch interface by member name,
// except where a test needs the control's window or its timer.
#include "RecordingServices.h"
#include "automation/AutomationError.h"
#include "automation/KeyedCollection.h"
#include "control/ControlTimer.h"
#include "control/CvVorlan.h"
#include "control/CvVorlanFactory.h"
#include "hostkit/MemoryPropertyBag.h"
#include "hostkit/MessageBoxCatcher.h"
#include "hostkit/ScriptSite.h"
#include "reporter/ReportThreadState.h"
#include "shared/ControlThreadState.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// Keeps event ids in order of arrival: 1 for the timer, 2 for ReportStatus and -600 for Click. The
// arguments are passed by reference, so a handler's changes reach whoever raised the event.
class RecordingSink : public EventSink {
public:
    QList<int> events;
    std::function<void(QVariantList&)> onReportStatus;
    void invokeEvent(int dispId, QVariantList& args) override {
        events << dispId;
        if (dispId == 2 && onReportStatus)
            onReportStatus(args);
    }
};

class CvVorlanTest : public ::testing::Test {
protected:
    // Builds a site and a control on it. SetUp has already made a run-mode control, so a test that
    // needs design mode, a saved bag or a container calls this again and replaces it.
    void create(bool designMode, const QList<QPair<QString, QVariant>>* bag = nullptr,
                QWidget* container = nullptr) {
        site = std::make_unique<ScriptSite>("CvVorlan1", designMode, container);
        site->onPropertyChanged = [this](const QString& name) { changed << name; };
        control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(site.get()));
        // One of the two start-up paths runs: reading a saved form's bag, or initialising a newly
        // placed control.
        if (bag) {
            MemoryPropertyBag memory(*bag);
            control->readProperties(memory);
        } else {
            control->initProperties();
        }
        // The sink is connected last, so it records only events raised after start-up.
        control->advise(sink);
    }
    void SetUp() override { create(false); }
    void TearDown() override {
        control->terminate();
        control.reset();
    }
    // Returns 0 when nothing is thrown.
    int error(const std::function<void()>& f) {
        try {
            f();
        } catch (const AutomationError& e) {
            return e.number();
        }
        return 0;
    }
    // The timer is not reached through dispatch, hence the cast. Tests call its tick() directly
    // and need not wait for real time.
    ControlTimer& timer() { return dynamic_cast<CvVorlan&>(*control).timer(); }
    QList<QPair<QString, QVariant>> saved() {
        MemoryPropertyBag bag;
        control->writeProperties(bag);
        return bag.values();
    }
    // The mouse events of a click on the face; a double click is press, release, double
    // click, release.
    void mouseOnFace(std::initializer_list<QEvent::Type> events) {
        // The events go to the child label, where a real click on the face would land.
        auto* face = control->window()->findChild<QLabel*>("Label1");
        const QPointF at(2, 2);
        for (QEvent::Type type : events) {
            // Qt reports the buttons still held after the event, so a release carries none while a
            // press or double click carries the left one.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, face->mapToGlobal(at), Qt::LeftButton,
                              down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers before it returns, so the event may live on the stack and the
            // sink is up to date for the next check.
            QApplication::sendEvent(face, &event);
        }
    }
    void clickFace() { mouseOnFace({QEvent::MouseButtonPress, QEvent::MouseButtonRelease}); }

    // The control is created with a raw pointer to the site. Being declared first, the site is
    // destroyed after the control.
    std::unique_ptr<ScriptSite> site;
    OleControlPtr control;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    // Property names the site was told of, in order. The list is not cleared when create runs
    // again.
    QStringList changed;
};

} // namespace

TEST_F(CvVorlanTest, NewlyPlacedControlHasTheDefaults) {
    // The shared name must be set before the control is created, because a new control takes its
    // DeveloperCompany from it.
    ControlThreadState::forThread().DeveloperCompanyName = "TARVEL";
    create(true);
    EXPECT_EQ(control->get("Enabled"), QVariant(true));
    EXPECT_EQ(control->get("BackColor"), QVariant(0xFFFF80));
    EXPECT_EQ(control->get("ApplicationPath"), QVariant(ControlThreadState::forThread().AppPath));
    EXPECT_EQ(control->get("DoTimer"), QVariant(false));
    EXPECT_EQ(control->get("Interval"), QVariant(0));
    EXPECT_EQ(control->get("MaxRecsPerPage"), QVariant(10));
    EXPECT_EQ(control->get("Tag"), QVariant(""));
    EXPECT_EQ(control->get("DeveloperCompany"), QVariant("TARVEL"));
    EXPECT_EQ(saved(), (QList<QPair<QString, QVariant>>{{"DeveloperCompany", "TARVEL"}}))
        << "only what differs from the bag's defaults is written";
    // The thread state outlives the control, so the name is cleared for later tests that expect it
    // empty.
    ControlThreadState::forThread().DeveloperCompanyName.clear();
}

// The library's file is the one its code is in: this test program, which links the code
// statically, here; libCorvaneVorlan.so for the hosts that load it (DllRegisterServer registers
// that file, through which cvhost_test creates its controls).
TEST_F(CvVorlanTest, LibraryStartUpSetsAppPathToTheLibraryFolder) {
    EXPECT_EQ(ControlThreadState::libraryFile(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(ControlThreadState::libraryFolder(), QCoreApplication::applicationDirPath() + "/");
}

TEST_F(CvVorlanTest, ApplicationPathInRunMode) {
    // The rows depend on their order: the refused paths in the last three must leave the "/data/"
    // stored by the second. The caller's text is trimmed even when the path is refused, but gains
    // a separator only when it is accepted.
    const struct {
        const char* name;
        QString value, callerAfter, stored;
    } rows[] = {
        {"blanks trimmed, separator added", " /srv/app ", "/srv/app/", "/srv/app/"},
        {"kept as given", "/data/", "/data/", "/data/"},
        {"a drive path is not a path here", " C:\\Apps ", "C:\\Apps", "/data/"},
        {"relative path ignored", "share\\x", "share\\x", "/data/"},
        {"empty ignored", "   ", "", "/data/"},
    };
    for (const auto& row : rows) {
        // The argument sits in a list of its own so that the written-back text can be read.
        QVariantList args{row.value};
        control->invoke("ApplicationPath", InvokeKind::PropertyPut, args);
        EXPECT_EQ(args[0].toString(), row.callerAfter) << row.name;
        EXPECT_EQ(ControlThreadState::forThread().AppPath, row.stored) << row.name;
    }
    // Reading is refused in run mode, which is why the loop looks at the thread state instead.
    EXPECT_EQ(error([&] { control->get("ApplicationPath"); }),
              AutomationError::CannotReadAtRunTime);
    // Five assignments, but only the two accepted ones notify the site.
    EXPECT_EQ(changed.count("ApplicationPath"), 2);
    // Puts back the shared path that start-up had set, since later tests use the same thread
    // state.
    ControlThreadState::forThread().AppPath = ControlThreadState::libraryFolder();
}

TEST_F(CvVorlanTest, ApplicationPathInDesignModeOnlyExplains) {
    create(true);
    QStringList boxes;
    // The catcher must be in place before the assignment, which shows a message box.
    MessageBoxCatcher catcher([&](const QString& text, const QString&) { boxes << text; });
    const QString before = control->get("ApplicationPath").toString();
    control->put("ApplicationPath", "/elsewhere");
    EXPECT_EQ(boxes, QStringList{"Set as your app path\nwith code for run-time usage."});
    EXPECT_EQ(control->get("ApplicationPath").toString(), before);
}

TEST_F(CvVorlanTest, DeveloperCompanyOnlyInDesignMode) {
    // In run mode the assignment is ignored without an error.
    control->put("DeveloperCompany", "Acme");
    EXPECT_EQ(control->get("DeveloperCompany"), QVariant(""));
    create(true);
    // In design mode the name is trimmed and upper-cased, and a blank one leaves the previous name
    // in place.
    control->put("DeveloperCompany", "  Acme Ltd ");
    EXPECT_EQ(control->get("DeveloperCompany"), QVariant("ACME LTD"));
    control->put("DeveloperCompany", "   ");
    EXPECT_EQ(control->get("DeveloperCompany"), QVariant("ACME LTD"));
    EXPECT_EQ(ControlThreadState::forThread().DeveloperCompanyName, "")
        << "the shared name follows only when properties are read";
}

TEST_F(CvVorlanTest, PropertyRules) {
    control->put("Interval", 4);
    // A negative interval is dropped silently: the 4 stays, and the list of changes below names
    // Interval only once.
    control->put("Interval", -1);
    EXPECT_EQ(control->get("Interval"), QVariant(4));
    QVariantList seven{7};
    control->invoke("MaxRecsPerPage", InvokeKind::PropertyPut, seven);
    EXPECT_EQ(control->get("MaxRecsPerPage"), QVariant(7));
    control->put("Tag", "  kept as is ");
    EXPECT_EQ(control->get("Tag"), QVariant("  kept as is "));
    // Colours are stored with red in the lowest byte, so 0x0000FF is pure red, QColor(255, 0, 0),
    // and not blue.
    control->put("BackColor", 0x0000FF);
    EXPECT_EQ(control->window()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(changed, (QStringList{"Interval", "MaxRecsPerPage", "Tag", "BackColor"}));
    // Text that is no number fails with an error, unlike the out-of-range -1 above.
    EXPECT_EQ(error([&] { control->put("Interval", "soon"); }), AutomationError::TypeMismatch);
    EXPECT_EQ(control->get("hWnd").toInt(), int(control->window()->winId()));
}

TEST_F(CvVorlanTest, SizeStaysAt345Twips) {
    QWidget* w = control->window();
    const QSize fixed = w->size();
    // A twip is 1/1440 inch, and adding 720 rounds to the nearest pixel. At 96 dpi, 33840 / 1440
    // gives 23; at 144 dpi, 34.5 pixels become 35.
    EXPECT_EQ(fixed.width(), (345 * w->logicalDpiX() + 720) / 1440);
    // Asks for 2000 by 900 twips; the control must be back at its fixed size by the time resize
    // returns.
    w->resize(2000 * w->logicalDpiX() / 1440, 900 * w->logicalDpiY() / 1440);
    EXPECT_EQ(w->size(), fixed);
}

TEST_F(CvVorlanTest, SavedFormWithOnlyDeveloperCompany) {
    // The bag holds one value, so the others must come from the defaults. Reading it also sets the
    // shared company name, and saving gives the same bag again.
    const QList<QPair<QString, QVariant>> bag{{"DeveloperCompany", "ACME"}};
    create(false, &bag);
    EXPECT_EQ(control->get("Interval"), QVariant(0));
    EXPECT_EQ(control->get("MaxRecsPerPage"), QVariant(10));
    EXPECT_EQ(control->get("Enabled"), QVariant(true));
    EXPECT_EQ(ControlThreadState::forThread().DeveloperCompanyName, "ACME");
    EXPECT_EQ(saved(), bag);
    ControlThreadState::forThread().DeveloperCompanyName.clear();
}

TEST_F(CvVorlanTest, WritePropertiesWritesChangedValuesInKeyOrder) {
    // Assigned in the order Tag, Enabled, Interval, but written out alphabetically by key.
    control->put("Tag", "t");
    control->put("Enabled", false);
    control->put("Interval", 20);
    const auto values = saved();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[0].first, "Enabled");
    EXPECT_EQ(values[1].first, "Interval");
    EXPECT_EQ(values[2].first, "Tag");
}

TEST_F(CvVorlanTest, TimerCountsIntervalTicks) {
    control->put("Interval", 3);
    // The count starts over after each event, so nine ticks at an interval of 3 raise three.
    for (int i = 0; i < 9; ++i)
        timer().tick();
    EXPECT_EQ(sink->events, (QList<int>{1, 1, 1}));

    sink->events.clear();
    timer().tick();
    timer().tick();
    // Two of three ticks have passed. Assigning Enabled, even with the value it already has, drops
    // them, so three more are needed.
    control->put("Enabled", true); // restarts the count
    timer().tick();
    timer().tick();
    EXPECT_TRUE(sink->events.isEmpty());
    timer().tick();
    EXPECT_EQ(sink->events, QList<int>{1});
}

TEST_F(CvVorlanTest, IntervalZeroNeitherCountsNorRaises) {
    control->put("DoTimer", true);
    for (int i = 0; i < 5; ++i)
        timer().tick();
    // With an interval of 0 the count must stay at 0, or ticks would pile up before an interval is
    // set.
    EXPECT_EQ(timer().tickCount(), 0);
    EXPECT_TRUE(sink->events.isEmpty());
}

TEST_F(CvVorlanTest, DoTimerSwitchesTheTickSourceAndKeepsTheCount) {
    control->put("Interval", 3);
    timer().tick();
    timer().tick();
    // Unlike assigning Enabled, switching DoTimer off and on keeps the two ticks already counted,
    // so the next one is the third and raises the event.
    control->put("DoTimer", false);
    EXPECT_FALSE(timer().isRunning());
    control->put("DoTimer", true);
    EXPECT_TRUE(timer().isRunning());
    timer().tick();
    EXPECT_EQ(sink->events, QList<int>{1});
}

TEST_F(CvVorlanTest, ProgramDelayNSecClampsAndWritesBack) {
    // The services record the requested delays, so the test does not sit through them.
    RecordingServices services;
    QList<int>& waits = services.delays;
    const struct {
        QVariant n;
        // Values below 1 become the default 5, and those above 86399, one second short of a day,
        // become 86399.
        int waited;
    } rows[] = {{0, 5}, {-3, 5}, {7, 7}, {86399, 86399}, {86400, 86399}, {1000000, 86399}};
    for (const auto& row : rows) {
        // The parameter is by reference, so the caller reads back the delay actually used: 86400
        // returns as 86399.
        QVariantList args{row.n};
        control->call("ProgramDelayNSec", args);
        EXPECT_EQ(args[0], QVariant(row.waited)) << row.n.toInt();
        EXPECT_EQ(waits.takeLast(), row.waited);
    }
    control->call("ProgramDelayNSec");
    EXPECT_EQ(waits.takeLast(), 5) << "omitted: the default of 5 seconds";
}

TEST_F(CvVorlanTest, ProgramDelayBlocksWithoutRunningEvents) {
    bool ran = false;
    // A zero timer fires on the first pass of the event loop, so it reveals whether the wait
    // processes events.
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    // No recording services are installed here, so a real second passes.
    QVariantList one{1};
    control->call("ProgramDelayNSec", one);
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_FALSE(ran) << "no event may run during the wait";
    // Running the loop now shows that the timer was held back by the wait, not lost.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST_F(CvVorlanTest, ClickOnTheFaceRaisesClickUnlessDisabled) {
    clickFace();
    EXPECT_EQ(sink->events, QList<int>{-600});
    // The list keeps its single entry, so the second click raised nothing.
    control->put("Enabled", false);
    clickFace();
    EXPECT_EQ(sink->events, QList<int>{-600});
}

TEST_F(CvVorlanTest, DoubleClickIsOneClick) {
    // The first press and release raise the Click; the double-click event and its release add
    // none.
    mouseOnFace({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                 QEvent::MouseButtonRelease});
    EXPECT_EQ(sink->events, QList<int>{-600});
    // A plain click counts again, so nothing is left suppressed after a double click.
    clickFace();
    EXPECT_EQ(sink->events, (QList<int>{-600, -600}));
}

// The focused control takes Space and Enter as its click, before a shortcut of its form on the
// same key (the demo's Enter opens the report form), and not while disabled.
TEST_F(CvVorlanTest, SpaceAndEnterOnTheFocusedFaceAreItsClick) {
    // Ends the control from SetUp before another is created inside the form.
    control->terminate();
    QWidget form;
    int formEnter = 0;
    // Return and the keypad's Enter are different keys in Qt, so each needs its own shortcut.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QObject::connect(new QShortcut(key, &form), &QShortcut::activated, [&] { ++formEnter; });
    create(false, nullptr, &form);
    form.show();
    form.activateWindow();
    // Focus and window shortcuts work only in an active window; without this, formEnter would stay
    // 0 whatever the control did.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* face = control->window();
    face->setFocus();
    ASSERT_TRUE(face->hasFocus());
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const auto& [name, key] : keys) {
        sink->events.clear();
        QTest::keyClick(face, key);
        EXPECT_EQ(sink->events, QList<int>{-600}) << name;
    }
    EXPECT_EQ(formEnter, 0);
    sink->events.clear();
    // Space with Ctrl is not a click, nor is plain Space while disabled. The one check at the end
    // covers both.
    QTest::keyClick(face, Qt::Key_Space, Qt::ControlModifier);
    control->put("Enabled", false);
    QTest::keyClick(face, Qt::Key_Space);
    EXPECT_TRUE(sink->events.isEmpty());
}

// A screen reader meets a button named as the host names the control, which it can press.
TEST_F(CvVorlanTest, TheFaceIsANamedButtonToAScreenReader) {
    // Qt owns the returned interface, so the test must not delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->window());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), "CvVorlan1");
    EXPECT_TRUE(face->state().focusable);
    ASSERT_TRUE(face->actionInterface());
    EXPECT_EQ(face->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // The accessible press raises the same Click event as the mouse and the keyboard.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(sink->events, QList<int>{-600});
}

// Enabled is the control's own setting: a disabled form does not make it read or save False.
TEST_F(CvVorlanTest, EnabledIsTheControlsOwnSettingOnADisabledForm) {
    control->terminate();
    QWidget form;
    // Qt reports a child of a disabled widget as disabled too, so the property cannot simply
    // mirror the window's isEnabled().
    form.setEnabled(false);
    create(false, nullptr, &form);
    EXPECT_EQ(control->get("Enabled"), QVariant(true));
    // Enabled is still at its default of True, so nothing is written.
    EXPECT_TRUE(saved().isEmpty());
}

// A precise timer: a coarse one rounds its wake-ups to whole seconds and loses ticks.
TEST_F(CvVorlanTest, TimerTicksPrecisely) {
    EXPECT_EQ(timer().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(ControlTimer::PeriodMs, 999);
}

TEST_F(CvVorlanTest, FocusShowsTheCaption) {
    auto* face = control->window()->findChild<QLabel*>("Label1");
    // The focus events are sent directly, so the test needs no shown or active window.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(control->window(), &in);
    EXPECT_EQ(face->text(), " Cv");
    EXPECT_EQ(face->frameStyle(), QFrame::Panel | QFrame::Raised);
    // Whole inside the raised panel with the label's indent, at this screen's DPI (the test also
    // runs at 144 dpi).
    EXPECT_LE(face->sizeHint().width(), face->width()) << face->logicalDpiX() << " dpi";
    EXPECT_LE(face->sizeHint().height(), face->height()) << face->logicalDpiY() << " dpi";
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(control->window(), &out);
    EXPECT_EQ(face->text(), "");
    EXPECT_EQ(face->frameStyle(), int(QFrame::NoFrame));
}

TEST_F(CvVorlanTest, ReportStatusHandlerCanCancel) {
    // Element 3 is the flag a handler sets to cancel. The change comes back in the caller's own
    // list, and element 4 stays as it was.
    sink->onReportStatus = [](QVariantList& args) { args[3] = true; };
    QVariantList args{4, 12, 2, false, false, QVariant()};
    control->call("RaiseCvReportStatus", args);
    EXPECT_EQ(args[3], QVariant(true));
    EXPECT_EQ(args[4], QVariant(false));
}

TEST_F(CvVorlanTest, TerminateReleasesTheReportingControl) {
    // Any dispatch object will do here: terminating must clear the thread's shared pointer, or the
    // object would be kept alive.
    ReportThreadState::forThread().ReporterControl = std::make_shared<KeyedCollection>();
    // TearDown terminates the same control again, so terminate must tolerate a second call.
    control->terminate();
    EXPECT_EQ(ReportThreadState::forThread().ReporterControl, nullptr);
}
