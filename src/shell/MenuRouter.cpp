#include "shell/MenuRouter.h"

#include "scaffold/OpenerMarkers.h"
#include "platform/core/Values.h"

namespace {

constexpr ScreenDelegate applicationDelegate = ScreenDelegate::Opener;

// The four service hubs of the home menu share their values.
template<typename Hub>
Hub hub(const Product1Entity &item)
{
    return {.resourcename = item.name.value_or(QString()), .delegate = applicationDelegate, .isFrom = OpenerMarkers::sideMenu};
}

std::optional<MenuRoute> interactionEntry(const Product1Entity &item, MenuRouter::Interactions interactions)
{
    const QString hudongtype = item.hudongtype.value_or(QString());
    const QString id = item.ID.value_or(QString());
    const QString name = item.name.value_or(QString());
    if (hudongtype == QLatin1String("5"))
        return WeaterViewControllerArgs{.resourceId = id, .delegate = applicationDelegate};
    if (hudongtype == QLatin1String("2"))
        return SurveyViewControllerArgs{.delegate = applicationDelegate};
    if (hudongtype == QLatin1String("3"))
        return OnlineTableViewControllerArgs{.delegate = applicationDelegate};
    if (hudongtype == QLatin1String("4"))
        return BaseWebViewViewControllerArgs{.delegate = applicationDelegate, .urlString = item.hudongurl.value_or(QString())};
    // The letters hub goes back to the home menu too, rather than uncovering the empty root.
    if (hudongtype == QLatin1String("1"))
        return InterActiveViewControllerArgs{.delegate = applicationDelegate, .isFrom = OpenerMarkers::sideMenu};
    if (hudongtype == QLatin1String("6")) {
        return SubmitViewControllerArgs{
            .resourceid = id, .resourcename = name, .delegate = applicationDelegate, .isFrom = OpenerMarkers::sideMenu};
    }
    if (interactions == MenuRouter::Interactions::WithoutBlogAndHubs)
        return std::nullopt;
    if (hudongtype == QLatin1String("7")) {
        return QWLMDWeiboViewControllerArgs{
            .product = item, .resourcename = name, .delegate = applicationDelegate, .isFrom = OpenerMarkers::sideMenu};
    }
    if (hudongtype == QLatin1String("101"))
        return hub<QWLMViewControllerArgs>(item);
    if (hudongtype == QLatin1String("102"))
        return hub<JBXXViewControllerArgs>(item);
    if (hudongtype == QLatin1String("103"))
        return hub<BDRXViewControllerArgs>(item);
    if (hudongtype == QLatin1String("104"))
        return hub<KYQDJViewControllerArgs>(item);
    return std::nullopt;
}

MenuRoute list(const Product1Entity &item, const QString &portalBase)
{
    if (item.commontype == QStringLiteral("3")) {
        return BaseCardListViewControllerArgs{.articalUrl = portalBase + QStringLiteral("/app/interfaces/infocontent.do"),
                                              .isNavgation = true,
                                              .resourceId = item.ID.value_or(QString()),
                                              .isFrom = OpenerMarkers::sideMenu,
                                              .titleName = item.name.value_or(QString()),
                                              .delegate = applicationDelegate,
                                              .pageSize = QStringLiteral("2")};
    }
    return BaseTableDemoViewControllerArgs{.tStyle = QStringLiteral("2"),
                                           .isFrom = OpenerMarkers::sideMenu,
                                           .titleName = item.name.value_or(QString()),
                                           .commontype = item.commontype.value_or(QString()),
                                           .bannerid = item.bannerid.value_or(QString()),
                                           .delegate = applicationDelegate,
                                           .resourceId = item.ID.value_or(QString())};
}

} // namespace

std::optional<MenuRoute> MenuRouter::route(const Product1Entity &item, const QString &portalBase, Interactions interactions)
{
    if (item.type == QStringLiteral("1")) {
        switch (platform::Values::intValue(item.coltype.value_or(QString()))) {
        case 3:
            return interactionEntry(item, interactions);
        case 2:
            return list(item, portalBase);
        case 1:
            return BaseMultiColumnViewControllerArgs{.resourceId = item.ID.value_or(QString()),
                                                     .resourceName = item.name.value_or(QString()),
                                                     .delegate = applicationDelegate,
                                                     .isFrom = OpenerMarkers::sideMenu};
        default:
            return std::nullopt;
        }
    }
    if (item.type == QStringLiteral("0")) {
        return BaseScrollDemoViewControllerArgs{.isFrom = OpenerMarkers::sideMenu,
                                                .channelid = item.ID.value_or(QString()),
                                                .titleName = item.name.value_or(QString()),
                                                .delegate = applicationDelegate};
    }
    return std::nullopt;
}
