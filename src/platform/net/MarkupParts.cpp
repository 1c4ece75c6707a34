#include "platform/net/MarkupParts.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <zlib.h>

#include <functional>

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

    // Hands on what the bytes inflate to, piece by piece, up to room bytes; false once the stream
    // is broken.
    bool inflate(QByteArrayView bytes, qsizetype room, const std::function<void(QByteArrayView)> &take)
    {
        if (!m_ok)
            return false;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        m_stream.avail_in = uInt(bytes.size());
        char buffer[16384];
        while (m_stream.avail_in > 0 && room > 0) {
            m_stream.next_out = reinterpret_cast<Bytef *>(buffer);
            m_stream.avail_out = uInt(qMin<qsizetype>(sizeof buffer, room));
            const uInt offered = m_stream.avail_out;
            const int result = ::inflate(&m_stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                m_ok = false;
                return false;
            }
            const qsizetype produced = offered - m_stream.avail_out;
            take(QByteArrayView(buffer, produced));
            room -= produced;
            if (result == Z_STREAM_END || (result == Z_BUF_ERROR && produced == 0))
                break;
        }
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

namespace {
const QByteArrayList rawTextElements = {"script", "style", "textarea", "title", "noscript", "xmp", "template", "iframe", "noembed", "noframes"};
// The elements that leave the engine looking for a <meta> that names the encoding; the head's.
const QByteArrayList headElements = {"html", "head", "meta", "title", "script", "noscript", "style", "link", "base", "object"};
// Past its head, a <meta> names the encoding only within the document's first bytes.
constexpr qsizetype metaBytes = 1024;

// Encodings by the labels the engine knows them by, lower case: those the layer reads an address
// of past ASCII in (with the name the converters know), where the page's tags are ASCII's bytes.
const QList<QPair<QByteArray, QByteArrayList>> readEncodings = {
    {"UTF-8", {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}},
    // The engine reads GB2312 as GBK, which holds it.
    {"GBK", {"gbk", "gb2312", "gb_2312", "gb_2312-80", "chinese", "csgb2312", "csiso58gb231280", "iso-ir-58", "x-gbk"}},
    {"GB18030", {"gb18030"}},
    {"Big5-HKSCS", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
    // And Latin-1 and ASCII as windows-1252.
    {"windows-1252",
     {"windows-1252", "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591",
      "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "x-cp1252"}},
};
// A <meta> naming one of these means UTF-8: the engine reads markup that names itself so as ASCII.
const QByteArrayList utf16Labels = {"utf-16", "utf-16le", "utf-16be", "unicodefffe", "unicodefeff", "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode"};
// Pages whose bytes are not ASCII's where ASCII stands, which the layer does not read.
const QByteArrayList unreadLabels = {"iso-2022-jp", "csiso2022jp", "iso-2022-kr", "csiso2022kr", "iso-2022-cn", "iso-2022-cn-ext", "hz-gb-2312", "replacement"};

enum class Label { Read, Utf16, Unread, Unknown };

Label readLabel(const QByteArray &label, QByteArray &encoding)
{
    const QByteArray name = label.trimmed().toLower();
    for (const auto &[known, labels] : readEncodings) {
        if (labels.contains(name)) {
            encoding = known;
            return Label::Read;
        }
    }
    if (utf16Labels.contains(name))
        return Label::Utf16;
    if (unreadLabels.contains(name))
        return Label::Unread;
    return Label::Unknown;
}

// The charset a Content-Type or a <meta>'s content names, found as the engine finds it.
QByteArray charsetIn(const QByteArray &value)
{
    const QByteArray lower = value.toLower();
    qsizetype at = 0;
    while ((at = lower.indexOf("charset", at)) >= 0) {
        at += 7;
        while (at < value.size() && QByteArrayView(" \t\n\f\r").contains(value.at(at)))
            ++at;
        if (at >= value.size() || value.at(at) != '=')
            continue;
        ++at;
        while (at < value.size() && QByteArrayView(" \t\n\f\r").contains(value.at(at)))
            ++at;
        if (at >= value.size())
            return {};
        const char quote = value.at(at);
        if (quote == '"' || quote == '\'') {
            const qsizetype end = value.indexOf(quote, at + 1);
            return end < 0 ? QByteArray() : value.mid(at + 1, end - at - 1);
        }
        qsizetype end = at;
        while (end < value.size() && !QByteArrayView(" \t\n\f\r;").contains(value.at(end)))
            ++end;
        return value.mid(at, end - at);
    }
    return {};
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAsciiAlphanumeric(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// The references the engine reads without their semicolon too: Latin-1's upper half, from
// U+00A0 in order, and the markup's own.
const char *const latin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",
    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",
    "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute",
    "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute",
    "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

const QHash<QString, QChar> &legacyReferences()
{
    static const QHash<QString, QChar> names = [] {
        QHash<QString, QChar> all{{QStringLiteral("amp"), u'&'}, {QStringLiteral("AMP"), u'&'}, {QStringLiteral("lt"), u'<'},
                                  {QStringLiteral("LT"), u'<'},  {QStringLiteral("gt"), u'>'},  {QStringLiteral("GT"), u'>'},
                                  {QStringLiteral("quot"), u'"'}, {QStringLiteral("QUOT"), u'"'}, {QStringLiteral("COPY"), QChar(0xA9)},
                                  {QStringLiteral("REG"), QChar(0xAE)}};
        for (int i = 0; i < int(std::size(latin1Names)); ++i)
            all.insert(QString::fromLatin1(latin1Names[i]), QChar(0xA0 + i));
        return all;
    }();
    return names;
}

// The attribute's text with its character references read as the engine reads them; none where
// a reference names what the layer does not know.
std::optional<QString> withReferences(const QString &text)
{
    const QHash<QString, QChar> &legacy = legacyReferences();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'&') {
            out += text.at(i++);
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'#') {
            qsizetype at = i + 2;
            const bool hex = at < text.size() && (text.at(at) == u'x' || text.at(at) == u'X');
            if (hex)
                ++at;
            const qsizetype digits = at;
            char32_t value = 0;
            while (at < text.size()) {
                const char16_t c = text.at(at).unicode();
                int digit = -1;
                if (c >= u'0' && c <= u'9')
                    digit = c - u'0';
                else if (hex && c >= u'a' && c <= u'f')
                    digit = c - u'a' + 10;
                else if (hex && c >= u'A' && c <= u'F')
                    digit = c - u'A' + 10;
                if (digit < 0)
                    break;
                value = qMin<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
                ++at;
            }
            if (at == digits) {
                out += text.mid(i, at - i);
                i = at;
                continue;
            }
            if (at < text.size() && text.at(at) == u';')
                ++at;
            if (value >= 0x80 && value <= 0x9F) {
                // Read as windows-1252 would read the byte.
                const char byte = char(value);
                out += QStringDecoder("windows-1252").decode(QByteArrayView(&byte, 1));
            } else {
                if (value == 0 || value > 0x10FFFF || QChar::isSurrogate(value))
                    value = QChar::ReplacementCharacter;
                out += QString::fromUcs4(&value, 1);
            }
            i = at;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && isAsciiAlphanumeric(text.at(end)))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        if (end < text.size() && text.at(end) == u';' && !name.isEmpty()) {
            if (const auto it = legacy.constFind(name); it != legacy.cend()) {
                out += *it;
            } else if (name == QLatin1String("apos")) {
                out += u'\'';
            } else {
                // One of the many names the engine reads that the layer does not.
                return std::nullopt;
            }
            i = end + 1;
            continue;
        }
        // Without its semicolon only a legacy name counts, whole and not before '=': one followed
        // by more letters or digits stays as it is written.
        if (legacy.contains(name) && !(end < text.size() && text.at(end) == u'='))
            out += legacy.value(name);
        else
            out += text.mid(i, end - i);
        i = end;
    }
    return out;
}

// Percent escapes as the engine writes an address: bytes past ASCII, controls and spaces, and
// those of the set; a '%' stays as it stands, escape or not.
QByteArray escaped(QByteArrayView bytes, QByteArrayView escapedToo)
{
    QByteArray out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || escapedToo.contains(c))
            out += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

const QByteArrayView escapedInPath = "\"<>`{}|^";
const QByteArrayView escapedInQuery = "\"<>'";

// A query as the engine writes it in the page's encoding, where a character the encoding lacks
// stands as its numeric reference.
QByteArray queryIn(const QByteArray &encoding, const QString &query)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < query.size()) {
        const qsizetype length = query.at(i).isHighSurrogate() && i + 1 < query.size() && query.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView character = QStringView(query).sliced(i, length);
        i += length;
        if (character.front().unicode() < 0x80) {
            out += escaped(character.toLatin1(), escapedInQuery);
            continue;
        }
        QStringEncoder encoder(encoding.constData());
        const QByteArray bytes = encoder.encode(character);
        if (encoder.hasError())
            out += "%26%23" + QByteArray::number(character.toUcs4().constFirst()) + "%3B";
        else
            out += escaped(bytes, escapedInQuery);
    }
    return out;
}
} // namespace

MarkupParts::MarkupParts(const QUrl &document, const QByteArray &contentType, const QByteArray &contentEncoding)
    : m_base(document)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding == "gzip" || encoding == "deflate" || encoding == "x-gzip")
        m_inflater = std::make_unique<StreamInflater>();
    else if (!encoding.isEmpty() && encoding != "identity")
        m_stopped = true;
    const QByteArray charset = charsetIn(contentType);
    if (charset.isEmpty())
        return;
    QByteArray name;
    switch (readLabel(charset, name)) {
    case Label::Read:
        m_encoding = name;
        m_encodingSettled = true;
        break;
    case Label::Utf16:
    case Label::Unread:
        m_stopped = true;
        break;
    case Label::Unknown:
        // The engine reads the page in an encoding of its choosing: only ASCII is known.
        m_encodingSettled = true;
        break;
    }
}

MarkupParts::~MarkupParts() = default;

QList<QByteArray> MarkupParts::feed(QByteArrayView bytes)
{
    if (m_stopped)
        return {};
    if (m_inflater) {
        // A read of a few kilobytes may inflate to gigabytes: only what the reader may hold is.
        const bool readable = m_inflater->inflate(bytes, mostBytes - m_read, [this](QByteArrayView piece) {
            hold(piece);
            m_read += piece.size();
        });
        if (!readable) {
            stop();
            return {};
        }
    } else {
        const QByteArrayView kept = bytes.first(qMin(bytes.size(), mostBytes - m_read));
        hold(kept);
        m_read += kept.size();
    }
    if (!m_byteOrderChecked) {
        if (m_read < 3)
            return {};
        checkByteOrderMark();
        if (m_stopped)
            return {};
    }
    const QList<QByteArray> found = scan();
    if (m_read >= mostBytes)
        stop();
    return found;
}

void MarkupParts::hold(QByteArrayView bytes)
{
    // Grown to what it needs and never past the bound, where appending would double it.
    const qsizetype needed = m_pending.size() + bytes.size();
    if (needed > m_pending.capacity()) {
        QByteArray grown;
        grown.reserve(qMin(mostBytes, qMax(needed, 2 * m_pending.size())));
        grown.append(QByteArrayView(m_pending));
        m_pending.swap(grown);
    }
    m_pending.append(bytes);
}

void MarkupParts::checkByteOrderMark()
{
    m_byteOrderChecked = true;
    // A byte order mark outweighs what the answer says.
    if (m_pending.startsWith("\xEF\xBB\xBF")) {
        m_encoding = "UTF-8";
        m_encodingSettled = true;
    } else if (m_pending.startsWith("\xFE\xFF") || m_pending.startsWith("\xFF\xFE")) {
        stop();
    }
}

void MarkupParts::stop()
{
    m_stopped = true;
    m_inflater.reset();
    m_pending = QByteArray();
}

QList<QByteArray> MarkupParts::scan()
{
    QList<QByteArray> found;
    qsizetype at = 0;
    while (at < m_pending.size() && !m_stopped) {
        if (!m_rawTextEnd.isEmpty()) {
            const qsizetype end = QLatin1StringView(m_pending).indexOf(QLatin1StringView(m_rawTextEnd), at, Qt::CaseInsensitive);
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
        // A comment or a tag cut at these bytes' edge stands at the front of the next bytes, and
        // its end is looked for on from where this look stopped: never over the same bytes again.
        const bool resumes = open == 0 && m_resumeFrom > 0;
        if (m_pending.mid(open, 4) == "<!--") {
            const qsizetype end = m_pending.indexOf("-->", resumes ? m_resumeFrom : open + 4);
            if (end < 0) {
                at = open;
                m_resumeFrom = qMax(open + 4, m_pending.size() - 2) - open;
                break;
            }
            m_resumeFrom = 0;
            at = end + 3;
            continue;
        }
        // A tag ends at the first > outside its quotes.
        qsizetype close = -1;
        char quote = resumes ? m_resumeQuote : 0;
        for (qsizetype i = resumes ? m_resumeFrom : open + 1; i < m_pending.size(); ++i) {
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
            // Until its first four bytes have come it may yet be a comment.
            m_resumeFrom = m_pending.size() - open >= 4 ? m_pending.size() - open : 0;
            m_resumeQuote = quote;
            break;
        }
        m_resumeFrom = 0;
        readTag(m_pending.mid(open + 1, close - open - 1), m_passed + open, found);
        at = close + 1;
    }
    if (m_stopped)
        return found;
    // What is left starts a new buffer: one whose front was cut would keep its whole size.
    if (at > 0) {
        m_pending = m_pending.sliced(at);
        m_passed += at;
    }
    return found;
}

void MarkupParts::readTag(const QByteArray &tag, qsizetype at, QList<QByteArray> &found)
{
    static const QRegularExpression nameExpression(QStringLiteral("^(/?)([A-Za-z][A-Za-z0-9-]*)"));
    static const QRegularExpression attributeExpression(QStringLiteral("([^\\s=/>\"']+)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+)))?"));
    const QString text = QString::fromLatin1(tag);
    const QRegularExpressionMatch nameMatch = nameExpression.match(text);
    if (!nameMatch.hasMatch())
        return;
    const QByteArray name = nameMatch.captured(2).toLatin1().toLower();
    const bool endTag = !nameMatch.captured(1).isEmpty();
    if (!headElements.contains(name) || (endTag && (name == "head" || name == "html")))
        m_inHead = false;
    if (endTag)
        return;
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

    if (name == "meta" && !m_encodingSettled && (m_inHead || at < metaBytes)) {
        readMeta(attributes);
        return;
    }
    if (name == "base" && !m_baseSet && attributes.contains("href")) {
        m_baseSet = true;
        // A base the layer cannot read leaves it no relative address to name.
        const std::optional<QString> href = attributeText(attributes.value("href"));
        const std::optional<QByteArray> base = href ? address(*href) : std::nullopt;
        m_base = base ? QUrl::fromEncoded(*base) : QUrl();
        return;
    }
    std::optional<QByteArray> part;
    const auto named = [&](const QByteArray &key) -> std::optional<QByteArray> {
        const std::optional<QString> value = attributeText(attributes.value(key));
        return value ? address(*value) : std::nullopt;
    };
    if (name == "img" && !attributes.contains("srcset") && attributes.value("loading").toLower() != "lazy")
        part = named("src");
    else if (name == "input" && attributes.value("type").toLower() == "image")
        part = named("src");
    if (part && !m_named.contains(*part)) {
        m_named.append(*part);
        found.append(*part);
    }
}

void MarkupParts::readMeta(const QHash<QByteArray, QByteArray> &attributes)
{
    QByteArray label = attributes.value("charset");
    if (label.isEmpty() && attributes.value("http-equiv").trimmed().toLower() == "content-type")
        label = charsetIn(attributes.value("content"));
    if (label.isEmpty())
        return;
    QByteArray name;
    switch (readLabel(label, name)) {
    case Label::Read:
        m_encoding = name;
        break;
    case Label::Utf16:
        m_encoding = "UTF-8";
        break;
    case Label::Unread:
        stop();
        return;
    case Label::Unknown:
        break;
    }
    m_encodingSettled = true;
}

std::optional<QString> MarkupParts::attributeText(const QByteArray &value) const
{
    if (isAscii(value))
        return withReferences(QString::fromLatin1(value));
    if (!m_encoding)
        return std::nullopt;
    QStringDecoder decoder(m_encoding->constData());
    const QString text = decoder.decode(value);
    if (decoder.hasError())
        return std::nullopt;
    return withReferences(text);
}

std::optional<QByteArray> MarkupParts::address(const QString &value) const
{
    QString text = value;
    // As the engine reads an address: tabs and newlines dropped, spaces and controls trimmed.
    text.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    text = text.mid(from, to - from);
    // An empty one, or one of the page itself, names no picture.
    if (text.isEmpty() || text.startsWith(u'#'))
        return std::nullopt;
    if (const qsizetype fragment = text.indexOf(u'#'); fragment >= 0)
        text.truncate(fragment);
    const qsizetype mark = text.indexOf(u'?');
    const QString path = (mark < 0 ? text : text.left(mark)).replace(u'\\', u'/');
    QUrl url = m_base.resolved(QUrl::fromEncoded(escaped(path.toUtf8(), escapedInPath)));
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty() || url.host() != url.host(QUrl::FullyEncoded)
        || !url.userInfo().isEmpty())
        return std::nullopt;
    if (url.port() == 80)
        url.setPort(-1);
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    QByteArray address = url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (mark < 0)
        return address;
    const QString query = text.mid(mark + 1);
    if (m_encoding && m_encoding != "UTF-8")
        return address + '?' + queryIn(*m_encoding, query);
    // Where the page's encoding is not known, only a query of ASCII is.
    if (!m_encoding && !isAscii(query.toUtf8()))
        return std::nullopt;
    return address + '?' + escaped(query.toUtf8(), escapedInQuery);
}

} // namespace platform
