#pragma once

#include <QTemporaryDir>

namespace cv {

// Points both registry hives at an empty temporary folder for the life of a test and puts
// the environment back afterwards.
class ScopedSettingsStore {
public:
    ScopedSettingsStore() = default;
    QString path() const { return dir_.path(); }

private:
    class ScopedEnv {
    public:
        ScopedEnv(const char* name, const QString& value)
            : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
            qputenv(name, value.toUtf8());
        }
        ~ScopedEnv() { wasSet_ ? qputenv(name_, old_) : qunsetenv(name_); }

    private:
        const char* name_;
        bool wasSet_;
        QByteArray old_;
    };

    QTemporaryDir dir_;
    ScopedEnv machine_{"XDG_CONFIG_DIRS", dir_.filePath("machine")};
    ScopedEnv user_{"XDG_CONFIG_HOME", dir_.filePath("user")};
};

} // namespace cv
