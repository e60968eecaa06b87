#pragma once

#include <QString>
#include <functional>

namespace cv {

// The library's few messages to the user, kept out of the widget-free code: the widget layer
// installs a presenter that shows a message box; without one (automatic reports, tools) the
// message goes nowhere. Each call blocks until the user has answered.
class MessageBoxes {
public:
    enum Icon { NoIcon, Information, Warning, Critical };
    using Presenter = std::function<void(const QString& text, const QString& caption, Icon icon)>;

    static void show(const QString& text, const QString& caption, Icon icon = NoIcon);
    // The presenter of this thread; an empty one silences messages.
    static void setPresenter(Presenter presenter);
};

} // namespace cv
