#pragma once

#include "automation/OleControl.h"

namespace cv {

// Creates CvVorlan controls for hosts; counts the live ones for DllCanUnloadNow.
class CvVorlanFactory : public ClassFactory {
public:
    DispatchPtr createInstance(HostSite* site) override;
    static int liveObjects();
    static CvVorlanFactory& instance();
};

} // namespace cv
