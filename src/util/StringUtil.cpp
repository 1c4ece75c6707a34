#include "util/StringUtil.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Values.h"
#include "util/Console.h"

#include <QStringDecoder>
#include <QUrl>
#include <QUuid>

#include <limits>

namespace {
// The device's "not found" position, as its console shows it.
constexpr quint64 notFound = static_cast<quint64>(std::numeric_limits<qint64>::max());

// The device finds no occurrence of empty search text.
qsizetype find(const QString &text, const QString &searchStr)
{
    return searchStr.isEmpty() ? -1 : text.indexOf(searchStr);
}

qsizetype findLast(const QString &text, const QString &searchStr)
{
    return searchStr.isEmpty() ? -1 : text.lastIndexOf(searchStr);
}

QString trimmedText(const QString &text)
{
    // White space and line ends, Unicode's as the device counts them.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    return text.mid(start, end - start);
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}
} // namespace

bool StringUtil::isEmpty(const QVariant &value, bool needTrim)
{
    if (platform::Values::isNilOrNull(value))
        return true;
    if (value.metaType().id() != QMetaType::QString && !value.canConvert<QString>())
        return false;
    return isEmpty(value.toString(), needTrim);
}

bool StringUtil::isEmpty(const QString &value, bool needTrim)
{
    return (needTrim ? trimmedText(value) : value).isEmpty();
}

bool StringUtil::isEmpty(const std::optional<QString> &value, bool needTrim)
{
    return !value || isEmpty(*value, needTrim);
}

QString StringUtil::trim(const QString &text)
{
    return text.isNull() ? QString() : trimmedText(text);
}

QVariant StringUtil::getValue(const QVariant &value)
{
    return isEmpty(value, true) ? QVariant() : value;
}

bool StringUtil::isContain(const QString &text, const QString &searchStr)
{
    if (text.isNull())
        return false;
    const qsizetype position = find(text, searchStr);
    Console::write(QStringLiteral("range:%1").arg(position < 0 ? notFound : static_cast<quint64>(position)));
    return position >= 0;
}

bool StringUtil::startWith(const QString &text, const QString &searchStr)
{
    return !text.isNull() && find(text, searchStr) == 0;
}

bool StringUtil::endWith(const QString &text, const QString &searchStr)
{
    const qsizetype position = text.isNull() ? -1 : findLast(text, searchStr);
    return position >= 0 && position + searchStr.size() == text.size();
}

int StringUtil::indexOf(const QString &text, const QString &searchStr)
{
    return text.isNull() ? -1 : static_cast<int>(find(text, searchStr));
}

int StringUtil::lastIndexOf(const QString &text, const QString &searchStr)
{
    return text.isNull() ? -1 : static_cast<int>(findLast(text, searchStr));
}

bool StringUtil::equals(const QString &text, const QString &otherStr)
{
    return text == otherStr;
}

bool StringUtil::equalsIgnoreCase(const QString &text, const QString &otherStr)
{
    return text.toLower() == otherStr.toLower();
}

QString StringUtil::replace(const QString &text, const QString &searchStr, const QString &replaceStr)
{
    if (text.isNull())
        return QString();
    QString result = text;
    return searchStr.isEmpty() ? result : result.replace(searchStr, replaceStr);
}

QString StringUtil::jion(const QStringList &array, const QString &separator)
{
    return array.join(separator);
}

QString StringUtil::subString(const QString &text, int startIndex, int endIndex)
{
    return text.mid(startIndex, endIndex - startIndex);
}

QString StringUtil::subString(const QString &text, int startIndex)
{
    return text.mid(startIndex);
}

QString StringUtil::encodeURI(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString StringUtil::uuidString()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString StringUtil::escapeSql(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString StringUtil::stringToBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

std::optional<QString> StringUtil::base64ToString(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString StringUtil::getAppFileByName(const QString &name, const QString &type)
{
    const QString path = platform::Bundle::pathForResource(name, type);
    return path.isEmpty() ? QString() : path;
}

QString StringUtil::getDocPath()
{
    return platform::AppHome::documentsPath();
}

QString StringUtil::getCachePath()
{
    return platform::AppHome::cachesPath();
}

QString StringUtil::getTmpPath()
{
    return platform::AppHome::tmpPath();
}

QString StringUtil::getAppPath()
{
    return platform::AppHome::root() + QStringLiteral("/Applications");
}

QString StringUtil::getDocFilePathByName(const QString &name)
{
    return joinPath(getDocPath(), name);
}

QString StringUtil::getCacheFilePathByName(const QString &name)
{
    return joinPath(getCachePath(), name);
}

QString StringUtil::getTmpFilePathByName(const QString &name)
{
    return joinPath(getTmpPath(), name);
}
