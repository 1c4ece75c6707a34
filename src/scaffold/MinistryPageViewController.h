#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "scaffold/ScreenDelegate.h"
#include "widgets/TopView.h"

#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

// A service page of the ministry (reporting hotline, registration lookup, the letter and
// violation-report hubs) under the blue top bar. Opened from the home menu (the side-menu marker) it shows the home and user-menu buttons
// and lets the side menus open by swiping; opened from elsewhere it shows a back button. The
// left button asks a delegate that answers backToViewController, else pops the page; the extra
// button asks a delegate that answers backToRightViewController, else does nothing. The values
// are set before the view loads.
class MinistryPageViewController : public platform::ViewController, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &name) { m_resourcename = name; }
    MenuNavigationDelegate delegate() const { return m_delegate; }
    void setDelegate(const MenuNavigationDelegate &delegate) { m_delegate = delegate; }
    TopView *navigationBar() const { return m_navigationBar; }

    void actionBack();
    void extraButton();
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

    // The page a home-menu route opens, given the route's title and marker; the opener becomes
    // its delegate when the route says so.
    template<typename Page, typename Args>
    static Page *fromRoute(Page *page, const Args &args, const MenuNavigationDelegate &opener)
    {
        page->setResourcename(args.resourcename);
        page->setIsFrom(args.isFrom);
        if (args.delegate == ScreenDelegate::Opener)
            page->setDelegate({.backToViewController = opener.backToViewController,
                               .backToRightViewController = opener.backToRightViewController,
                               .scanningInfoListViewControllerIsReadWithCurrentNum = {},
                               .loginSuccessful = {}});
        return page;
    }

protected:
    explicit MinistryPageViewController(QObject *parent);

    // The grey page and its bar.
    void viewDidLoad() override;
    // Pushes the page on this page's stack, animated; without a stack the page is released.
    void pushPage(platform::ViewController *page);

private:
    QString m_isFrom;
    QString m_resourcename;
    MenuNavigationDelegate m_delegate;
    QPointer<TopView> m_navigationBar;
};
