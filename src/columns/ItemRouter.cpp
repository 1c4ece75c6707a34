#include "columns/ItemRouter.h"

#include "scaffold/RootNavigation.h"
#include "columns/ScreenMakers.h"

#include "util/ServerAddresses.h"

#include "platform/core/NotificationCenter.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/View.h"

namespace {

QString contentUrl()
{
    return ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
}

} // namespace

ItemRouter::Copy ItemRouter::infoList(const QString &articalUrl, const std::optional<QString> &resourceName)
{
    return {articalUrl, 9, resourceName, MapChoice::ByPoiType, ScreenDelegate::Opener};
}

ItemRouter::Copy ItemRouter::banner(const QString &articalUrl, const std::optional<QString> &resourceName)
{
    return {articalUrl, 9, resourceName, MapChoice::ByPoiType, ScreenDelegate::None};
}

ItemRouter::Copy ItemRouter::cardList(const QString &articalUrl)
{
    return {articalUrl, 9, std::nullopt, MapChoice::StreetViewAlways, ScreenDelegate::Opener};
}

ItemRouter::Copy ItemRouter::search()
{
    return {contentUrl(), 9, std::nullopt, MapChoice::StreetViewAlways, ScreenDelegate::Opener};
}

ItemRouter::Copy ItemRouter::favourites(const QString &url)
{
    return {url, 4, std::nullopt, MapChoice::ByPoiType, ScreenDelegate::Opener};
}

ItemRouter::Copy ItemRouter::messageCentre()
{
    return {contentUrl(), 9, std::nullopt, MapChoice::ByPoiType, ScreenDelegate::Opener};
}

ItemRouter::Copy ItemRouter::push()
{
    return {contentUrl(), 9, std::nullopt, MapChoice::ByPoiType, ScreenDelegate::None};
}

std::optional<ItemRoute> ItemRouter::route(const Copy &copy, const QList<TitleEntity> &list, int index)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    const TitleEntity &item = list.at(index);
    const QString type = item.infoType.value_or(QString());
    const auto handles = [&](int code) { return code <= copy.lastType && type == QString::number(code); };

    if (handles(1) || handles(2) || handles(3)) {
        // The favourites open no article while their own address is unset.
        if (copy.articalUrl.isEmpty())
            return std::nullopt;
        return BaseAnotherArticleViewControllerArgs{
            .dataObject = item, .url = copy.articalUrl, .delegate = copy.articleDelegate, .indexOfPage = index};
    }
    if (handles(4))
        return kuTuViewControllerArgs{.titleEntity = item};
    if (handles(5))
        return BaseWebViewViewControllerArgs{.urlString = item.strInfoTitleUrl.value_or(QString()), .titleName = copy.webPageTitle};
    if (handles(6))
        return MoviePlayerViewControllerArgs{.url = item.strInfoTitleUrl.value_or(QString())};
    if (handles(7)) {
        const QString poiType = item.strPoiType.value_or(QString());
        const QString location = item.strPoiLocation.value_or(QString());
        if (copy.mapChoice == MapChoice::ByPoiType && (poiType == QStringLiteral("1") || poiType == QStringLiteral("2")))
            return BaiduMapViewControllerArgs{.targetCityName = item.strPoiName.value_or(QString()), .strPoiLocation = location};
        return StreetWebViewViewControllerArgs{.strPoiLocation = location};
    }
    if (handles(8))
        return BaseTableDemoViewControllerArgs{.titleName = item.ztname.value_or(QString()), .resourceId = item.ztid.value_or(QString())};
    // The routing list is the channel's delegate and answers none of its back requests: the
    // channel's back button pops it.
    if (handles(9))
        return BaseScrollDemoViewControllerArgs{.channelid = item.ztid.value_or(QString()), .titleName = item.ztname.value_or(QString())};
    return std::nullopt;
}

platform::ViewController *ItemRouter::open(const ItemRoute &route, const ScreenMakers &makers, const MenuNavigationDelegate &opener)
{
    if (const auto *video = std::get_if<MoviePlayerViewControllerArgs>(&route))
        return play(*video);
    return RootNavigation::push(makers.make(route, opener));
}

// The root navigation watches the video and takes it away when playback finishes, whether at the
// end of the clip, on a failure or on done.
platform::ViewController *ItemRouter::play(const MoviePlayerViewControllerArgs &args)
{
    using platform::MoviePlayerViewController;
    auto *player = new MoviePlayerViewController(QUrl(args.url));
    player->setControlStyle(MoviePlayerViewController::ControlStyle::Fullscreen);
    player->view()->setBackgroundColor(Qt::transparent);
    if (!RootNavigation::present(player))
        return nullptr;
    platform::ViewController *root = player->presentingViewController();
    const QString finished = MoviePlayerViewController::playbackDidFinishNotification();
    platform::NotificationCenter::defaultCenter().addObserver(root, finished, player, [root, finished](const platform::Notification &notification) {
        platform::NotificationCenter::defaultCenter().removeObserver(root, finished, notification.sender());
        if (auto *ended = qobject_cast<MoviePlayerViewController *>(notification.sender()))
            ended->dismissViewController(true);
    });
    return player;
}

