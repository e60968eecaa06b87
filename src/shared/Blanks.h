#pragma once

#include <QString>

namespace cv {

// Texts taken from callers and typed into the forms are trimmed of blanks, and blanks are
// spaces only: tabs and line breaks at either end (the first line break of a note, say) belong
// to the text.
class Blanks {
public:
    Blanks() = delete;
    static QString trimmed(const QString& text);
};

} // namespace cv
