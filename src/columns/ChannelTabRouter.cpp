#include "columns/ChannelTabRouter.h"

#include "scaffold/OpenerMarkers.h"

#include "util/ServerAddresses.h"

namespace {

// The creation values shared by the micro-blog list and the article list.
InfoTableInitialiser infoTableInitialiser(const ScrollColumnEntity &column, const QString &listInterface, const QRectF &frame,
                                          platform::NavigationController *navigation)
{
    return {.frame = frame,
            .resourceId = column.resourceId.value_or(QString()),
            .orderType = QStringLiteral("1"),
            .pageSize = QStringLiteral("20"),
            .haveArtical = true,
            .articalStyle = 2,
            .articalUrl = ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
            .tableListUrl = ServerAddresses::portalInterface(listInterface),
            .tableStyle = QString(),
            .navigation = navigation};
}

} // namespace

std::optional<ChannelTabRoute> ChannelTabRouter::route(const ScrollColumnEntity &column, const QRectF &contentFrame,
                                                       platform::NavigationController *navigation)
{
    if (column.resourceType == QStringLiteral("1")) {
        return BaseMultiColumnViewControllerArgs{.isNavgation = OpenerMarkers::noNavigation,
                                                 .resourceId = column.resourceId.value_or(QString()),
                                                 .resourceName = column.resourceName.value_or(QString()),
                                                 .isFrom = OpenerMarkers::sideMenu};
    }
    if (column.commontype == QStringLiteral("3")) {
        return BaseCardListViewControllerArgs{.articalUrl = ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                              .viewFrame = contentFrame,
                                              .resourceId = column.resourceId.value_or(QString()),
                                              .pageSize = QStringLiteral("2")};
    }
    if (column.commontype == QStringLiteral("4"))
        return std::nullopt;
    if (column.hudongtype == QStringLiteral("7")) {
        return WeiboInfoTableViewControllerArgs{
            .initialiser = infoTableInitialiser(column, QStringLiteral("blog_c.do"), contentFrame, navigation),
            .weiboTpye = column.weiboType.value_or(QString())};
    }
    if (column.hudongtype == QStringLiteral("4")) {
        return BaseWebViewViewControllerArgs{.isFrom = OpenerMarkers::noNavigation, .urlString = column.hudongurl.value_or(QString())};
    }
    return BaseInfoTableViewControllerArgs{
        .initialiser = infoTableInitialiser(column, QStringLiteral("infolist.do"), contentFrame, navigation),
        .commontype = column.commontype.value_or(QString()),
        .bannerid = column.bannerid.value_or(QString()),
        .resourceName = column.resourceName};
}
