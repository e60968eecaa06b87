#pragma once

#include "automation/OleControl.h"

namespace cv {

// Serves record sets to hosts that reach the library only through its registration, under the
// class name scripts use for them: CreateObject("ADODB.Recordset"), then Open.
class RecordsetFactory : public ClassFactory {
public:
    static constexpr const char* ProgId = "ADODB.Recordset";
    static constexpr const char* ClassId = "{6C0B3A53-2F1D-4B8E-8C5A-7D3E9B20A4F2}";

    DispatchPtr createInstance(HostSite* site) override;
    static RecordsetFactory& instance();
};

} // namespace cv
