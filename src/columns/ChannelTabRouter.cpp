#include "columns/ChannelTabRouter.h"

#include "columns/OpenerMarkers.h"

#include "util/ServerAddresses.h"

namespace {
QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// The article-list creation values shared by the micro-blog list and the article list.
QVariantMap listValues(const ScrollColumnEntity &column, const QString &listInterface)
{
    return {
        {QStringLiteral("resourceId"), text(column.resourceId)},
        {QStringLiteral("orderType"), QStringLiteral("1")},
        {QStringLiteral("pageSize"), QStringLiteral("20")},
        {QStringLiteral("haveArtical"), true},
        {QStringLiteral("articalStyle"), 2},
        {QStringLiteral("articalUrl"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
        {QStringLiteral("tableListUrl"), ServerAddresses::portalInterface(listInterface)},
        {QStringLiteral("tableStyle"), QString()},
    };
}
} // namespace

ChannelTabRouter::Route ChannelTabRouter::route(const ScrollColumnEntity &column)
{
    if (column.resourceType == QStringLiteral("1")) {
        return {Target::ColumnGroup,
                {{QStringLiteral("isNavgation"), OpenerMarkers::noNavigation},
                 {QStringLiteral("isFrom"), OpenerMarkers::sideMenu},
                 {QStringLiteral("resourceId"), text(column.resourceId)},
                 {QStringLiteral("resourceName"), text(column.resourceName)}}};
    }
    if (column.commontype == QStringLiteral("3")) {
        return {Target::CardList,
                {{QStringLiteral("articalUrl"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
                 {QStringLiteral("resourceId"), text(column.resourceId)},
                 {QStringLiteral("pageSize"), QStringLiteral("2")}}};
    }
    if (column.commontype == QStringLiteral("4"))
        return {Target::Empty, {}};
    if (column.hudongtype == QStringLiteral("7")) {
        QVariantMap values = listValues(column, QStringLiteral("blog_c.do"));
        values.insert(QStringLiteral("weiboTpye"), text(column.weiboType));
        return {Target::MicroBlogList, values};
    }
    if (column.hudongtype == QStringLiteral("4")) {
        return {Target::WebPage,
                {{QStringLiteral("isFrom"), OpenerMarkers::noNavigation}, {QStringLiteral("urlString"), text(column.hudongurl)}}};
    }
    QVariantMap values = listValues(column, QStringLiteral("infolist.do"));
    values.insert(QStringLiteral("commontype"), text(column.commontype));
    values.insert(QStringLiteral("bannerid"), text(column.bannerid));
    values.insert(QStringLiteral("resourceName"), text(column.resourceName));
    return {Target::ArticleList, values};
}
