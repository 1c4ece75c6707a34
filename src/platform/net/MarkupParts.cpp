#include "platform/net/MarkupParts.h"

#include <QRegularExpression>

#include <zlib.h>

namespace platform {

// Inflates a gzip or deflate stream piece by piece.
class StreamInflater
{
public:
    StreamInflater()
    {
        // 32 added: a gzip or a zlib header, whichever comes.
        m_ok = inflateInit2(&m_stream, MAX_WBITS + 32) == Z_OK;
    }
    ~StreamInflater() { inflateEnd(&m_stream); }

    std::optional<QByteArray> inflate(QByteArrayView bytes)
    {
        if (!m_ok)
            return std::nullopt;
        QByteArray out;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        m_stream.avail_in = uInt(bytes.size());
        char buffer[16384];
        while (m_stream.avail_in > 0) {
            m_stream.next_out = reinterpret_cast<Bytef *>(buffer);
            m_stream.avail_out = sizeof buffer;
            const int result = ::inflate(&m_stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                m_ok = false;
                return std::nullopt;
            }
            out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
            if (result == Z_STREAM_END || (result == Z_BUF_ERROR && m_stream.avail_out != 0))
                break;
        }
        return out;
    }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

namespace {
const QByteArrayList rawTextElements = {"script", "style", "textarea", "title", "noscript", "xmp", "template", "iframe", "noembed", "noframes"};

QByteArray decodedAttribute(QByteArray value, bool &plain)
{
    value.replace("&amp;", "&").replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">");
    // Other character references the engine would read otherwise than as they stand.
    static const QRegularExpression reference(QStringLiteral("&[#A-Za-z0-9]+;"));
    plain = !reference.match(QString::fromLatin1(value)).hasMatch();
    for (const char c : std::as_const(value)) {
        if (static_cast<unsigned char>(c) >= 0x80)
            plain = false;
    }
    return value.trimmed();
}
} // namespace

MarkupParts::MarkupParts(const QUrl &document, const QByteArray &contentEncoding)
    : m_base(document)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding == "gzip" || encoding == "deflate" || encoding == "x-gzip")
        m_inflater = std::make_unique<StreamInflater>();
    else if (!encoding.isEmpty() && encoding != "identity")
        m_unreadable = true;
}

MarkupParts::~MarkupParts() = default;

QList<QUrl> MarkupParts::feed(QByteArrayView bytes)
{
    if (m_unreadable || m_read >= mostBytes)
        return {};
    if (m_inflater) {
        const std::optional<QByteArray> inflated = m_inflater->inflate(bytes);
        if (!inflated) {
            m_unreadable = true;
            return {};
        }
        m_pending += *inflated;
        m_read += inflated->size();
    } else {
        m_pending += bytes;
        m_read += bytes.size();
    }
    return scan();
}

QList<QUrl> MarkupParts::scan()
{
    QList<QUrl> found;
    qsizetype at = 0;
    while (at < m_pending.size()) {
        if (!m_rawTextEnd.isEmpty()) {
            const qsizetype end = m_pending.toLower().indexOf(m_rawTextEnd, at);
            if (end < 0) {
                // Its end may be cut at these bytes' edge.
                at = qMax(at, m_pending.size() - m_rawTextEnd.size());
                break;
            }
            at = end + m_rawTextEnd.size();
            m_rawTextEnd.clear();
            continue;
        }
        const qsizetype open = m_pending.indexOf('<', at);
        if (open < 0) {
            at = m_pending.size();
            break;
        }
        if (m_pending.mid(open, 4) == "<!--") {
            const qsizetype end = m_pending.indexOf("-->", open + 4);
            if (end < 0) {
                at = open;
                break;
            }
            at = end + 3;
            continue;
        }
        // A tag ends at the first > outside its quotes.
        qsizetype close = -1;
        char quote = 0;
        for (qsizetype i = open + 1; i < m_pending.size(); ++i) {
            const char c = m_pending.at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                close = i;
                break;
            }
        }
        if (close < 0) {
            at = open;
            break;
        }
        readTag(m_pending.mid(open + 1, close - open - 1), found);
        at = close + 1;
    }
    m_pending.remove(0, at);
    return found;
}

void MarkupParts::readTag(const QByteArray &tag, QList<QUrl> &found)
{
    static const QRegularExpression nameExpression(QStringLiteral("^([A-Za-z][A-Za-z0-9-]*)"));
    static const QRegularExpression attributeExpression(QStringLiteral("([^\\s=/>\"']+)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+)))?"));
    const QString text = QString::fromLatin1(tag);
    const QRegularExpressionMatch nameMatch = nameExpression.match(text);
    if (!nameMatch.hasMatch())
        return;
    const QByteArray name = nameMatch.captured(1).toLatin1().toLower();
    QHash<QByteArray, QByteArray> attributes;
    auto it = attributeExpression.globalMatch(text, nameMatch.capturedEnd());
    while (it.hasNext()) {
        const QRegularExpressionMatch attribute = it.next();
        const QByteArray key = attribute.captured(1).toLatin1().toLower();
        if (attributes.contains(key))
            continue;
        QString value = attribute.captured(2);
        if (value.isEmpty())
            value = attribute.captured(3);
        if (value.isEmpty())
            value = attribute.captured(4);
        attributes.insert(key, value.toLatin1());
    }
    if (rawTextElements.contains(name))
        m_rawTextEnd = "</" + name;

    const auto address = [&](const QByteArray &key) -> std::optional<QUrl> {
        bool plain = true;
        const QByteArray value = decodedAttribute(attributes.value(key), plain);
        if (!plain || value.isEmpty())
            return std::nullopt;
        const QUrl url = m_base.resolved(QUrl::fromEncoded(value));
        if (!url.isValid() || url.scheme() != QLatin1String("http"))
            return std::nullopt;
        return url.adjusted(QUrl::RemoveFragment);
    };
    if (name == "base" && !m_baseSet && attributes.contains("href")) {
        m_baseSet = true;
        bool plain = true;
        const QByteArray value = decodedAttribute(attributes.value("href"), plain);
        if (plain)
            m_base = m_base.resolved(QUrl::fromEncoded(value));
        return;
    }
    std::optional<QUrl> part;
    if (name == "img" && !attributes.contains("srcset") && attributes.value("loading").toLower() != "lazy")
        part = address("src");
    else if (name == "input" && attributes.value("type").toLower() == "image")
        part = address("src");
    if (part && !m_named.contains(*part)) {
        m_named.append(*part);
        found.append(*part);
    }
}

} // namespace platform
