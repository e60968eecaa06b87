#include "hyperlink/OpenHyperlink.h"

#include "platform/PlatformServices.h"

namespace cv {

namespace {
// Blanks are spaces: tabs and line breaks stay.
QString withoutOuterSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.mid(first, last - first);
}
} // namespace

bool OpenHyperlink(const QString& Destination, bool StartNewInstanceOfBrowser) {
    const QString destination = withoutOuterSpaces(Destination);
    if (destination.isEmpty())
        return false;
    const auto links = PlatformServices::current().links;
    if (destination.contains('@'))
        return links->LaunchLink(true, destination, false);
    return links->LaunchLink(false, destination, StartNewInstanceOfBrowser);
}

} // namespace cv
