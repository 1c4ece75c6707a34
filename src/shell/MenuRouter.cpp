#include "shell/MenuRouter.h"

#include "columns/OpenerMarkers.h"
#include "platform/core/Values.h"

namespace {

using Setter = MenuRoute::Setter;

Setter text(const QString &name, const std::optional<QString> &value)
{
    return {name, Setter::Kind::Text, value.value_or(QString())};
}

Setter delegate()
{
    return {QStringLiteral("setDelegate"), Setter::Kind::ApplicationDelegate, {}};
}

Setter marker()
{
    return text(QStringLiteral("setIsFrom"), OpenerMarkers::sideMenu);
}

std::optional<MenuRoute> interactionEntry(const Product1Entity &item, MenuRouter::Interactions interactions)
{
    const QString hudongtype = item.hudongtype.value_or(QString());
    const Setter resourcename = text(QStringLiteral("setResourcename"), item.name);
    if (hudongtype == QLatin1String("5"))
        return MenuRoute{QStringLiteral("WeaterViewController"), {text(QStringLiteral("setResourceId"), item.ID), delegate()}};
    if (hudongtype == QLatin1String("2"))
        return MenuRoute{QStringLiteral("SurveyViewController"), {delegate()}};
    if (hudongtype == QLatin1String("3"))
        return MenuRoute{QStringLiteral("OnlineTableViewController"), {delegate()}};
    if (hudongtype == QLatin1String("4"))
        return MenuRoute{QStringLiteral("BaseWebViewViewController"), {delegate(), text(QStringLiteral("setUrlString"), item.hudongurl)}};
    if (hudongtype == QLatin1String("1"))
        return MenuRoute{QStringLiteral("InterActiveViewController"), {}};
    if (hudongtype == QLatin1String("6"))
        return MenuRoute{QStringLiteral("SubmitViewController"),
                         {text(QStringLiteral("setResourceid"), item.ID), resourcename, delegate(), marker()}};
    if (interactions == MenuRouter::Interactions::WithoutBlogAndHubs)
        return std::nullopt;
    if (hudongtype == QLatin1String("7"))
        return MenuRoute{QStringLiteral("QWLMDWeiboViewController"),
                         {{QStringLiteral("setProduct"), Setter::Kind::TheItem, {}}, resourcename, delegate(), marker()}};
    static const QList<QPair<QString, QString>> hubs = {
        {QStringLiteral("101"), QStringLiteral("QWLMViewController")},
        {QStringLiteral("102"), QStringLiteral("JBXXViewController")},
        {QStringLiteral("103"), QStringLiteral("BDRXViewController")},
        {QStringLiteral("104"), QStringLiteral("KYQDJViewController")},
    };
    for (const auto &[type, screen] : hubs) {
        if (hudongtype == type)
            return MenuRoute{screen, {resourcename, delegate(), marker()}};
    }
    return std::nullopt;
}

MenuRoute list(const Product1Entity &item, const QString &portalBase)
{
    if (item.commontype == QStringLiteral("3"))
        return MenuRoute{QStringLiteral("BaseCardListViewController"),
                         {text(QStringLiteral("setArticalUrl"), portalBase + QStringLiteral("/app/interfaces/infocontent.do")),
                          {QStringLiteral("setIsNavgation"), Setter::Kind::Yes, {}},
                          text(QStringLiteral("setResourceId"), item.ID),
                          marker(),
                          text(QStringLiteral("setTitleName"), item.name),
                          delegate(),
                          text(QStringLiteral("setPageSize"), QStringLiteral("2"))}};
    return MenuRoute{QStringLiteral("BaseTableDemoViewController"),
                     {text(QStringLiteral("setTStyle"), QStringLiteral("2")),
                      marker(),
                      text(QStringLiteral("setTitleName"), item.name),
                      text(QStringLiteral("setCommontype"), item.commontype),
                      text(QStringLiteral("setBannerid"), item.bannerid),
                      delegate(),
                      text(QStringLiteral("setResourceId"), item.ID)}};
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
            return MenuRoute{QStringLiteral("BaseMultiColumnViewController"),
                             {text(QStringLiteral("setResourceId"), item.ID), text(QStringLiteral("setResourceName"), item.name),
                              delegate(), marker()}};
        default:
            return std::nullopt;
        }
    }
    if (item.type == QStringLiteral("0"))
        return MenuRoute{QStringLiteral("BaseScrollDemoViewController"),
                         {marker(), text(QStringLiteral("setChannelid"), item.ID), text(QStringLiteral("setTitleName"), item.name),
                          delegate()}};
    return std::nullopt;
}
