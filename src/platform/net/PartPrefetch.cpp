#include "platform/net/PartPrefetch.h"

#include "platform/net/EngineNetworkLayer.h"

#include <QTimer>

namespace platform {

namespace {
const QByteArray pictureAccept = "image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8";

bool sameServer(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

// The Referer the engine sends by default: the whole address to the same server, the origin
// to another.
QByteArray referer(const QUrl &document, const QUrl &part)
{
    const QUrl shown = document.adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (sameServer(document, part))
        return shown.toEncoded();
    return shown.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toEncoded() + "/";
}

// The cookies of the document's request and those its answer set, for a part of the same server.
QByteArray cookies(const HttpHead &documentHead, const HttpHead &answer)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    const auto put = [&pairs](const QByteArray &name, const QByteArray &value) {
        for (auto &pair : pairs) {
            if (pair.first == name) {
                pair.second = value;
                return;
            }
        }
        pairs.append({name, value});
    };
    for (const QByteArray &cookie : documentHead.header("cookie").value_or(QByteArray()).split(';')) {
        const qsizetype equals = cookie.indexOf('=');
        if (equals > 0)
            put(cookie.left(equals).trimmed(), cookie.mid(equals + 1).trimmed());
    }
    for (const auto &[name, value] : answer.headers) {
        if (name.compare("set-cookie", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray first = value.split(';').first();
        const qsizetype equals = first.indexOf('=');
        if (equals > 0)
            put(first.left(equals).trimmed(), first.mid(equals + 1).trimmed());
    }
    QByteArrayList joined;
    for (const auto &[name, value] : std::as_const(pairs))
        joined.append(name + "=" + value);
    return joined.join("; ");
}
} // namespace

PartPrefetch::PartPrefetch(Starter start, TimeOut timeOut, QObject *parent)
    : QObject(parent)
    , m_start(std::move(start))
    , m_timeOut(std::move(timeOut))
{
}

int PartPrefetch::holdingDelay(int timeOut)
{
    return qMin(2000, timeOut / 8);
}

bool PartPrefetch::mayHoldThePage(const UpstreamExchange::Request &request, const HttpHead &head)
{
    const QByteArray destination = head.header("sec-fetch-dest").value_or(QByteArray()).toLower();
    if (!destination.isEmpty())
        return destination == "script" || destination == "style";
    const QString path = request.url.path().toLower();
    return head.header("accept").value_or(QByteArray()).startsWith("text/css") || path.endsWith(QLatin1String(".js"))
           || path.endsWith(QLatin1String(".css"));
}

void PartPrefetch::named(const UpstreamExchange::Request &document, const HttpHead &documentHead, const HttpHead &answer, const QList<QUrl> &parts)
{
    forgetOld();
    for (const QUrl &part : parts) {
        const QString key = EngineNetworkLayer::key(part);
        if (m_named.contains(key) || m_asked.contains(key))
            continue;
        QByteArray head = "GET " + part.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment) + " HTTP/1.1\r\n";
        if (!head.startsWith("GET /"))
            head.insert(4, '/');
        head += "Host: " + part.toEncoded(QUrl::RemoveScheme | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).mid(2)
                + "\r\nConnection: keep-alive\r\n";
        for (const QByteArray &name : {QByteArray("User-Agent"), QByteArray("Accept")}) {
            const QByteArray value = name == "Accept" ? pictureAccept : documentHead.header(name).value_or(QByteArray());
            if (!value.isEmpty())
                head += name + ": " + value + "\r\n";
        }
        head += "Referer: " + referer(document.url, part) + "\r\n";
        for (const QByteArray &name : {QByteArray("Accept-Encoding"), QByteArray("Accept-Language")}) {
            if (const std::optional<QByteArray> value = documentHead.header(name))
                head += name + ": " + *value + "\r\n";
        }
        if (sameServer(document.url, part)) {
            const QByteArray sent = cookies(documentHead, answer);
            if (!sent.isEmpty())
                head += "Cookie: " + sent + "\r\n";
        }
        Named entry{part, head + "\r\n", {}};
        entry.since.start();
        m_named.insert(key, entry);
    }
}

UpstreamExchange *PartPrefetch::claim(const UpstreamExchange::Request &request)
{
    const QString key = EngineNetworkLayer::key(request.url);
    m_named.remove(key);
    if (request.method != "GET")
        return nullptr;
    const QPointer<UpstreamExchange> asked = m_asked.take(key);
    return asked.data();
}

void PartPrefetch::holdingPartStarted(UpstreamExchange *exchange)
{
    const QPointer<UpstreamExchange> held = exchange;
    QTimer::singleShot(holdingDelay(m_timeOut()), this, [this, held] {
        if (held && !held->hasEnded())
            askForNamed();
    });
}

void PartPrefetch::askForNamed()
{
    forgetOld();
    for (auto it = m_named.begin(); it != m_named.end(); it = m_named.erase(it)) {
        UpstreamExchange *exchange = m_start(UpstreamExchange::Request{"GET", it->url, it->head, false});
        exchange->setParent(this);
        const QString key = it.key();
        m_asked.insert(key, exchange);
        // Never claimed: the engine did not want it after all.
        const QPointer<UpstreamExchange> unclaimed = exchange;
        QTimer::singleShot(2 * m_timeOut(), this, [this, key, unclaimed] {
            if (unclaimed && unclaimed->parent() == this) {
                m_asked.remove(key);
                delete unclaimed.data();
            }
        });
    }
}

void PartPrefetch::forgetOld()
{
    const int timeOut = m_timeOut();
    m_named.removeIf([timeOut](const QHash<QString, Named>::iterator &it) { return it->since.elapsed() > timeOut; });
    m_asked.removeIf([](const QHash<QString, QPointer<UpstreamExchange>>::iterator &it) { return it->isNull(); });
}

} // namespace platform
