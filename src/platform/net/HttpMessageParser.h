#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <functional>
#include <memory>
#include <optional>

struct http_parser;

namespace platform {

// One HTTP/1 message's head, as the wire gave it.
struct HttpHead
{
    // A request's.
    QByteArray method;
    QByteArray target;
    // A response's.
    int status = 0;
    QByteArray reason;
    int versionMajor = 1;
    int versionMinor = 1;
    // In their order, names as written.
    QList<QPair<QByteArray, QByteArray>> headers;
    bool chunked = false;

    // The first value of the header, whatever the case of its name; none when absent.
    std::optional<QByteArray> header(QByteArrayView name) const;
    bool hasToken(QByteArrayView name, QByteArrayView token) const;
};

// Reads HTTP/1 messages as their bytes come, with the http_parser library: heads whole, bodies
// with their transfer framing taken off.
class HttpMessageParser
{
public:
    enum class Kind { Request, Response };
    struct Events
    {
        // The answer to a HEAD request has no body, whatever its head says: the head's handler
        // returns true for it.
        std::function<bool(const HttpHead &head)> head;
        std::function<void(QByteArrayView body)> body;
        std::function<void()> complete;
    };

    HttpMessageParser(Kind kind, Events events);
    ~HttpMessageParser();
    HttpMessageParser(const HttpMessageParser &) = delete;
    HttpMessageParser &operator=(const HttpMessageParser &) = delete;

    // How many of the bytes belong to the messages read; the rest (after a CONNECT's head) are
    // not HTTP. None when the bytes are no HTTP message.
    std::optional<qsizetype> feed(QByteArrayView data);
    // The stream ended: false when it cut a message short.
    bool end();
    bool upgraded() const;
    QByteArray errorName() const;

private:
    struct Callbacks;
    std::unique_ptr<http_parser> m_parser;
    Events m_events;
    HttpHead m_head;
    bool m_inValue = false;
    bool m_failed = false;
};

} // namespace platform
