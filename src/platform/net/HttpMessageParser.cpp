#include "platform/net/HttpMessageParser.h"

#include <http_parser.h>

namespace platform {

std::optional<QByteArray> HttpHead::header(QByteArrayView name) const
{
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

bool HttpHead::hasToken(QByteArrayView name, QByteArrayView token) const
{
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &part : value.split(',')) {
            if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

struct HttpMessageParser::Callbacks
{
    static HttpMessageParser &of(http_parser *parser) { return *static_cast<HttpMessageParser *>(parser->data); }

    static int messageBegin(http_parser *parser)
    {
        of(parser).m_head = HttpHead{};
        of(parser).m_inValue = false;
        return 0;
    }
    static int url(http_parser *parser, const char *at, size_t length)
    {
        of(parser).m_head.target.append(at, qsizetype(length));
        return 0;
    }
    static int status(http_parser *parser, const char *at, size_t length)
    {
        of(parser).m_head.reason.append(at, qsizetype(length));
        return 0;
    }
    static int headerField(http_parser *parser, const char *at, size_t length)
    {
        HttpMessageParser &self = of(parser);
        if (self.m_inValue || self.m_head.headers.isEmpty())
            self.m_head.headers.append(QPair<QByteArray, QByteArray>());
        self.m_inValue = false;
        self.m_head.headers.last().first.append(at, qsizetype(length));
        return 0;
    }
    static int headerValue(http_parser *parser, const char *at, size_t length)
    {
        HttpMessageParser &self = of(parser);
        self.m_inValue = true;
        self.m_head.headers.last().second.append(at, qsizetype(length));
        return 0;
    }
    static int headersComplete(http_parser *parser)
    {
        HttpMessageParser &self = of(parser);
        HttpHead &head = self.m_head;
        head.method = parser->type == HTTP_REQUEST ? QByteArray(http_method_str(static_cast<http_method>(parser->method))) : QByteArray();
        head.status = parser->type == HTTP_RESPONSE ? int(parser->status_code) : 0;
        head.versionMajor = parser->http_major;
        head.versionMinor = parser->http_minor;
        head.chunked = (parser->flags & F_CHUNKED) != 0;
        const bool noBody = self.m_events.head && self.m_events.head(head);
        return noBody ? 1 : 0;
    }
    static int body(http_parser *parser, const char *at, size_t length)
    {
        if (of(parser).m_events.body)
            of(parser).m_events.body(QByteArrayView(at, qsizetype(length)));
        return 0;
    }
    static int messageComplete(http_parser *parser)
    {
        if (of(parser).m_events.complete)
            of(parser).m_events.complete();
        return 0;
    }

    static const http_parser_settings settings;
};

const http_parser_settings HttpMessageParser::Callbacks::settings = {
    &Callbacks::messageBegin, &Callbacks::url,  &Callbacks::status, &Callbacks::headerField, &Callbacks::headerValue,
    &Callbacks::headersComplete, &Callbacks::body, &Callbacks::messageComplete, nullptr, nullptr,
};

HttpMessageParser::HttpMessageParser(Kind kind, Events events)
    : m_parser(std::make_unique<http_parser>())
    , m_events(std::move(events))
{
    http_parser_init(m_parser.get(), kind == Kind::Request ? HTTP_REQUEST : HTTP_RESPONSE);
    m_parser->data = this;
}

HttpMessageParser::~HttpMessageParser() = default;

std::optional<qsizetype> HttpMessageParser::feed(QByteArrayView data)
{
    if (m_failed)
        return std::nullopt;
    if (m_parser->upgrade)
        return 0;
    const size_t parsed = http_parser_execute(m_parser.get(), &Callbacks::settings, data.data(), size_t(data.size()));
    if (HTTP_PARSER_ERRNO(m_parser.get()) != HPE_OK) {
        m_failed = true;
        return std::nullopt;
    }
    return qsizetype(parsed);
}

bool HttpMessageParser::end()
{
    if (m_failed)
        return false;
    http_parser_execute(m_parser.get(), &Callbacks::settings, nullptr, 0);
    m_failed = HTTP_PARSER_ERRNO(m_parser.get()) != HPE_OK;
    return !m_failed;
}

bool HttpMessageParser::upgraded() const
{
    return m_parser->upgrade;
}

QByteArray HttpMessageParser::errorName() const
{
    return http_errno_name(HTTP_PARSER_ERRNO(m_parser.get()));
}

} // namespace platform
