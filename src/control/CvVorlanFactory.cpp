// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/CvVorlanFactory.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "control/CvVorlan.h"
#include "control/CvVorlanView.h"
#include "control/LibraryServices.h"
#include "control/StandaloneSite.h"
#include "data/DataClassFactory.h"
#include "shared/ControlThreadState.h"

#include <atomic>

namespace CorvaneVorlan {

namespace {
std::atomic<int> live{0};
}

namespace {

// Library start-up on a thread: the shared state (AppPath is set here) and the platform
// services of the widget-free code.
void startLibraryOnThisThread() {
    thread_local bool started = false;
    if (started)
        return;
    started = true;
    ControlThreadState::forThread();
    LibraryServices::installOnThisThread();
}

} // namespace

DispatchPtr CvVorlanFactory::createInstance(HostSite* site) {
    // A control created without a host form stands alone in run mode.
    static StandaloneSite freeStanding(QStringLiteral("CvVorlan1"), true);
    startLibraryOnThisThread();
    HostSite& placed = site ? *site : freeStanding;
    auto control = std::shared_ptr<CvVorlan>(new CvVorlan(placed), [](CvVorlan* c) {
        --live;
        delete c;
    });
    ++live;
    auto* view = new CvVorlanView(*control, placed.containerWidget());
    control->setFace(view, view);
    return control;
}

int CvVorlanFactory::liveObjects() {
    return live;
}

CvVorlanFactory& CvVorlanFactory::instance() {
    static CvVorlanFactory factory;
    return factory;
}

int CvVorlanFactory::getClassObject(const char* classId, ClassFactory** factory) {
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE_;
    *factory = nullptr;
    // A null id is read as an empty string, so the comparisons below need no null check. The
    // output is already null here and stays so when no id matches.
    const QString id = QString::fromUtf8(classId ? classId : "");
    if (id.compare(QLatin1String(CvVorlanTypeLib::ClassId), Qt::CaseInsensitive) == 0)
        *factory = &instance();
    for (DataClassFactory* data : DataClassFactory::all())
        if (id.compare(QLatin1String(data->classId), Qt::CaseInsensitive) == 0)
            *factory = data;
    return *factory ? S_OK_ : CLASS_E_CLASSNOTAVAILABLE_;
}

int CvVorlanFactory::registerServer() {
    const QString path = ControlThreadState::libraryFile();
    bool done = ComRegistration::registerServer(QLatin1String(CvVorlanTypeLib::ClassId),
                                                QLatin1String(CvVorlanTypeLib::ProgId),
                                                QStringLiteral("CvVorlan Control"), path);
    for (const DataClassFactory* data : DataClassFactory::all())
        done = ComRegistration::registerServer(QLatin1String(data->classId),
                                               QLatin1String(data->progId),
                                               QLatin1String(data->description), path) &&
               done;
    return done ? S_OK_ : SELFREG_E_CLASS_;
}

int CvVorlanFactory::unregisterServer() {
    bool done = ComRegistration::unregisterServer(QLatin1String(CvVorlanTypeLib::ClassId),
                                                  QLatin1String(CvVorlanTypeLib::ProgId));
    for (const DataClassFactory* data : DataClassFactory::all())
        done = ComRegistration::unregisterServer(QLatin1String(data->classId),
                                                 QLatin1String(data->progId)) &&
               done;
    return done ? S_OK_ : SELFREG_E_CLASS_;
}

} // namespace CorvaneVorlan
