/*
 * Supplies a paged list with matters from the interaction server. fetch works out the page number
 * and sends the dictionary from params; came stores the answer before merged is called, because
 * readPage hands out just that stored page.
 */
#include "letters/ThingList.h"

#include "letters/InterActiveService.h"
#include "platform/core/Values.h"
#include "util/PortalReply.h"
#include "util/RequestParams.h"

ThingList::ThingList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

QVariantMap ThingList::params(const QString &pagenum) const
{
    QVariantMap params{{QStringLiteral("num"), QString::number(pageSize)}, {QStringLiteral("pagenum"), pagenum}};
    // The test is for null, not empty: an id set to an empty text is still sent.
    if (!m_sysid.isNull())
        params.insert(QStringLiteral("sysid"), m_sysid);
    if (!m_isMyThing.isNull())
        params.insert(QStringLiteral("isMyThing"), m_isMyThing);
    RequestParams::putUnlessBlank(params, QStringLiteral("keyword"), m_keyword);
    return params;
}

void ThingList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    const bool first = params.value(QStringLiteral("type")).toString() == typeOf(Kind::Refresh);
    // A refresh asks for "1" whatever m_page holds; otherwise m_page "2" asks for "3".
    const QString pagenum = first ? QStringLiteral("1") : QString::number(platform::Values::intValue(m_page) + 1);
    InterActiveService(requestOwner())
        .sendThingListRequest(
            this->params(pagenum),
            [this, pagenum, merged](const ThingListReply &page) {
                came(pagenum, page);
                merged(CacheMerge::Outcome::Stored);
            },
            [this, pagenum, merged, failed](const Failure &failure) {
                // Other failures leave here before came, so m_page and the last page stay
                // unchanged.
                if (!PortalReply::isUnusableAnswer(failure))
                    return failed(failure);
                // Storing an empty page keeps readPage from handing out the previous page's rows a
                // second time.
                came(pagenum, {});
                merged(failure.reason == Failure::Reason::ErrorCode ? CacheMerge::Outcome::ErrorCodeReply
                                                                     : CacheMerge::Outcome::UnparseableReply);
            });
}

void ThingList::came(const QString &pagenum, const ThingListReply &page)
{
    m_page = pagenum;
    m_lastPage = page;
}

QList<QVariantMap> ThingList::readPage(const QVariantMap &)
{
    return m_lastPage.rows;
}
