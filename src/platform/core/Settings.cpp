#include "platform/core/Settings.h"

#include <QSettings>

namespace platform {

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

QString Settings::environmentName(const QString &key)
{
    QString name = key.toUpper();
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("PORTAL_") + name;
}

QString Settings::value(const QString &key, const QString &defaultValue) const
{
    if (auto it = m_commandLine.find(key); it != m_commandLine.end())
        return it.value();
    const QByteArray fromEnvironment = qgetenv(environmentName(key).toLocal8Bit().constData());
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return m_file.value(key, defaultValue);
}

bool Settings::contains(const QString &key) const
{
    return m_commandLine.contains(key) || qEnvironmentVariableIsSet(environmentName(key).toLocal8Bit().constData())
        || m_file.contains(key);
}

void Settings::setCommandLineValue(const QString &key, const QString &value)
{
    m_commandLine.insert(key, value);
}

void Settings::loadFile(const QString &path)
{
    m_filePath = path;
    m_file.clear();
    QSettings file(path, QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_file.insert(key, file.value(key).toString());
}

QString Settings::filePath() const
{
    return m_filePath;
}

void Settings::reset()
{
    m_commandLine.clear();
    m_file.clear();
    m_filePath.clear();
}

} // namespace platform
