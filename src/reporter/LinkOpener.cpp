/*
 * Ignores its arguments and answers false until a subclass overrides it.
 */
#include "reporter/LinkOpener.h"

namespace cv {

bool LinkOpener::LaunchLink(bool, const QString&, bool) {
    return false;
}

} // namespace cv
