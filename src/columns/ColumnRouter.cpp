#include "columns/ColumnRouter.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/MultiColumnDao.h"
#include "columns/RootNavigation.h"

#include "util/ServerAddresses.h"


using namespace platform;

namespace {

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

ColumnRouter::Route ColumnRouter::route(const MultiColumnEntity &column, const HasSubColumns &hasSubColumns, bool opensLettersHub)
{
    const QString kind = text(column.resourceType);
    const QString id = text(column.resourceId);
    const QString name = text(column.resourceName);
    Route chosen;
    if (kind == QStringLiteral("1") && hasSubColumns(id))
        chosen = {Target::ColumnGroup, {{QStringLiteral("resourceName"), name}, {QStringLiteral("resourceId"), id}}};
    if (kind == QStringLiteral("2")) {
        if (column.commontype == QStringLiteral("3")) {
            chosen = {Target::CardList,
                      {{QStringLiteral("articalUrl"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
                       {QStringLiteral("isNavgation"), true},
                       {QStringLiteral("resourceId"), id},
                       {QStringLiteral("titleName"), name},
                       {QStringLiteral("pageSize"), QStringLiteral("2")}}};
        } else {
            chosen = {Target::ColumnList,
                      {{QStringLiteral("tStyle"), QStringLiteral("2")},
                       {QStringLiteral("titleName"), name},
                       {QStringLiteral("commontype"), text(column.commontype)},
                       {QStringLiteral("bannerid"), text(column.bannerid)},
                       {QStringLiteral("resourceId"), id}}};
        }
        return chosen;
    }
    // An interaction type wins over a group prepared above.
    const QString interaction = text(column.hudongtype);
    const QString url = text(column.hudongurl);
    if (interaction == QStringLiteral("5"))
        return {Target::Weather, {{QStringLiteral("resourceId"), id}}};
    if (interaction == QStringLiteral("2"))
        return {Target::Survey, {}};
    if (interaction == QStringLiteral("3"))
        return {Target::Online, {}};
    if (interaction == QStringLiteral("4"))
        return {Target::WebPage, {{QStringLiteral("urlString"), url}}};
    if (interaction == QStringLiteral("1") && opensLettersHub)
        return {Target::LettersHub, {{QStringLiteral("sysid"), url}, {QStringLiteral("nvName"), name}}};
    if (interaction == QStringLiteral("6"))
        return {Target::ReportList, {{QStringLiteral("resourceid"), id}, {QStringLiteral("resourcename"), name}}};
    return chosen;
}

bool ColumnRouter::groupHasSubColumns(const QString &groupId)
{
    return !MultiColumnDao().findResourceByFirstParesId(groupId).isEmpty();
}

ViewController *ColumnRouter::open(const Route &route)
{
    ViewController *screen = nullptr;
    const QVariantMap &values = route.values;
    const auto value = [&](const char *name) { return values.value(QLatin1String(name)).toString(); };
    switch (route.target) {
    case Target::ColumnGroup: {
        auto *group = new BaseMultiColumnViewController;
        group->setResourceName(value("resourceName"));
        group->setResourceId(value("resourceId"));
        screen = group;
        break;
    }
    case Target::CardList: {
        auto *cards = new BaseCardListViewController;
        cards->setArticalUrl(value("articalUrl"));
        cards->setIsNavgation(values.value(QStringLiteral("isNavgation")).toBool());
        cards->setResourceId(value("resourceId"));
        cards->setTitleName(value("titleName"));
        cards->setPageSize(value("pageSize"));
        screen = cards;
        break;
    }
    case Target::ColumnList: {
        auto *list = new BaseTableDemoViewController;
        list->setTStyle(value("tStyle"));
        list->setTitleName(value("titleName"));
        list->setCommontype(value("commontype"));
        list->setBannerid(value("bannerid"));
        list->setResourceId(value("resourceId"));
        screen = list;
        break;
    }
    default:
        // The weather, solicitation, questionnaire, web page, letters and report
        // screens are not in the application yet.
        return nullptr;
    }
    return RootNavigation::push(screen);
}
