#include "shell/MenuScreens.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/OpenerMarkers.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include <QHash>

namespace {

template<typename Screen>
using Apply = std::function<void(Screen *screen, const MenuRoute::Setter &setter)>;

// Runs the route's setters on the screen; a setter the screen lacks is a fault in the table.
template<typename Screen>
Screen *build(const MenuRoute &route, const QHash<QString, Apply<Screen>> &setters)
{
    auto *screen = new Screen;
    for (const MenuRoute::Setter &setter : route.setters) {
        const auto apply = setters.constFind(setter.name);
        Q_ASSERT(apply != setters.constEnd());
        if (apply != setters.constEnd())
            (*apply)(screen, setter);
    }
    return screen;
}

BaseScrollDemoViewController *channel(const MenuRoute &route, const MenuNavigationDelegate &delegate)
{
    using S = BaseScrollDemoViewController;
    return build<S>(route, {
        {QStringLiteral("setIsFrom"), [](S *s, const MenuRoute::Setter &v) { s->setIsFrom(v.text); }},
        {QStringLiteral("setChannelid"), [](S *s, const MenuRoute::Setter &v) { s->setChannelid(v.text); }},
        {QStringLiteral("setTitleName"), [](S *s, const MenuRoute::Setter &v) { s->setTitleName(v.text); }},
        {QStringLiteral("setDelegate"), [delegate](S *s, const MenuRoute::Setter &) {
             s->setDelegate({delegate.backToViewController, delegate.backToRightViewController});
         }},
    });
}

BaseTableDemoViewController *columnList(const MenuRoute &route, const MenuNavigationDelegate &delegate)
{
    using S = BaseTableDemoViewController;
    return build<S>(route, {
        {QStringLiteral("setTStyle"), [](S *s, const MenuRoute::Setter &v) { s->setTStyle(v.text); }},
        {QStringLiteral("setIsFrom"), [](S *s, const MenuRoute::Setter &v) { s->setIsFrom(v.text); }},
        {QStringLiteral("setTitleName"), [](S *s, const MenuRoute::Setter &v) { s->setTitleName(v.text); }},
        {QStringLiteral("setCommontype"), [](S *s, const MenuRoute::Setter &v) { s->setCommontype(v.text); }},
        {QStringLiteral("setBannerid"), [](S *s, const MenuRoute::Setter &v) { s->setBannerid(v.text); }},
        {QStringLiteral("setResourceId"), [](S *s, const MenuRoute::Setter &v) { s->setResourceId(v.text); }},
        {QStringLiteral("setDelegate"), [delegate](S *s, const MenuRoute::Setter &) {
             s->setDelegate({delegate.backToViewController, delegate.backToRightViewController});
         }},
    });
}

BaseMultiColumnViewController *columnGroup(const MenuRoute &route, const MenuNavigationDelegate &delegate)
{
    using S = BaseMultiColumnViewController;
    return build<S>(route, {
        {QStringLiteral("setResourceId"), [](S *s, const MenuRoute::Setter &v) { s->setResourceId(v.text); }},
        {QStringLiteral("setResourceName"), [](S *s, const MenuRoute::Setter &v) { s->setResourceName(v.text); }},
        {QStringLiteral("setIsFrom"), [](S *s, const MenuRoute::Setter &v) { s->setIsFrom(v.text); }},
        {QStringLiteral("setDelegate"), [delegate](S *s, const MenuRoute::Setter &) {
             s->setDelegate({delegate.backToViewController, delegate.backToRightViewController});
         }},
    });
}

BaseCardListViewController *cardList(const MenuRoute &route, const MenuNavigationDelegate &delegate)
{
    using S = BaseCardListViewController;
    return build<S>(route, {
        {QStringLiteral("setArticalUrl"), [](S *s, const MenuRoute::Setter &v) { s->setArticalUrl(v.text); }},
        {QStringLiteral("setIsNavgation"), [](S *s, const MenuRoute::Setter &v) {
             s->setIsNavgation(v.kind == MenuRoute::Setter::Kind::Yes);
         }},
        {QStringLiteral("setResourceId"), [](S *s, const MenuRoute::Setter &v) { s->setResourceId(v.text); }},
        {QStringLiteral("setIsFrom"), [](S *s, const MenuRoute::Setter &v) { s->setIsFrom(v.text); }},
        {QStringLiteral("setTitleName"), [](S *s, const MenuRoute::Setter &v) { s->setTitleName(v.text); }},
        {QStringLiteral("setDelegate"), [delegate](S *s, const MenuRoute::Setter &) {
             s->setDelegate({delegate.backToViewController, delegate.backToRightViewController});
         }},
        {QStringLiteral("setPageSize"), [](S *s, const MenuRoute::Setter &v) { s->setPageSize(v.text); }},
    });
}

} // namespace

platform::ViewController *MenuScreens::make(const MenuRoute &route, const MenuNavigationDelegate &delegate)
{
    if (route.screen == QLatin1String("BaseScrollDemoViewController"))
        return channel(route, delegate);
    if (route.screen == QLatin1String("BaseTableDemoViewController"))
        return columnList(route, delegate);
    if (route.screen == QLatin1String("BaseMultiColumnViewController"))
        return columnGroup(route, delegate);
    if (route.screen == QLatin1String("BaseCardListViewController"))
        return cardList(route, delegate);
    return nullptr;
}

platform::ViewController *MenuScreens::firstChannel(const std::optional<Product1Entity> &item,
                                                    const MenuNavigationDelegate &delegate)
{
    auto *screen = new BaseScrollDemoViewController;
    screen->setIsFrom(OpenerMarkers::sideMenu);
    screen->setDelegate({delegate.backToViewController, delegate.backToRightViewController});
    screen->setChannelid(item ? item->ID.value_or(QString()) : QString());
    screen->setTitleName(item ? item->name.value_or(QString()) : QString());
    return screen;
}
