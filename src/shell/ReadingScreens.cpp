/*
 * Registers one maker per argument type, each a lambda that turns plain arguments into a reading
 * screen. When a screen is asked for, its maker gets the arguments, the opener's callbacks and the
 * registry, builds the screen, fills in its properties and returns it as a bare pointer without
 * keeping a copy. Screens that take the registry in their constructor get the one passed to the
 * maker at that moment. The opener's callbacks are wired only in makers that check for
 * ScreenDelegate::Opener, and only when the arguments ask for it.
 */
#include "shell/ReadingScreens.h"

#include "columns/ScreenMakers.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageViewController.h"
#include "reading/BaseWeiboViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/CollectionViewController.h"
#include "reading/QWLMDSearchViewController.h"
#include "reading/QWLMDWeiboViewController.h"
#include "reading/SearchViewController.h"
#include "reading/WeiboInfoTableViewController.h"
#include "reading/kuTuViewController.h"
#include "shell/ShellScreenArgs.h"
#include "util/ServerAddresses.h"

void ReadingScreens::handTo(ScreenMakers &makers)
{
    // The lambdas here capture nothing, so they stay valid after handTo returns; whatever a maker
    // needs has to come through its three parameters.
    makers.hand<BaseAnotherArticleViewControllerArgs>(
        [](const BaseAnotherArticleViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            // The delegate starts with its callback empty and gets the opener's read notification
            // only on request. It is filled before the constructor call because it is passed in
            // there, not set afterwards.
            BaseAnotherArticleViewControllerDelegate delegate;
            if (args.delegate == ScreenDelegate::Opener)
                delegate.scanningInfoListViewControllerIsReadWithCurrentNum = opener.scanningInfoListViewControllerIsReadWithCurrentNum;
            return new BaseAnotherArticleViewController(args.dataObject, args.url, delegate, args.indexOfPage);
        });
    makers.hand<BaseWebViewViewControllerArgs>(
        [](const BaseWebViewViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *page = new BaseWebViewViewController;
            page->setUrlString(args.urlString);
            page->setTitleName(args.titleName);
            page->setIsFrom(args.isFrom);
            // Without the Opener flag no delegate is set, and the page keeps whatever it was
            // constructed with. Only the opener's backToViewController is passed on.
            if (args.delegate == ScreenDelegate::Opener)
                page->setDelegate({opener.backToViewController});
            return page;
        });
    makers.hand<kuTuViewControllerArgs>(
        [](const kuTuViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            auto *pictures = new kuTuViewController;
            pictures->setTitleEntity(args.titleEntity);
            return pictures;
        });
    // The inner makers parameter hides the one of handTo. Using the outer one would need a capture
    // by reference, which could outlive the registry it refers to.
    makers.hand<SearchViewControllerArgs>(
        [](const SearchViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            auto *search = new SearchViewController(makers);
            search->setResourceid(args.resourceid);
            search->setType(args.type);
            return search;
        });
    makers.hand<QWLMDSearchViewControllerArgs>(
        [](const QWLMDSearchViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            auto *results = new QWLMDSearchViewController(makers);
            results->setKeyword(args.keyword);
            results->setType(args.type);
            results->setResourceid(args.resourceid);
            return results;
        });
    makers.hand<CollectionViewControllerArgs>(
        [](const CollectionViewControllerArgs &, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            return new CollectionViewController(makers);
        });
    makers.hand<QWLMDWeiboViewControllerArgs>(
        [](const QWLMDWeiboViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &makers) -> platform::ViewController * {
            auto *column = new QWLMDWeiboViewController(makers);
            // Copies the product field by field into the screen's own type; only ID and type cross
            // over, so a further field has to be added here by hand.
            column->setProduct({.ID = args.product.ID, .type = args.product.type});
            column->setResourcename(args.resourcename);
            // The braces fill the delegate by position, the plain way back first and the way back
            // to the right second. Both are callbacks, so a swap would compile without complaint.
            if (args.delegate == ScreenDelegate::Opener)
                column->setDelegate({opener.backToViewController, opener.backToRightViewController});
            column->setIsFrom(args.isFrom);
            return column;
        });
    makers.hand<WeiboInfoTableViewControllerArgs>(
        [](const WeiboInfoTableViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            // The nested initialiser carries the constructor's arguments, which go in by position.
            // A missing tableListUrl becomes an empty string, since the optional is unwrapped here
            // and the list never sees that it was absent.
            const InfoTableInitialiser &init = args.initialiser;
            auto *list = new WeiboInfoTableViewController(makers, init.frame, init.resourceId, init.orderType, init.pageSize, init.haveArtical,
                                                          init.articalStyle, init.articalUrl, init.tableListUrl.value_or(QString()),
                                                          init.tableStyle, {}, init.navigation);
            // Not part of the initialiser, so it is set once the list exists and before anyone
            // else gets hold of it.
            list->setWeiboTpye(args.weiboTpye);
            return list;
        });
    makers.hand<BaseWeiboViewControllerArgs>(
        [](const BaseWeiboViewControllerArgs &, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            return new BaseWeiboViewController(makers);
        });
    // The reader's address is a path on the lookup server; its one opener answers none of its calls.
    makers.hand<BaseInfoPageViewControllerArgs>(
        [](const BaseInfoPageViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            return new BaseInfoPageViewController(args.frame, args.indexOfPage, args.dataList, args.pageSize, args.articalStyle,
                                                  ServerAddresses::lookup() + args.url, {});
        });
}
