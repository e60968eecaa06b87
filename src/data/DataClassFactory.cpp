// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/DataClassFactory.h"

#include "data/Connection.h"
#include "data/Recordset.h"

namespace CorvaneVorlan {

DataClassFactory::DataClassFactory(const char* progId, const char* classId, const char* description,
                                   DispatchPtr (*create)())
    : progId(progId), classId(classId), description(description), create_(create) {}

DispatchPtr DataClassFactory::createInstance(HostSite*) {
    return create_();
}

std::span<DataClassFactory* const> DataClassFactory::all() {
    // Function-local statics are built on the first call and last until the program ends, so the
    // returned span stays valid. A further class must also be entered in the array below.
    static DataClassFactory recordsets("ADODB.Recordset", "{6C0B3A53-2F1D-4B8E-8C5A-7D3E9B20A4F2}",
                                       "Record set",
                                       []() -> DispatchPtr { return Recordset::createClosed(); });
    static DataClassFactory connections("ADODB.Connection",
                                        "{0E5B7C21-94A8-4D3F-B6E2-5A18C9F3D7B4}", "Connection",
                                        []() -> DispatchPtr { return Connection::createClosed(); });
    static DataClassFactory* const classes[] = {&recordsets, &connections};
    return classes;
}

} // namespace CorvaneVorlan
