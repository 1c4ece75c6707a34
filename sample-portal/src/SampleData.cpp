#include "SampleData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
