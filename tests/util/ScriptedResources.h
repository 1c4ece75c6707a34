#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "util/JdbcDataSource.h"

#include <QHash>
#include <QVariantMap>

// Installed resources that a test writes itself: the database configuration and the three
// scripts. install() starts a fresh data source that reads them.
class ScriptedResources
{
public:
    ScriptedResources()
    {
        setConfiguration(QStringLiteral("1.0"));
        m_files.insert(QStringLiteral("createtable.txt"), "CREATE TABLE marks (what TEXT);");
        m_files.insert(QStringLiteral("initsql.txt"), "INSERT INTO marks VALUES ('init');");
        m_files.insert(QStringLiteral("update.txt"),
                       "CREATE TABLE IF NOT EXISTS marks (what TEXT);\nINSERT INTO marks VALUES ('update');\n");
    }

    void setConfiguration(const QString &version, int maxConnections = 0)
    {
        QVariantMap configuration{
            {QStringLiteral("sqldebug"), false},
            {QStringLiteral("dbname"), QStringLiteral("portal")},
            {QStringLiteral("maxconnections"), maxConnections},
        };
        if (!version.isNull())
            configuration.insert(QStringLiteral("version"), version);
        m_files.insert(QStringLiteral("dbconfig.plist"), platform::PropertyList::toXml(configuration));
    }

    // The resources installed with the application, to change one piece of.
    static ScriptedResources installed()
    {
        ScriptedResources resources;
        for (const char *name : {"createtable", "initsql", "update"})
            resources.setScript(QString::fromLatin1(name), platform::Bundle::contentsOfResource(QString::fromLatin1(name), QStringLiteral("txt")));
        resources.m_files.insert(QStringLiteral("dbconfig.plist"),
                                 platform::Bundle::contentsOfResource(QStringLiteral("dbconfig"), QStringLiteral("plist")));
        return resources;
    }

    void setScript(const QString &name, const QByteArray &text) { m_files.insert(name + QStringLiteral(".txt"), text); }
    QByteArray script(const QString &name) const { return m_files.value(name + QStringLiteral(".txt")); }

    void install() const
    {
        const QHash<QString, QByteArray> files = m_files;
        JdbcDataSource::resetForTests([files](const QString &name, const QString &type) {
            return files.value(name + QLatin1Char('.') + type);
        });
    }

private:
    QHash<QString, QByteArray> m_files;
};
