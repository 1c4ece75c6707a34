#include "columns/BaseTableDemoViewController.h"

#include "scaffold/BackRule.h"
#include "columns/BaseInfoTableViewController.h"
#include "scaffold/OpenerMarkers.h"

#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

BaseTableDemoViewController::BaseTableDemoViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void BaseTableDemoViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    const QRectF listFrame(bounds.x(), bounds.y() + TopView::height, bounds.width(), bounds.height() - TopView::height);
    m_infoTable = new BaseInfoTableViewController(m_makers, listFrame, m_resourceId, QStringLiteral("1"), QStringLiteral("20"),
                                                  m_haveArtical, 2, ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                  ServerAddresses::portalInterface(QStringLiteral("infolist.do")), m_tStyle,
                                                  BaseInfoTableViewControllerDelegate(), navigationController(), this);
    m_infoTable->setCommontype(m_commontype);
    m_infoTable->setBannerid(m_bannerid);
    view()->addSubview(m_infoTable->view());

    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    m_navigationBar = new TopView(std::nullopt,
                                  fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                  std::nullopt,
                                  fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    m_navigationBar->titleLabel()->setText(m_titleName);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    if (Button *left = m_navigationBar->leftButton())
        connect(left, &Button::touchUpInside, this, &BaseTableDemoViewController::actionBack);
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &BaseTableDemoViewController::extraButton);
    view()->addSubview(m_navigationBar);
}

void BaseTableDemoViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void BaseTableDemoViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool BaseTableDemoViewController::shouldDisplayLeftMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool BaseTableDemoViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
