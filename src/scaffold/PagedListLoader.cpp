/*
 * Carries each request from load through fetch to answered or report. The QObject in m_requests is
 * both the owner of the requests and the token that tells an awaited answer from a dropped one.
 * m_type, m_anchor and m_stamp describe the latest request only, so the callbacks carry their own
 * copies.
 */
#include "scaffold/PagedListLoader.h"

#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/RequestParams.h"

#include <QPointer>

#include <utility>

PagedListLoader::PagedListLoader(QObject *parent)
    : QObject(parent)
    , m_requests(new QObject(this))
{
}

void PagedListLoader::load(Kind kind)
{
    if (kind == Kind::Refresh)
        dropInFlight();
    else
        ++m_moresInFlight;
    m_type = typeOf(kind);
    m_anchor = anchorFields(kind);
    m_stamp = storedStamp();

    QVariantMap params;
    params.insert(QStringLiteral("type"), m_type);
    const QVariantMap own = fields();
    for (const QVariantMap &values : {own, m_anchor}) {
        for (auto field = values.cbegin(); field != values.cend(); ++field)
            RequestParams::putUnlessBlank(params, field.key(), platform::Values::text(field.value()).value_or(QString()));
    }
    RequestParams::putUnlessBlank(params, QStringLiteral("flag"), m_stamp);

    // The owner outlives the loader only while a refresh has let it go: either way the answer is
    // no longer awaited, and the loader is not touched.
    const QPointer<QObject> owner(m_requests);
    // More than a test: it also takes an awaited more off the count, so it must run once per
    // answer. The null check stands first because a gone owner may mean a gone loader, whose
    // members must not be read.
    const auto awaited = [this, owner, kind] {
        if (!owner || owner != m_requests)
            return false;
        if (kind == Kind::More)
            --m_moresInFlight;
        return true;
    };
    fetch(
        params,
        [this, awaited, kind, params, anchor = m_anchor](CacheMerge::Outcome outcome) {
            if (awaited())
                answered(kind, params, anchor, outcome);
        },
        [this, awaited, kind](const Failure &failure) {
            if (awaited())
                report(kind, failure);
        });
}

void PagedListLoader::dropInFlight()
{
    // Later, as the request answering now may be among them.
    m_requests->deleteLater();
    // The old owner lives on until the event loop deletes it, so awaited compares it with this new
    // one instead of relying on null alone.
    m_requests = new QObject(this);
    // The count is zeroed before the first signal, so a slot that asks for more again is counted
    // afresh. Two mores in flight give two signals.
    for (int dropped = std::exchange(m_moresInFlight, 0); dropped > 0; --dropped)
        emit pageReady(Kind::More, false);
}

QString PagedListLoader::typeOf(Kind kind) const
{
    return kind == Kind::Refresh ? QStringLiteral("1") : QStringLiteral("2");
}

void PagedListLoader::answered(Kind kind, QVariantMap params, const QVariantMap &anchor, CacheMerge::Outcome outcome)
{
    const std::optional<Failure> failure = CacheMerge::failureOf(outcome);
    // A reply that could not be stored leaves the rows as they were.
    if (failure && !failure->isUnusableReply()) {
        report(kind, *failure);
        return;
    }
    // The refreshed page is read from the start of the cache; with the anchor kept, the read would
    // still depend on the old first row. params is a copy, so removing keys affects nothing else.
    if (kind == Kind::Refresh) {
        for (auto field = anchor.cbegin(); field != anchor.cend(); ++field)
            params.remove(field.key());
    }
    const bool changed = takePage(kind, params);
    if (failure)
        report(kind, *failure);
    else
        emit pageReady(kind, changed);
}

void PagedListLoader::report(Kind kind, const Failure &failure)
{
    Console::write(QStringLiteral("%1 failed: %2")
                       .arg(kind == Kind::Refresh ? QStringLiteral("Refresh") : QStringLiteral("More"), failure.describe()));
    emit failed(kind, failure);
}
