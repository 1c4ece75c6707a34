/*
 * Supplies the paged list with search requests and their answers. The scope, size, keyword and
 * page counter become the request fields; fetch() holds a reply until readPage() takes it and
 * moves the counter on.
 */
#include "reading/SearchList.h"

#include "reading/SearchService.h"

#include "platform/core/Values.h"

#include <utility>

SearchList::SearchList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

void SearchList::setScope(const QString &type, const QString &resourceid)
{
    m_type = type;
    m_resourceid = resourceid;
}

void SearchList::newSearch(const QString &keyword)
{
    m_keyword = keyword;
    m_page = QStringLiteral("1");
}

QString SearchList::typeOf(Kind) const
{
    return m_type;
}

QVariantMap SearchList::fields() const
{
    return {{QStringLiteral("resourceid"), m_resourceid},
            {QStringLiteral("page"), m_page},
            {QStringLiteral("num"), m_num},
            {QStringLiteral("keyword"), m_keyword}};
}

void SearchList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    SearchService(requestOwner()).requestSearchSubmit(
        params,
        [this, merged](const SearchReply &reply) {
            // Rows and empty-group count are put aside before merged() reports the answer, so that
            // they are there when the page is read.
            m_answered = reply.items;
            m_answeredEmptyGroups = reply.emptyGroups;
            merged(CacheMerge::Outcome::Stored);
        },
        std::move(failed));
}

QVariantMap SearchList::anchorOf(Kind, const TitleEntity &) const
{
    // The page counter, not a row, says where the next page starts.
    return {};
}

QList<TitleEntity> SearchList::readPage(const QVariantMap &params)
{
    // Counts from the page that was asked for, not from m_page: a request for "2" leaves "3" as
    // the next one.
    m_page = QString::number(platform::Values::intValue(params.value(QStringLiteral("page")).toString()) + 1);
    // Taking the answer also empties its holder, so a second read cannot bring the same rows
    // again.
    m_emptyGroups = std::exchange(m_answeredEmptyGroups, 0);
    return std::exchange(m_answered, {});
}
