#pragma once

#include <QStringList>

namespace cv {

// The step after a generation: the first volume shown in the browser and, when asked, every
// volume printed, through the platform's link opener, shell and window system.
class ReportDisplay {
public:
    // `VolumeFiles`: the full paths of the volumes named in the run (an entry may be empty).
    static void DisplayAndPrint(const QStringList& VolumeFiles, bool browser, bool printer);
};

} // namespace cv
