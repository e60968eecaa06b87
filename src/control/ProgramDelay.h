#pragma once

#include <functional>

namespace cv {

// The blocking wait behind ProgramDelayNSec. It holds the calling thread for a whole number of
// seconds measured on a monotonic clock (a wait across midnight or a clock change is still
// exact) and runs no events meanwhile: no host event and no CvTimer arrives during the wait.
class ProgramDelay {
public:
    static constexpr int DefaultSeconds = 5;
    static constexpr int MaxSeconds = 86399;

    // The clamp ProgramDelayNSec applies to its by-reference argument: below 1 becomes 5,
    // above 86399 becomes 86399.
    static int clampSeconds(int n);
    static void wait(int seconds);

    // Replaces the wait on this thread (tests observe a day-long wait without taking a day);
    // an empty function restores the real wait.
    static void setWaitForTesting(std::function<void(int)> wait);
};

} // namespace cv
