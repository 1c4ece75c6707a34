#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "columns/ScreenArgs.h"
#include "columns/TitleEntity.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

class ScreenMakers;

namespace platform {
class ViewController;
}

// What a tapped list item opens: an article, a picture set, a web page, a video, a driving
// route or a street view, a column list or a channel.
using ItemRoute = std::variant<BaseAnotherArticleViewControllerArgs, kuTuViewControllerArgs, BaseWebViewViewControllerArgs,
                               MoviePlayerViewControllerArgs, BaiduMapViewControllerArgs, StreetWebViewViewControllerArgs,
                               BaseTableDemoViewControllerArgs, BaseScrollDemoViewControllerArgs>;

// Opens a tapped list item by its information type. Every screen that lists items routes
// them here with its own Copy, which says where its copy of the table differs.
class ItemRouter
{
public:
    enum class MapChoice { ByPoiType, StreetViewAlways };

    struct Copy
    {
        // The article screen's content address.
        QString articalUrl;
        // The last information type the screen handles: "9", or "4" for the favourites.
        int lastType = 9;
        // The web page's title: the article list's column name, none elsewhere.
        std::optional<QString> webPageTitle;
        MapChoice mapChoice = MapChoice::ByPoiType;
        // Whether the router makes itself the article's delegate: not for a banner or a push.
        ScreenDelegate articleDelegate = ScreenDelegate::Opener;
    };

    // A row tap; the banner's taps open articles without a delegate.
    static Copy infoList(const QString &articalUrl, const std::optional<QString> &resourceName);
    static Copy banner(const QString &articalUrl, const std::optional<QString> &resourceName);
    static Copy cardList(const QString &articalUrl);
    static Copy search();
    static Copy favourites(const QString &url);
    static Copy messageCentre();
    static Copy push();

    // Nothing for a row outside the list, whatever the copy, or for a type the copy leaves out.
    static std::optional<ItemRoute> route(const Copy &copy, const QList<TitleEntity> &list, int index);
    // Pushes the route's screen on the root navigation; none for a screen without a maker. The
    // opener's answers go to a screen whose route names the opener as its delegate. A video is
    // played instead.
    static platform::ViewController *open(const ItemRoute &route, const ScreenMakers &makers, const MenuNavigationDelegate &opener = {});
    // Presents the video over the root navigation, and takes it away when its playback finishes.
    static platform::ViewController *play(const MoviePlayerViewControllerArgs &args);
};
