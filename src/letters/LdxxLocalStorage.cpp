#include "letters/LdxxLocalStorage.h"

#include "platform/core/PropertyList.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QFileInfo>

LdxxLocalStorage::LdxxLocalStorage()
    : m_rootPath(StringUtil::getCachePath() + QStringLiteral("/RootStorage"))
{
    if (!QFileInfo::exists(m_rootPath))
        QDir().mkpath(m_rootPath);
}

QString LdxxLocalStorage::folder(const QString &name) const
{
    const QString path = m_rootPath + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString LdxxLocalStorage::mailBoxOfLeaderPath() const
{
    return folder(QStringLiteral("mailPlist"));
}

QString LdxxLocalStorage::tempImagePath() const
{
    return folder(QStringLiteral("tempImagePath"));
}

QString LdxxLocalStorage::localUploadPath() const
{
    return folder(QStringLiteral("localUploadResource"));
}

QString LdxxLocalStorage::userHavaLoginPath() const
{
    return folder(QStringLiteral("userHavaLoginPath")) + QStringLiteral("/userHavaLoginPath.plist");
}

QString LdxxLocalStorage::mailQueryPath() const
{
    return mailBoxOfLeaderPath() + QStringLiteral("/mailQuery.plist");
}

QString LdxxLocalStorage::recordPath() const
{
    return localUploadPath() + QStringLiteral("/recordTest.caf");
}

std::optional<QVariantMap> LdxxLocalStorage::userHavaLogin() const
{
    const std::optional<QVariant> read = platform::PropertyList::read(userHavaLoginPath());
    if (!read || read->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return read->toMap();
}

QVariantMap LdxxLocalStorage::mailQuery() const
{
    const std::optional<QVariant> read = platform::PropertyList::read(mailQueryPath());
    return read && read->typeId() == QMetaType::QVariantMap ? read->toMap() : QVariantMap();
}

bool LdxxLocalStorage::storeMailQuery(const QString &transactno, const QString &querycode) const
{
    QVariantMap pairs = mailQuery();
    pairs.insert(transactno, querycode);
    return platform::PropertyList::write(mailQueryPath(), pairs);
}
