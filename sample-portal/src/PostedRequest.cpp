#include "PostedRequest.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QString decodeFormComponent(QByteArray component)
{
    component.replace('+', ' ');
    return QUrl::fromPercentEncoding(component);
}

void decodeUrlEncoded(const QByteArray &text, QList<QPair<QString, QString>> &fields)
{
    const QList<QByteArray> pairs = text.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({decodeFormComponent(name), decodeFormComponent(value)});
    }
}

QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    const QString text = QString::fromUtf8(header);
    const QString key = QRegularExpression::escape(QString::fromLatin1(name));
    const QRegularExpression quoted(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(key),
                                    QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = quoted.match(text);
    if (match.hasMatch())
        return match.captured(1).toUtf8();
    const QRegularExpression bare(QStringLiteral("(?:^|;)\\s*%1=([^;]*)").arg(key),
                                  QRegularExpression::CaseInsensitiveOption);
    match = bare.match(text);
    return match.hasMatch() ? match.captured(1).trimmed().toUtf8() : QByteArray();
}

void decodeMultipart(const QByteArray &body, const QByteArray &boundary, PostedRequest &request)
{
    const QByteArray delimiter = "--" + boundary;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--")
            break;
        const qsizetype headersStart = body.indexOf("\r\n", position) + 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        const qsizetype next = body.indexOf(delimiter, headersEnd);
        if (headersStart < 2 || headersEnd < 0 || next < 0)
            break;
        QByteArray disposition;
        QByteArray partType;
        const QList<QByteArray> headers = body.mid(headersStart, headersEnd - headersStart).split('\n');
        for (const QByteArray &line : headers) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray key = line.left(colon).trimmed().toLower();
            if (key == "content-disposition")
                disposition = line.mid(colon + 1).trimmed();
            else if (key == "content-type")
                partType = line.mid(colon + 1).trimmed();
        }
        // The part's data ends before the CRLF that precedes the next delimiter.
        const QByteArray data = body.mid(headersEnd + 4, next - 2 - (headersEnd + 4));
        const QString name = QString::fromUtf8(headerParameter(disposition, "name"));
        if (disposition.contains("filename=")) {
            request.files.append({name, QString::fromUtf8(headerParameter(disposition, "filename")),
                                  QString::fromUtf8(partType), data});
        } else {
            request.fields.append({name, QString::fromUtf8(data)});
        }
        position = next;
    }
}

} // namespace

QString PostedRequest::field(const QString &name) const
{
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return {};
}

bool PostedRequest::hasField(const QString &name) const
{
    for (const auto &pair : fields) {
        if (pair.first == name)
            return true;
    }
    return false;
}

QStringList PostedRequest::fieldNames() const
{
    QStringList names;
    for (const auto &pair : fields)
        names.append(pair.first);
    return names;
}

QByteArray PostedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

PostedRequest PostedRequest::decode(const QString &path, const QByteArray &method, const QByteArray &query,
                                    const QByteArray &contentType, const QByteArray &body)
{
    PostedRequest request;
    request.path = path;
    request.method = method;
    request.query = query;
    request.body = body;
    decodeUrlEncoded(query, request.fields);
    if (contentType.toLower().startsWith("multipart/form-data"))
        decodeMultipart(body, headerParameter(contentType, "boundary"), request);
    else if (!body.isEmpty())
        decodeUrlEncoded(body, request.fields);
    return request;
}
