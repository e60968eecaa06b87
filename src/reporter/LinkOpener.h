#pragma once

#include <QString>

namespace cv {

// The hyperlink opener as the reporter's forms see it: `LaunchLink`'s mail flag, destination
// and start-new-browser flag. The base opens nothing and answers False, so the forms work
// before an opener is installed and tests can record the calls.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool LaunchLink(bool mail, const QString& destination, bool startNew);
};

} // namespace cv
