#include "control/ProgramDelay.h"

#include <chrono>
#include <thread>

namespace cv {

namespace {
thread_local std::function<void(int)> testWait;
}

int ProgramDelay::clampSeconds(int n) {
    if (n < 1)
        return DefaultSeconds;
    return n > MaxSeconds ? MaxSeconds : n;
}

void ProgramDelay::wait(int seconds) {
    if (testWait) {
        testWait(seconds);
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // sleep_until may wake early on a signal; loop until the monotonic deadline has passed.
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_until(end);
}

void ProgramDelay::setWaitForTesting(std::function<void(int)> wait) {
    testWait = std::move(wait);
}

} // namespace cv
