#include "columns/ItemRouter.h"

#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/RootNavigation.h"

#include "util/ServerAddresses.h"


using namespace platform;

namespace {

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString contentUrl()
{
    return ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
}

} // namespace

ItemRouter::Copy ItemRouter::infoList(const QString &articalUrl, const QString &resourceName)
{
    return {articalUrl, 9, resourceName, MapChoice::ByPoiType};
}

ItemRouter::Copy ItemRouter::cardList(const QString &articalUrl)
{
    return {articalUrl, 9, QString(), MapChoice::StreetViewAlways};
}

ItemRouter::Copy ItemRouter::search()
{
    return {contentUrl(), 9, QString(), MapChoice::StreetViewAlways};
}

ItemRouter::Copy ItemRouter::favourites(const QString &url)
{
    return {url, 4, QString(), MapChoice::ByPoiType};
}

ItemRouter::Copy ItemRouter::messageCentre()
{
    return {contentUrl(), 9, QString(), MapChoice::ByPoiType};
}

ItemRouter::Copy ItemRouter::push()
{
    return {contentUrl(), 9, QString(), MapChoice::ByPoiType};
}

ItemRouter::Route ItemRouter::route(const Copy &copy, const QList<TitleEntity> &list, int index)
{
    if (index < 0 || index >= list.size())
        return {};
    const TitleEntity &item = list.at(index);
    const QString type = text(item.infoType);
    const auto handles = [&](int code) { return code <= copy.lastType && type == QString::number(code); };

    if (handles(1) || handles(2) || handles(3)) {
        // The favourites open no article while their own address is unset.
        if (copy.articalUrl.isEmpty())
            return {};
        return {Target::Article, {{QStringLiteral("url"), copy.articalUrl}, {QStringLiteral("indexOfPage"), index}}};
    }
    if (handles(4))
        return {Target::PictureSet, {}};
    if (handles(5)) {
        return {Target::WebPage,
                {{QStringLiteral("urlString"), text(item.strInfoTitleUrl)}, {QStringLiteral("titleName"), copy.webPageTitle}}};
    }
    if (handles(6))
        return {Target::Video, {{QStringLiteral("url"), text(item.strInfoTitleUrl)}}};
    if (handles(7)) {
        const QString poiType = text(item.strPoiType);
        if (copy.mapChoice == MapChoice::ByPoiType && (poiType == QStringLiteral("1") || poiType == QStringLiteral("2"))) {
            return {Target::DrivingRoute,
                    {{QStringLiteral("targetCityName"), text(item.strPoiName)},
                     {QStringLiteral("strPoiLocation"), text(item.strPoiLocation)}}};
        }
        return {Target::StreetView, {{QStringLiteral("strPoiLocation"), text(item.strPoiLocation)}}};
    }
    if (handles(8))
        return {Target::ColumnList, {{QStringLiteral("resourceId"), text(item.ztid)}, {QStringLiteral("titleName"), text(item.ztname)}}};
    if (handles(9))
        return {Target::Channel, {{QStringLiteral("channelid"), text(item.ztid)}, {QStringLiteral("titleName"), text(item.ztname)}}};
    return {};
}

ViewController *ItemRouter::open(const Route &route)
{
    ViewController *screen = nullptr;
    const QVariantMap &values = route.values;
    switch (route.target) {
    case Target::ColumnList: {
        auto *list = new BaseTableDemoViewController;
        list->setResourceId(values.value(QStringLiteral("resourceId")).toString());
        list->setTitleName(values.value(QStringLiteral("titleName")).toString());
        screen = list;
        break;
    }
    case Target::Channel: {
        // The routing list answers none of the channel's back requests: its back button pops.
        auto *channel = new BaseScrollDemoViewController;
        channel->setDelegate(BaseScrollDemoViewControllerDelegate());
        channel->setChannelid(values.value(QStringLiteral("channelid")).toString());
        channel->setTitleName(values.value(QStringLiteral("titleName")).toString());
        screen = channel;
        break;
    }
    default:
        // Article, picture set, web page, video and map screens are not in the application yet.
        return nullptr;
    }
    return RootNavigation::push(screen);
}
