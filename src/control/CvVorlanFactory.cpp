#include "control/CvVorlanFactory.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "control/CvVorlan.h"
#include "control/CvVorlanView.h"
#include "control/LibraryServices.h"
#include "control/StandaloneSite.h"
#include "data/DataClassFactory.h"
#include "shared/ControlShared.h"

#include <atomic>

namespace cv {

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
    ControlShared::forThread();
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

} // namespace cv

using cv::CvVorlanTypeLib;

// The library's exported entry points, found by name by hosts that load it at run time.
extern "C" {

__attribute__((visibility("default"))) int DllGetClassObject(const char* classId,
                                                             cv::ClassFactory** factory) {
    if (!factory)
        return cv::CLASS_E_CLASSNOTAVAILABLE_;
    *factory = nullptr;
    const QString id = QString::fromUtf8(classId ? classId : "");
    if (id.compare(QLatin1String(CvVorlanTypeLib::ClassId), Qt::CaseInsensitive) == 0)
        *factory = &cv::CvVorlanFactory::instance();
    for (cv::DataClassFactory* data : cv::DataClassFactory::all())
        if (id.compare(QLatin1String(data->classId), Qt::CaseInsensitive) == 0)
            *factory = data;
    return *factory ? cv::S_OK_ : cv::CLASS_E_CLASSNOTAVAILABLE_;
}

__attribute__((visibility("default"))) int DllCanUnloadNow() {
    return cv::CvVorlanFactory::liveObjects() == 0 ? cv::S_OK_ : cv::S_FALSE_;
}

__attribute__((visibility("default"))) int DllRegisterServer() {
    const QString path = cv::ControlShared::libraryFile();
    bool done =
        cv::ComRegistration::registerServer(CvVorlanTypeLib::ClassId, CvVorlanTypeLib::ProgId,
                                            QStringLiteral("CvVorlan Control"), path);
    for (const cv::DataClassFactory* data : cv::DataClassFactory::all())
        done = cv::ComRegistration::registerServer(QLatin1String(data->classId),
                                                   QLatin1String(data->progId),
                                                   QLatin1String(data->description), path) &&
               done;
    return done ? cv::S_OK_ : cv::SELFREG_E_CLASS_;
}

__attribute__((visibility("default"))) int DllUnregisterServer() {
    bool done =
        cv::ComRegistration::unregisterServer(CvVorlanTypeLib::ClassId, CvVorlanTypeLib::ProgId);
    for (const cv::DataClassFactory* data : cv::DataClassFactory::all())
        done = cv::ComRegistration::unregisterServer(QLatin1String(data->classId),
                                                     QLatin1String(data->progId)) &&
               done;
    return done ? cv::S_OK_ : cv::SELFREG_E_CLASS_;
}
}
