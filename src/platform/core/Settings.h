#pragma once

#include <QMap>
#include <QString>

namespace platform {

// Configuration in layers: command line, then the environment (PORTAL_<NAME>), then the
// settings file, then the caller's default. Keys are the command-line option names
// ("portal-url", "system-version").
class Settings
{
public:
    static Settings &instance();

    QString value(const QString &key, const QString &defaultValue = {}) const;
    bool contains(const QString &key) const;

    void setCommandLineValue(const QString &key, const QString &value);
    // Reads "key=value" lines (INI without sections); a missing file leaves the layer empty.
    void loadFile(const QString &path);
    QString filePath() const;
    // Forgets every layer but the environment; tests start from here.
    void reset();

    static QString environmentName(const QString &key);

private:
    QMap<QString, QString> m_commandLine;
    QMap<QString, QString> m_file;
    QString m_filePath;
};

} // namespace platform
