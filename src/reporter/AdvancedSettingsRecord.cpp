/*
 * Hands out one record per thread, built on that thread's first call.
 */
#include "reporter/AdvancedSettingsRecord.h"

namespace cv {

AdvancedSettingsRecord& AdvancedSettingsRecord::forThread() {
    thread_local AdvancedSettingsRecord record;
    return record;
}

} // namespace cv
