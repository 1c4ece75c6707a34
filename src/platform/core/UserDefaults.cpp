#include "platform/core/UserDefaults.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>

namespace platform {

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isPropertyListValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isPropertyListValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), isPropertyListValue);
    }
    default:
        return isNumber(value);
    }
}

// Booleans count as numbers when a number is read.
bool isNumberOrBool(const QVariant &value)
{
    return isNumber(value) || value.metaType().id() == QMetaType::Bool;
}

// The device's boolValue of text.
bool textIsTrue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    if (i == text.size())
        return false;
    const QChar c = text.at(i);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

std::map<QString, std::unique_ptr<UserDefaults>> &openedDefaults()
{
    static std::map<QString, std::unique_ptr<UserDefaults>> opened;
    return opened;
}

QMutex &openedDefaultsMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

UserDefaults &UserDefaults::standardUserDefaults()
{
    // One object per file; the file changes when a test gives the process another app home.
    const QString path = standardPath();
    QMutexLocker locker(&openedDefaultsMutex());
    auto &opened = openedDefaults();
    auto it = opened.find(path);
    if (it == opened.end())
        it = opened.emplace(path, std::make_unique<UserDefaults>(path)).first;
    return *it->second;
}

void UserDefaults::resetStandardUserDefaults()
{
    QMutexLocker locker(&openedDefaultsMutex());
    for (auto &entry : openedDefaults())
        entry.second->reload();
}

QString UserDefaults::standardPath()
{
    return AppHome::libraryPath() + QStringLiteral("/Preferences/") + Bundle::bundleIdentifier() + QStringLiteral(".plist");
}

UserDefaults::UserDefaults(const QString &path)
    : m_path(path)
{
    reload();
}

void UserDefaults::reload()
{
    const std::optional<QVariant> stored = PropertyList::read(m_path);
    QMutexLocker locker(&m_mutex);
    // A damaged or foreign file reads as no values; the next change replaces it.
    m_values = stored && stored->metaType().id() == QMetaType::QVariantMap ? stored->toMap() : QVariantMap();
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_values.value(key);
}

std::optional<QString> UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isNumber(value))
        return Values::text(value);
    return std::nullopt;
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.metaType().id() == QMetaType::QString)
        return Values::longLongValue(value.toString());
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return static_cast<qint64>(value.toDouble());
    if (isNumberOrBool(value))
        return value.toLongLong();
    return 0;
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.metaType().id() == QMetaType::QString)
        return Values::doubleValue(value.toString());
    if (isNumberOrBool(value))
        return value.toDouble();
    return 0.0;
}

float UserDefaults::floatForKey(const QString &key) const
{
    return static_cast<float>(doubleForKey(key));
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.metaType().id() == QMetaType::QString)
        return textIsTrue(value.toString());
    if (isNumberOrBool(value))
        return value.toDouble() != 0.0;
    return false;
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QMutexLocker locker(&m_mutex);
    return m_values;
}

bool UserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return true;
    }
    if (!isPropertyListValue(value)) {
        qWarning() << "UserDefaults: refused a value of type" << value.typeName();
        return false;
    }
    QMutexLocker locker(&m_mutex);
    m_values.insert(key, value);
    return writeLocked();
}

void UserDefaults::setInteger(qint64 value, const QString &key)
{
    setObject(value, key);
}

void UserDefaults::setDouble(double value, const QString &key)
{
    setObject(value, key);
}

void UserDefaults::setFloat(float value, const QString &key)
{
    setObject(static_cast<double>(value), key);
}

void UserDefaults::setBool(bool value, const QString &key)
{
    setObject(value, key);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    if (m_values.remove(key) > 0)
        writeLocked();
}

bool UserDefaults::synchronize()
{
    QMutexLocker locker(&m_mutex);
    return writeLocked();
}

bool UserDefaults::writeLocked()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return PropertyList::write(m_path, m_values);
}

} // namespace platform
