#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct PostedFile
{
    QString field;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// What a client sent to one route: form fields in the order they came, and uploaded files.
struct PostedRequest
{
    QString path;
    QByteArray method;
    QList<QPair<QString, QString>> fields;
    QList<PostedFile> files;
    QByteArray body;
    // The query string as it came, still percent-encoded.
    QByteArray query;
    // The Cookie header as it came; empty when the request brought none.
    QByteArray cookie;
    // Every header as it came, in order.
    QList<QPair<QByteArray, QByteArray>> headers;

    // The last value sent under the name, or empty.
    QString field(const QString &name) const;
    bool hasField(const QString &name) const;
    QStringList fieldNames() const;
    // The value of the header, whatever the case of its name; empty when it did not come.
    QByteArray header(const QByteArray &name) const;

    // Decodes an x-www-form-urlencoded or multipart/form-data body, and the query string.
    static PostedRequest decode(const QString &path, const QByteArray &method, const QByteArray &query,
                                const QByteArray &contentType, const QByteArray &body);
};
