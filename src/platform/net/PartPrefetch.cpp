#include "platform/net/PartPrefetch.h"

#include "platform/net/EngineNetworkLayer.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>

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

// The addresses whose answers the engine may show again are remembered up to this many.
constexpr qsizetype mostKept = 1024;
// How long an answer is taken to stay fresh where its dates are written in a form the layer does
// not read: as long as it is remembered.
constexpr qint64 keptWhileRemembered = std::numeric_limits<qint64>::max() / 2;

// An HTTP date in its one current form; invalid where written otherwise.
QDateTime httpDate(const HttpHead &head, QByteArrayView name)
{
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(head.header(name).value_or(QByteArray()).trimmed()),
                                             QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    date.setTimeSpec(Qt::UTC);
    return date;
}

// How long, in milliseconds, the engine's cache may show the answer again without asking its
// server: what the answer says, or a tenth of its age where it tells only when it last changed.
qint64 freshFor(const HttpHead &answer)
{
    static const QList<int> storable = {200, 203, 204, 206, 300, 301, 308, 404, 405, 410, 414, 501};
    static const QRegularExpression maxAge(QStringLiteral("(?:^|[,\\s])max-age\\s*=\\s*\"?(\\d+)"));
    const QByteArray control = answer.header("cache-control").value_or(QByteArray()).toLower();
    if (!storable.contains(answer.status) || control.contains("no-store") || control.contains("no-cache")
        || answer.header("pragma").value_or(QByteArray()).toLower().contains("no-cache") || answer.header("vary").value_or(QByteArray()).trimmed() == "*")
        return 0;
    // Seconds a server writes, held to what the layer counts in without overflowing.
    const auto milliseconds = [](const QByteArray &seconds) { return qBound<qint64>(0, seconds.trimmed().toLongLong(), keptWhileRemembered / 1000) * 1000; };
    const qint64 age = milliseconds(answer.header("age").value_or(QByteArray()));
    if (const QRegularExpressionMatch found = maxAge.match(QString::fromLatin1(control)); found.hasMatch())
        return milliseconds(found.captured(1).toLatin1()) - age;
    QDateTime served = httpDate(answer, "date");
    if (!served.isValid())
        served = QDateTime::currentDateTimeUtc();
    if (const QDateTime expires = httpDate(answer, "expires"); expires.isValid())
        return served.msecsTo(expires) - age;
    if (!answer.header("last-modified"))
        return 0;
    const QDateTime modified = httpDate(answer, "last-modified");
    return modified.isValid() ? modified.msecsTo(served) / 10 - age : keptWhileRemembered;
}
} // namespace

PartPrefetch::PartPrefetch(Starter start, TimeOut timeOut, QObject *parent)
    : QObject(parent)
    , m_start(std::move(start))
    , m_timeOut(std::move(timeOut))
{
    m_clock.start();
    m_overdue.setSingleShot(true);
    // Never early: a part the engine asks for in its time stays the engine's own.
    m_overdue.setTimerType(Qt::PreciseTimer);
    connect(&m_overdue, &QTimer::timeout, this, &PartPrefetch::askOverdue);
}

int PartPrefetch::holdingDelay(int timeOut)
{
    return qMin(2000, timeOut / 8);
}

void PartPrefetch::named(const UpstreamExchange::Request &document, const HttpHead &documentHead, const HttpHead &answer, const QList<QByteArray> &parts)
{
    qsizetype held = m_named.size();
    for (const QList<Named> &waiting : std::as_const(m_waiting))
        held += waiting.size();
    for (const QByteArray &address : parts) {
        if (held++ >= mostNamed)
            break;
        const QUrl part = QUrl::fromEncoded(address);
        const QString key = EngineNetworkLayer::key(part);
        if (engineKeeps(key))
            continue;
        // The engine's own target and Host, byte for byte.
        const qsizetype authorityAt = QByteArrayView("http://").size();
        const qsizetype pathAt = address.indexOf('/', authorityAt);
        const QByteArray authority = address.mid(authorityAt, pathAt - authorityAt);
        QByteArray head = "GET " + address.mid(pathAt) + " HTTP/1.1\r\nHost: " + authority + "\r\nConnection: keep-alive\r\n";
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
        m_named.append(Named{key, QString::fromLatin1(authority), part, head + "\r\n", m_clock.elapsed()});
    }
    if (!m_overdue.isActive() && !m_named.isEmpty())
        m_overdue.start(holdingDelay(m_timeOut()));
}

UpstreamExchange *PartPrefetch::claim(const UpstreamExchange::Request &request)
{
    if (request.method != "GET")
        return nullptr;
    const QString key = EngineNetworkLayer::key(request.url);
    // The oldest of the layer's exchanges for it, else the engine asks before the layer does.
    const QList<QPointer<UpstreamExchange>> asked = m_asked.values(key);
    for (auto it = asked.crbegin(); it != asked.crend(); ++it) {
        m_asked.remove(key, *it);
        if (*it) {
            // Its room among the unclaimed is another's, once the engine has it.
            QMetaObject::invokeMethod(this, &PartPrefetch::askAllWaiting, Qt::QueuedConnection);
            return it->data();
        }
    }
    const auto sameKey = [&key](const Named &part) { return part.key == key; };
    if (const auto it = std::find_if(m_named.begin(), m_named.end(), sameKey); it != m_named.end()) {
        m_named.erase(it);
    } else {
        for (QList<Named> &waiting : m_waiting) {
            if (const auto at = std::find_if(waiting.begin(), waiting.end(), sameKey); at != waiting.end()) {
                waiting.erase(at);
                break;
            }
        }
    }
    return nullptr;
}

void PartPrefetch::answered(const UpstreamExchange::Request &request, const HttpHead &answer)
{
    if (request.method != "GET")
        return;
    const qint64 now = m_clock.elapsed();
    const QString key = EngineNetworkLayer::key(request.url);
    const qint64 fresh = freshFor(answer);
    if (fresh <= 0) {
        m_kept.remove(key);
        return;
    }
    if (m_kept.size() >= mostKept)
        m_kept.removeIf([now](const QHash<QString, qint64>::iterator &it) { return it.value() <= now; });
    if (m_kept.size() >= mostKept)
        m_kept.clear();
    m_kept.insert(key, now + qMin(fresh, keptWhileRemembered));
}

bool PartPrefetch::engineKeeps(const QString &key) const
{
    return m_kept.value(key, -1) > m_clock.elapsed();
}

void PartPrefetch::askOverdue()
{
    const int delay = holdingDelay(m_timeOut());
    QSet<QString> servers;
    while (!m_named.isEmpty() && m_clock.elapsed() - m_named.first().namedAt >= delay) {
        const Named part = m_named.takeFirst();
        m_waiting[part.server].append(part);
        servers.insert(part.server);
    }
    for (const QString &server : std::as_const(servers))
        askWaiting(server);
    if (!m_named.isEmpty())
        m_overdue.start(int(qMax<qint64>(0, m_named.first().namedAt + delay - m_clock.elapsed())));
}

void PartPrefetch::askWaiting(const QString &server)
{
    QList<Named> &waiting = m_waiting[server];
    const int timeOut = m_timeOut();
    while (!waiting.isEmpty() && m_running.value(server) < mostAskedOfAServer && m_asked.size() < mostUnclaimed) {
        const Named part = waiting.takeFirst();
        // Past the time-out the engine has asked for what it wants; one whose answer came to
        // the engine meanwhile it takes from its cache.
        if (m_clock.elapsed() - part.namedAt <= timeOut && !engineKeeps(part.key))
            ask(part);
    }
    if (waiting.isEmpty())
        m_waiting.remove(server);
}

void PartPrefetch::askAllWaiting()
{
    // Past either bound, whichever part ends makes room for any server's.
    const QStringList servers = m_waiting.keys();
    for (const QString &server : servers)
        askWaiting(server);
}

void PartPrefetch::ask(const Named &part)
{
    UpstreamExchange *exchange = m_start(UpstreamExchange::Request{"GET", part.url, part.head, false});
    exchange->setParent(this);
    m_asked.insert(part.key, exchange);
    ++m_running[part.server];
    // Its turn ends with it, claimed or not, answered, failed or given up by the engine.
    const auto over = std::make_shared<bool>(false);
    const QString server = part.server;
    const auto ended = [this, over, server] {
        if (std::exchange(*over, true))
            return;
        if (--m_running[server] <= 0)
            m_running.remove(server);
        askAllWaiting();
    };
    connect(exchange, &UpstreamExchange::ended, this, ended);
    connect(exchange, &QObject::destroyed, this, ended);
    // Never claimed: the engine did not want it after all.
    const QPointer<UpstreamExchange> unclaimed = exchange;
    const QString key = part.key;
    QTimer::singleShot(2 * m_timeOut(), this, [this, key, unclaimed] {
        if (unclaimed && unclaimed->parent() == this) {
            m_asked.remove(key, unclaimed);
            delete unclaimed.data();
            askAllWaiting();
        }
    });
}

} // namespace platform
