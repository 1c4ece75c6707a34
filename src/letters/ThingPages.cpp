/*
 * Builds the requests for numbered pages of matters and turns the replies into rows. first() and
 * next() differ only in the page number they hand to ask(), which sends the dictionary made by
 * params() and passes the parsed reply and its rowsOf() to the caller. The stored page number
 * links one call to the next.
 */
#include "letters/ThingPages.h"

#include "letters/InterActiveService.h"
#include "platform/core/Values.h"
#include "util/JsonUtil.h"
#include "util/RequestParams.h"

ThingPages::ThingPages(QObject *owner)
    : m_owner(owner)
{
}

QVariantMap ThingPages::params(const QString &pagenum, const QString &keyword) const
{
    QVariantMap params{{QStringLiteral("num"), QString::number(pageSize)}, {QStringLiteral("pagenum"), pagenum}};
    // Only a null string leaves the key out; one that is empty but not null is still sent.
    if (!m_sysid.isNull())
        params.insert(QStringLiteral("sysid"), m_sysid);
    if (!m_isMyThing.isNull())
        params.insert(QStringLiteral("isMyThing"), m_isMyThing);
    RequestParams::putUnlessBlank(params, QStringLiteral("keyword"), keyword);
    return params;
}

QList<QVariantMap> ThingPages::rowsOf(const QVariantMap &reply)
{
    QList<QVariantMap> rows;
    const QVariantList items = reply.value(QStringLiteral("transactlist")).toList();
    for (const QVariant &item : items) {
        const QVariantMap values = item.toMap();
        QVariantMap row;
        for (const char *key : {"id", "title", "submitdate", "state"}) {
            const QString name = QString::fromLatin1(key);
            if (values.contains(name))
                row.insert(name, platform::Values::text(values.value(name)).value_or(QString()));
        }
        rows.append(row);
    }
    return rows;
}

void ThingPages::first(const QString &keyword, Answered answered, Failed failed)
{
    ask(QStringLiteral("1"), keyword, std::move(answered), std::move(failed));
}

void ThingPages::next(const QString &keyword, Answered answered, Failed failed)
{
    // With "2" stored this asks for "3"; the stored number itself is left alone until ask() gets
    // the reply.
    ask(QStringLiteral("%1").arg(platform::Values::intValue(m_page) + 1), keyword, std::move(answered), std::move(failed));
}

void ThingPages::ask(const QString &pagenum, const QString &keyword, Answered answered, Failed failed)
{
    if (!m_owner)
        return;
    InterActiveService(m_owner).sendThingListRequest(
        params(pagenum, keyword),
        [this, pagenum, answered = std::move(answered)](const QString &replyText) {
            // Set before answered runs, so a callback that reads page() sees the number of the
            // page it was just given.
            m_page = pagenum;
            const QVariantMap reply = JsonUtil::jsonStringToObject(replyText).value_or(QVariant()).toMap();
            if (answered)
                answered(reply, rowsOf(reply));
        },
        std::move(failed));
}
