#pragma once

#include <QStringList>
#include <functional>

namespace cv {

// The step after a generation: the first volume shown in the browser and, when asked, every
// volume printed. The hyperlink subsystem installs the real step; until then, and in tests
// that record the call, it is whatever was installed for this thread.
class ReportDisplay {
public:
    // `VolumeFiles`: the full paths of the volumes named in the run (an entry may be empty).
    using Step = std::function<void(const QStringList& VolumeFiles, bool browser, bool printer)>;

    static void DisplayAndPrint(const QStringList& VolumeFiles, bool browser, bool printer);
    static void setStep(Step step);
};

} // namespace cv
