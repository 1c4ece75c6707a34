#include "columns/ScreenMakers.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/TiledPageViewController.h"
#include "columns/TopicBase.h"

namespace {

// The opener's requests when the route makes it the screen's delegate; otherwise a delegate
// that answers nothing.
template<typename Delegate>
Delegate openerAsDelegate(ScreenDelegate delegate, const MenuNavigationDelegate &opener)
{
    if (delegate != ScreenDelegate::Opener)
        return {};
    return {opener.backToViewController, opener.backToRightViewController};
}

} // namespace

platform::ViewController *ScreenMakers::make(const BaseScrollDemoViewControllerArgs &args,
                                            const MenuNavigationDelegate &delegate) const
{
    auto *screen = new BaseScrollDemoViewController(*this);
    screen->setIsFrom(args.isFrom);
    screen->setChannelid(args.channelid);
    screen->setTitleName(args.titleName);
    screen->setDelegate(openerAsDelegate<BaseScrollDemoViewControllerDelegate>(args.delegate, delegate));
    return screen;
}

platform::ViewController *ScreenMakers::make(const BaseTableDemoViewControllerArgs &args,
                                            const MenuNavigationDelegate &delegate) const
{
    auto *screen = new BaseTableDemoViewController(*this);
    screen->setTStyle(args.tStyle);
    screen->setIsFrom(args.isFrom);
    screen->setTitleName(args.titleName);
    screen->setCommontype(args.commontype);
    screen->setBannerid(args.bannerid);
    screen->setDelegate(openerAsDelegate<BaseTableDemoViewControllerDelegate>(args.delegate, delegate));
    screen->setResourceId(args.resourceId);
    return screen;
}

platform::ViewController *ScreenMakers::make(const BaseMultiColumnViewControllerArgs &args,
                                            const MenuNavigationDelegate &delegate) const
{
    auto *screen = new BaseMultiColumnViewController(*this);
    screen->setIsNavgation(args.isNavgation);
    screen->setResourceId(args.resourceId);
    screen->setResourceName(args.resourceName);
    screen->setDelegate(openerAsDelegate<BaseMultiColumnViewControllerDelegate>(args.delegate, delegate));
    screen->setIsFrom(args.isFrom);
    return screen;
}

platform::ViewController *ScreenMakers::make(const BaseCardListViewControllerArgs &args,
                                            const MenuNavigationDelegate &delegate) const
{
    auto *screen = new BaseCardListViewController(*this);
    screen->setArticalUrl(args.articalUrl);
    screen->setIsNavgation(args.isNavgation);
    screen->setViewFrame(args.viewFrame);
    screen->setResourceId(args.resourceId);
    screen->setIsFrom(args.isFrom);
    screen->setTitleName(args.titleName);
    screen->setDelegate(openerAsDelegate<BaseCardListViewControllerDelegate>(args.delegate, delegate));
    screen->setPageSize(args.pageSize);
    return screen;
}

platform::ViewController *ScreenMakers::make(const BaseInfoTableViewControllerArgs &args,
                                            const MenuNavigationDelegate &) const
{
    const InfoTableInitialiser &init = args.initialiser;
    auto *screen = new BaseInfoTableViewController(*this, init.frame, init.resourceId, init.orderType, init.pageSize, init.haveArtical,
                                                   init.articalStyle, init.articalUrl, init.tableListUrl, init.tableStyle,
                                                   BaseInfoTableViewControllerDelegate(), init.navigation);
    screen->setCommontype(args.commontype);
    screen->setBannerid(args.bannerid);
    screen->setResourceName(args.resourceName);
    return screen;
}

platform::ViewController *ScreenMakers::make(const TiledPageViewControllerArgs &args,
                                            const MenuNavigationDelegate &) const
{
    auto *screen = new TiledPageViewController(*this);
    screen->setParentsID(args.parentsID);
    return screen;
}

platform::ViewController *ScreenMakers::make(const TopicBaseArgs &args,
                                            const MenuNavigationDelegate &) const
{
    return new TopicBase(args.url, args.resid, TopicBaseDelegate(), args.pagesize);
}
