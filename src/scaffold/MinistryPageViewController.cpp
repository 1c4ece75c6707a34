/*
 * Sets up the bar of a service page and passes its two buttons on to the delegate's callbacks. One
 * comparison, m_isFrom with the side-menu marker, decides the pictures, the extra button and both
 * swipe answers. The bar is built once from the values present at loading, while the swipe answers
 * and button actions read their fields at each call.
 */
#include "scaffold/MinistryPageViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/OpenerMarkers.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

MinistryPageViewController::MinistryPageViewController(QObject *parent)
    : ViewController(parent)
{
}

void MinistryPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(232, 232, 232));
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    // The explicit optional gives both branches of the last conditional a common type, which
    // nullopt and a plain QString lack.
    m_navigationBar = new TopView(std::nullopt, fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                  std::nullopt, fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    m_navigationBar->titleLabel()->setText(m_resourcename);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &MinistryPageViewController::actionBack);
    // Opened from elsewhere, the bar was given no extra picture, so there may be no button to
    // connect.
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &MinistryPageViewController::extraButton);
    view()->addSubview(m_navigationBar);
}

void MinistryPageViewController::pushPage(ViewController *page)
{
    // With no stack to take the page, it would be left without an owner. The caller gives it up in
    // both cases and should not use it afterwards.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        releaseLater(page);
}

void MinistryPageViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void MinistryPageViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool MinistryPageViewController::shouldDisplayLeftMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool MinistryPageViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
