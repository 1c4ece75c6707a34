#include "SampleData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

SampleData::SampleData(const QString &folder)
    : m_folder(folder.isEmpty() ? QStringLiteral(":/sample-portal") : folder)
{
}

QVariant SampleData::json(const QString &relativePath) const
{
    const QByteArray bytes = file(relativePath);
    if (bytes.isEmpty())
        return {};
    return QJsonDocument::fromJson(bytes).toVariant();
}

QByteArray SampleData::file(const QString &subFolder, const QString &relativePath) const
{
    const QString clean = QDir::cleanPath(relativePath);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean))
        return {};
    const QString folder = subFolder.isEmpty() ? m_folder : m_folder + QLatin1Char('/') + subFolder;
    QFile source(folder + QLatin1Char('/') + clean);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    return source.readAll();
}

QString SampleData::digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QList<QJsonObject> SampleData::listedItems() const
{
    QList<QJsonObject> items;
    const auto add = [&items](const QJsonArray &array) {
        for (const QJsonValue &value : array)
            items.append(value.toObject());
    };
    const auto filesIn = [this](const QString &folder) {
        QStringList paths;
        const QStringList names = QDir(m_folder + QLatin1Char('/') + folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            paths.append(folder + QLatin1Char('/') + name);
        return paths;
    };
    for (const QString &path : filesIn(QStringLiteral("columns/lists")))
        add(QJsonDocument::fromJson(file(path)).object().value(QStringLiteral("items")).toArray());
    add(QJsonDocument::fromJson(file(catalogueList)).object().value(QStringLiteral("items")).toArray());
    for (const QString &path : filesIn(QStringLiteral("columns/cards"))) {
        for (const QJsonValue &tag : QJsonDocument::fromJson(file(path)).object().value(QStringLiteral("tag")).toArray())
            add(tag.toObject().value(QStringLiteral("resourcetitle")).toArray());
    }
    add(QJsonDocument::fromJson(file(QStringLiteral("push/messages.json"))).object().value(QStringLiteral("items")).toArray());
    return items;
}
