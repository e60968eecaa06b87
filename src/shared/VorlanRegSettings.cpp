#include "shared/VorlanRegSettings.h"

#include "shared/Blanks.h"

namespace cv::VorlanRegSettings {
namespace {

QString keyPath(QStringView basePath, const QString& name) {
    return basePath.toString() + u'\\' + name;
}

} // namespace

bool SaveRegSetting(const QString& Value, const QString& Name) {
    const QString path = keyPath(SettingsBasePath, Name);
    return RegistryStore(RegistryRoot::MachineWide)
        .setValue(path, path, Value, QStringLiteral("1"));
}

QString ReadRegSetting(RegistryRoot Root, const QString& BasePath, const QString& Name) {
    const QString path = keyPath(BasePath, Name);
    return Blanks::trimmed(RegistryStore(Root).value(path, path).value_or(QString()));
}

} // namespace cv::VorlanRegSettings
