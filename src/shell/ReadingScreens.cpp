#include "shell/ReadingScreens.h"

#include "columns/ScreenMakers.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/kuTuViewController.h"
#include "shell/ShellScreenArgs.h"
#include "util/ServerAddresses.h"

void ReadingScreens::handToRouters()
{
    ScreenMakers::hand<BaseAnotherArticleViewControllerArgs>(
        [](const BaseAnotherArticleViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            BaseAnotherArticleViewControllerDelegate delegate;
            if (args.delegate == ScreenDelegate::Opener)
                delegate.scanningInfoListViewControllerIsReadWithCurrentNum = opener.scanningInfoListViewControllerIsReadWithCurrentNum;
            return new BaseAnotherArticleViewController(args.dataObject, args.url, delegate, args.indexOfPage);
        });
    ScreenMakers::hand<BaseWebViewViewControllerArgs>(
        [](const BaseWebViewViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            auto *page = new BaseWebViewViewController;
            page->setUrlString(args.urlString);
            page->setTitleName(args.titleName);
            page->setIsFrom(args.isFrom);
            if (args.delegate == ScreenDelegate::Opener)
                page->setDelegate({opener.backToViewController});
            return page;
        });
    ScreenMakers::hand<kuTuViewControllerArgs>(
        [](const kuTuViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            auto *pictures = new kuTuViewController;
            pictures->setTitleEntity(args.titleEntity);
            return pictures;
        });
    // The reader's address is a path on the lookup server; its one opener answers none of its calls.
    ScreenMakers::hand<BaseInfoPageViewControllerArgs>(
        [](const BaseInfoPageViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new BaseInfoPageViewController(args.frame, args.indexOfPage, args.dataList, args.pageSize, args.articalStyle,
                                                  ServerAddresses::lookup() + args.url, {});
        });
}
