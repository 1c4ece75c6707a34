#include "columns/PagedListLoader.h"

#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/RequestParams.h"

PagedListLoader::PagedListLoader(QObject *parent)
    : QObject(parent)
{
}

void PagedListLoader::load(Kind kind)
{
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

    fetch(
        params,
        [this, kind, params, anchor = m_anchor](CacheMerge::Outcome outcome) { answered(kind, params, anchor, outcome); },
        [this, kind](const Failure &failure) { report(kind, failure); });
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
