// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The library's exported entry points, found by name by hosts that load it at run time
// (cvregsvr, CreateObject, CreateControl, ShowPropertySheet). They are compiled into the shared
// library alone: registering a program that merely links the library's code would name that
// program as the control's library. Such programs call the functions behind them.
#include "CorvaneVorlanExport.h"
#include "automation/ComRegistration.h"
#include "control/CvVorlanFactory.h"
#include "control/PropertySheetView.h"

extern "C" {

CV_EXPORT int DllGetClassObject(const char* classId, CorvaneVorlan::ClassFactory** factory) {
    return CorvaneVorlan::CvVorlanFactory::getClassObject(classId, factory);
}

CV_EXPORT int DllCanUnloadNow() {
    return CorvaneVorlan::CvVorlanFactory::liveObjects() == 0 ? CorvaneVorlan::S_OK_
                                                              : CorvaneVorlan::S_FALSE_;
}

CV_EXPORT int DllRegisterServer() {
    return CorvaneVorlan::CvVorlanFactory::registerServer();
}

CV_EXPORT int DllUnregisterServer() {
    return CorvaneVorlan::CvVorlanFactory::unregisterServer();
}

CV_EXPORT int DllShowPropertySheet(const CorvaneVorlan::DispatchPtr* controls, int count) {
    return CorvaneVorlan::PropertySheetView::showModal(controls, count);
}
}
