#include "util/JdbcDataSource.h"

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRecursiveMutex>
#include <QSaveFile>

using platform::Values;

namespace {
QRecursiveMutex &creationLock()
{
    static QRecursiveMutex lock;
    return lock;
}

std::unique_ptr<JdbcDataSource> &instance()
{
    static std::unique_ptr<JdbcDataSource> source;
    return source;
}

JdbcDataSource::ResourceReader &resourceReader()
{
    static JdbcDataSource::ResourceReader reader;
    return reader;
}

QVariantMap propertyListMap(const QByteArray &data)
{
    const std::optional<QVariant> value = platform::PropertyList::fromData(data);
    return value ? value->toMap() : QVariantMap();
}

QString versionText(const QVariantMap &configuration)
{
    return Values::textOf(configuration, QStringLiteral("version"));
}
} // namespace

JdbcDataSource *JdbcDataSource::sharedJdbcDataSource()
{
    QMutexLocker lock(&creationLock());
    if (!instance()) {
        instance().reset(new JdbcDataSource);
        instance()->intJdbcFromFile();
    }
    return instance().get();
}

void JdbcDataSource::resetForTests(ResourceReader reader)
{
    QMutexLocker lock(&creationLock());
    instance().reset();
    resourceReader() = std::move(reader);
}

void JdbcDataSource::intJdbcFromFile()
{
    const int outcome = checkVersion();
    const QVariantMap configuration = propertyListMap(installedResource(QStringLiteral("dbconfig"), QStringLiteral("plist")));
    m_sqlDebug = configuration.value(QStringLiteral("sqldebug")).toBool();
    m_dbName = QDir(StringUtil::getDocPath())
                   .filePath(configuration.value(QStringLiteral("dbname")).toString() + QStringLiteral(".db"));
    m_pool = std::make_shared<SqlitePool>(m_dbName);
    m_pool->setMaxConnections(configuration.value(QStringLiteral("maxconnections")).toInt());

    if (outcome == 0) {
        const bool created = createTable();
        const bool initialised = initDb();
        if (created && initialised)
            writeInstalledVersionRecord();
    } else if (outcome == 1) {
        if (update())
            writeInstalledVersionRecord();
    }
}

int JdbcDataSource::checkVersion() const
{
    const QString recordPath = installedVersionRecordPath();
    if (!QFile::exists(recordPath))
        return 0;
    const std::optional<QVariant> record = platform::PropertyList::read(recordPath);
    const QString installed = versionText(record ? record->toMap() : QVariantMap());
    const QString current = versionText(propertyListMap(installedResource(QStringLiteral("dbconfig"), QStringLiteral("plist"))));
    if (StringUtil::isEmpty(installed, true))
        return 1;
    const QStringList installedParts = installed.split(QLatin1Char('.'));
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const qsizetype shorter = qMin(installedParts.size(), currentParts.size());
    for (qsizetype i = 0; i < shorter; ++i) {
        const int installedPart = Values::intValue(installedParts.at(i));
        const int currentPart = Values::intValue(currentParts.at(i));
        if (installedPart < currentPart)
            return 1;
        if (installedPart > currentPart)
            return 200;
    }
    return currentParts.size() > installedParts.size() ? 1 : 200;
}

bool JdbcDataSource::createTable()
{
    return runScript(QStringLiteral("createtable"), ScriptKind::FirstStart);
}

bool JdbcDataSource::initDb()
{
    return runScript(QStringLiteral("initsql"), ScriptKind::FirstStart);
}

bool JdbcDataSource::update()
{
    return runScript(QStringLiteral("update"), ScriptKind::Update);
}

bool JdbcDataSource::runScript(const QString &name, ScriptKind kind)
{
    QString script = QString::fromUtf8(installedResource(name, QStringLiteral("txt")));
    // Line feeds go without a blank in their place: a statement may continue on the next line
    // only where white space ends or starts a line.
    script.remove(QLatin1Char('\n'));
    const QStringList pieces = script.split(QLatin1Char(';'));
    const bool trace = m_sqlDebug;
    return m_pool->inDeferredTransaction([&](SqliteConnection &connection, bool &rollback) {
        connection.setTraceExecution(trace);
        for (const QString &piece : pieces) {
            if (StringUtil::isEmpty(piece, true))
                continue;
            if (kind == ScriptKind::Update)
                Console::write(QStringLiteral("updateSql:%1").arg(piece));
            // An upgrade is all or nothing, so that a failed one is tried again at the next start
            // on the rows as they were.
            if (!connection.executeUpdate(piece) && kind == ScriptKind::Update) {
                rollback = true;
                return;
            }
        }
    });
}

bool JdbcDataSource::writeInstalledVersionRecord() const
{
    const QString path = installedVersionRecordPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(installedResource(QStringLiteral("dbconfig"), QStringLiteral("plist")));
    return file.commit();
}

QByteArray JdbcDataSource::installedResource(const QString &name, const QString &type) const
{
    if (resourceReader())
        return resourceReader()(name, type);
    return platform::Bundle::contentsOfResource(name, type);
}

QString JdbcDataSource::installedVersionRecordPath()
{
    return QDir(StringUtil::getDocPath()).filePath(QStringLiteral("dbconfig.plist"));
}
