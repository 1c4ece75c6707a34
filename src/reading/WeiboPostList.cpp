/*
 * Turns the paged list's steps into micro-blog requests and reads the results from TITLE, not from
 * the reply. fetch sends the request in the column's layout, and readPage then takes the stored
 * page that m_nowpage names and moves the number on. That number is shared by both steps, so their
 * order matters: fetch, then readPage.
 */
#include "reading/WeiboPostList.h"

#include "columns/TitleDao.h"
#include "reading/WeiBoService.h"

#include "platform/core/Values.h"

namespace {

const QString byNumber = QStringLiteral("1");
const QString byLastPost = QStringLiteral("2");

// This "type" is the direction of paging in the list's parameters; it is unrelated to the layout,
// which also has a "1".
bool isRefresh(const QVariantMap &params)
{
    return params.value(QStringLiteral("type")).toString() == QLatin1String("1");
}

} // namespace

WeiboPostList::WeiboPostList(const QString &resourceId, const QString &pageSize, const QString &url, QObject *parent)
    : PagedList(EmptyRefresh::Keeps, parent)
    , m_resourceId(resourceId)
    , m_pageSize(pageSize)
    , m_url(url)
{
}

// The match is exact, so a layout that was never set counts as unknown.
bool WeiboPostList::hasLayout() const
{
    return m_weiboTpye == byNumber || m_weiboTpye == byLastPost;
}

bool WeiboPostList::readCachedPage()
{
    const QList<TitleEntity> cached = storedPage(QStringLiteral("1"));
    if (cached.isEmpty())
        return false;
    setRows(cached);
    return true;
}

void WeiboPostList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    const bool refresh = isRefresh(params);
    // Must precede the building of the request, which takes its "page" from this number.
    if (refresh)
        m_nowpage = QStringLiteral("1");
    QVariantMap request{{QStringLiteral("resourceid"), m_resourceId},
                        {QStringLiteral("url"), m_url},
                        {QStringLiteral("weibotpye"), m_weiboTpye}};
    // The service stores every answer it can, a refusal's nothing included; the page is read
    // back from TITLE all the same.
    auto stored = [merged = std::move(merged)] { merged(CacheMerge::Outcome::Stored); };
    WeiBoService service(requestOwner());
    if (m_weiboTpye == byNumber) {
        request.insert(QStringLiteral("count"), m_pageSize);
        request.insert(QStringLiteral("page"), m_nowpage);
        service.requestWeiBoInterfaces(request, std::move(stored), std::move(failed));
        return;
    }
    request.insert(QStringLiteral("pageflag"), refresh ? QStringLiteral("0") : QStringLiteral("1"));
    // The "0" stands in only for a missing key, as on a refresh, where anchorOf gives an empty
    // map. A post without a time sends an empty text instead.
    request.insert(QStringLiteral("pagetime"), params.value(QStringLiteral("pagetime"), QStringLiteral("0")));
    request.insert(QStringLiteral("reqnum"), m_pageSize);
    request.insert(QStringLiteral("lastid"), params.value(QStringLiteral("lastid"), QStringLiteral("0")));
    service.requestTenceWeiBoInterfaces(request, std::move(stored), std::move(failed));
}

QVariantMap WeiboPostList::anchorOf(Kind kind, const TitleEntity &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("pagetime"), row.strInfoTime.value_or(QString())}, {QStringLiteral("lastid"), row.strInfoId.value_or(QString())}};
}

// After a refresh that read rows the number goes from "1" to "2"; more then reads page 2 and
// leaves "3", even if page 2 was empty. Layout "2" does not send the number but still reads TITLE
// by it.
QList<TitleEntity> WeiboPostList::readPage(const QVariantMap &params)
{
    const QList<TitleEntity> page = storedPage(m_nowpage);
    // More moves on past a page that brought nothing; a refresh stays at the first.
    if (!page.isEmpty() || !isRefresh(params))
        m_nowpage = QString::number(platform::Values::intValue(m_nowpage) + 1);
    return page;
}

QList<TitleEntity> WeiboPostList::storedPage(const QString &page) const
{
    return TitleDao().findByResId({{QStringLiteral("dbResIds"), m_resourceId}}, page, m_pageSize);
}
