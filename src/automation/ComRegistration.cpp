// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/ComRegistration.h"

#include "automation/AutomationError.h"
#include "platform/RegistryStore.h"

#include <QLibrary>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

const QString ClassesKey = QStringLiteral("Software\\Classes\\");

// Registrations live in the environment's settings location, never in one a thread's platform
// services were given: a host looks a class up before any library is loaded and without
// services, so the library's DllRegisterServer must write where that lookup reads.
RegistryStore classesStore(RegistryRoot root) {
    return RegistryStore(root, SettingsLocation::fromEnvironment());
}

QString progIdKey(const QString& progId) {
    return ClassesKey + progId + u"\\CLSID"_s;
}
QString serverKey(const QString& classId) {
    return ClassesKey + u"CLSID\\"_s + classId + u"\\InprocServer32"_s;
}

AutomationError cannotCreate(const QString& progId, const QString& why) {
    return AutomationError(
        429, QStringLiteral("ActiveX component can't create object %1: %2").arg(progId, why));
}

} // namespace

bool ComRegistration::registerServer(const QString& classId, const QString& progId,
                                     const QString& description, const QString& libraryPath) {
    RegistryStore user = classesStore(RegistryRoot::CurrentUser);
    return user.setValue(ClassesKey + progId, QString(), description) &&
           user.setValue(progIdKey(progId), QString(), classId) &&
           user.setValue(ClassesKey + u"CLSID\\"_s + classId, QString(), description) &&
           user.setValue(ClassesKey + u"CLSID\\"_s + classId + u"\\ProgID"_s, QString(), progId) &&
           user.setValue(serverKey(classId), QString(), libraryPath);
}

bool ComRegistration::unregisterServer(const QString& classId, const QString& progId) {
    RegistryStore user = classesStore(RegistryRoot::CurrentUser);
    const bool a = user.removeKey(ClassesKey + progId);
    const bool b = user.removeKey(ClassesKey + u"CLSID\\"_s + classId);
    return a && b;
}

std::optional<ComRegistration::Server> ComRegistration::findServer(const QString& progId) {
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::MachineWide}) {
        RegistryStore store = classesStore(root);
        const auto classId = store.value(progIdKey(progId), QString());
        if (!classId || classId->isEmpty())
            continue;
        const auto path = store.value(serverKey(*classId), QString());
        if (path && !path->isEmpty())
            return Server{*classId, *path};
    }
    return std::nullopt;
}

namespace {

// An exported entry point of the library registered for `progId`, and that class's id. The
// library stays loaded for the life of the process, as objects of it may outlive any one
// caller's reference; the run time never unloads a control library in use.
QFunctionPointer serverEntry(const QString& progId, const char* name, QString* classId = nullptr) {
    const auto server = ComRegistration::findServer(progId);
    if (!server)
        throw cannotCreate(progId, QStringLiteral("the class is not registered"));
    QLibrary library(server->libraryPath);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        throw cannotCreate(progId, library.errorString());
    const QFunctionPointer entry = library.resolve(name);
    if (!entry)
        throw cannotCreate(
            progId, QStringLiteral("the library exports no %1").arg(QString::fromUtf8(name)));
    if (classId)
        *classId = server->classId;
    return entry;
}

DispatchPtr createInstance(const QString& progId, HostSite* site) {
    QString serverClassId;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(
        serverEntry(progId, "DllGetClassObject", &serverClassId));
    ClassFactory* factory = nullptr;
    const QByteArray classId = serverClassId.toUtf8();
    if (getClassObject(classId.constData(), &factory) != S_OK_ || !factory)
        throw cannotCreate(progId, QStringLiteral("the library does not serve that class"));
    DispatchPtr object = factory->createInstance(site);
    if (!object)
        throw cannotCreate(progId, QStringLiteral("the class factory failed"));
    return object;
}

} // namespace

OleControlPtr CreateControl(const QString& progId, HostSite& site) {
    auto control = std::dynamic_pointer_cast<OleControl>(createInstance(progId, &site));
    if (!control)
        throw cannotCreate(progId, QStringLiteral("the class is not a control"));
    return control;
}

DispatchPtr CreateObject(const QString& progId) {
    DispatchPtr object = createInstance(progId, nullptr);
    if (auto control = std::dynamic_pointer_cast<OleControl>(object))
        control->initProperties();
    return object;
}

void ShowPropertySheet(const QString& progId, const QList<DispatchPtr>& controls) {
    auto show =
        reinterpret_cast<DllShowPropertySheetFn>(serverEntry(progId, "DllShowPropertySheet"));
    show(controls.constData(), int(controls.size()));
}

} // namespace CorvaneVorlan
