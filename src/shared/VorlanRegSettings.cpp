#include "shared/VorlanRegSettings.h"

namespace cv::VorlanRegSettings {
namespace {

// Blanks are spaces only: tabs and line breaks at either end belong to the stored text.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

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
    return trimBlanks(RegistryStore(Root).value(path, path).value_or(QString()));
}

} // namespace cv::VorlanRegSettings
