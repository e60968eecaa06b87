#pragma once

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

#include <QStringList>

namespace cv {

// The control as the reporter's forms reach it, by member name: "MaxRecsPerPage" gives a set
// number, "SupplyFileName" records its arguments and answers a set text.
class FakeControl : public Dispatch {
public:
    enum Id { MaxRecsPerPageId = 1, SupplyFileNameId = 2 };

    int MaxRecsPerPage = 10;
    QString fileAnswer;
    QList<QVariantList> fileCalls;

    int idOfName(const QString& name) const override {
        if (name.compare("MaxRecsPerPage", Qt::CaseInsensitive) == 0)
            return MaxRecsPerPageId;
        if (name.compare("SupplyFileName", Qt::CaseInsensitive) == 0)
            return SupplyFileNameId;
        throw AutomationError(AutomationError::MemberNotFound, name);
    }

    QVariant invoke(int dispId, InvokeKind, QVariantList& args, QList<NamedArgument>&) override {
        if (dispId == MaxRecsPerPageId)
            return MaxRecsPerPage;
        fileCalls.append(args);
        return fileAnswer;
    }
};

} // namespace cv
