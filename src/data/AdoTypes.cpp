#include "data/AdoTypes.h"

namespace cv {

int AdoTypes::fixedSize(int type) {
    switch (type) {
    case adUnsignedTinyInt:
        return 1;
    case adSmallInt:
    case adBoolean:
        return 2;
    case adInteger:
    case adSingle:
        return 4;
    case adDouble:
    case adCurrency:
    case adDate:
    case adBigInt:
        return 8;
    case adGUID:
        return 16;
    case adNumeric:
        return 19;
    default:
        return 0;
    }
}

AutomationError AdoTypes::objectClosed() {
    return AutomationError(adErrObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed"));
}

} // namespace cv
