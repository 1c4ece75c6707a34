#include "columns/ColumnRouter.h"

#include "columns/MultiColumnDao.h"
#include "scaffold/RootNavigation.h"
#include "columns/ScreenMakers.h"

#include "util/ServerAddresses.h"

std::optional<ColumnRoute> ColumnRouter::route(const MultiColumnEntity &column, const HasSubColumns &hasSubColumns,
                                               bool opensLettersHub)
{
    const QString kind = column.resourceType.value_or(QString());
    const QString id = column.resourceId.value_or(QString());
    const QString name = column.resourceName.value_or(QString());
    std::optional<ColumnRoute> chosen;
    if (kind == QStringLiteral("1") && hasSubColumns(id))
        chosen = BaseMultiColumnViewControllerArgs{.resourceId = id, .resourceName = name};
    if (kind == QStringLiteral("2")) {
        if (column.commontype == QStringLiteral("3")) {
            return BaseCardListViewControllerArgs{.articalUrl = ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                  .isNavgation = true,
                                                  .resourceId = id,
                                                  .titleName = name,
                                                  .pageSize = QStringLiteral("2")};
        }
        return BaseTableDemoViewControllerArgs{.tStyle = QStringLiteral("2"),
                                               .titleName = name,
                                               .commontype = column.commontype.value_or(QString()),
                                               .bannerid = column.bannerid.value_or(QString()),
                                               .resourceId = id};
    }
    // An interaction type wins over a group prepared above.
    const QString interaction = column.hudongtype.value_or(QString());
    const QString url = column.hudongurl.value_or(QString());
    if (interaction == QStringLiteral("5"))
        return WeaterViewControllerArgs{.resourceId = id};
    if (interaction == QStringLiteral("2"))
        return SurveyViewControllerArgs{};
    if (interaction == QStringLiteral("3"))
        return OnlineTableViewControllerArgs{};
    if (interaction == QStringLiteral("4"))
        return BaseWebViewViewControllerArgs{.urlString = url};
    if (interaction == QStringLiteral("1") && opensLettersHub)
        return InterActiveViewControllerArgs{.sysid = url, .nvName = name};
    if (interaction == QStringLiteral("6"))
        return SubmitViewControllerArgs{.resourceid = id, .resourcename = name};
    return chosen;
}

bool ColumnRouter::groupHasSubColumns(const QString &groupId)
{
    return !MultiColumnDao().findResourceByFirstParesId(groupId).isEmpty();
}

platform::ViewController *ColumnRouter::open(const ColumnRoute &route, const ScreenMakers &makers)
{
    return RootNavigation::push(makers.make(route, {}));
}
