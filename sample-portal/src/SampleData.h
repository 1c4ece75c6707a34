#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

// The sample portal's files: JSON replies and pictures, from a folder or the built-in copy.
class SampleData
{
public:
    explicit SampleData(const QString &folder = {});

    QString folder() const { return m_folder; }
    // The parsed JSON file at the relative path, or an invalid value.
    QVariant json(const QString &relativePath) const;
    // The file's bytes, or empty when the path is missing or leaves the sub-folder.
    QByteArray file(const QString &subFolder, const QString &relativePath) const;
    QByteArray file(const QString &relativePath) const { return file(QString(), relativePath); }
    // Every list item the portal lists (the column lists, the catalogue's sample rows, then the
    // card lists' tags) or pushes, in the order of the files and of the items in them.
    QList<QJsonObject> listedItems() const;
    // The rows of the catalogue's list samples, which name no column.
    static inline const QString catalogueList = QStringLiteral("columns/catalogue-list.json");
    // The update flag of a piece of sample data: it changes whenever the data does.
    static QString digest(const QByteArray &bytes);

private:
    QString m_folder;
};
