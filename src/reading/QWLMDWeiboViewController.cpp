/*
 * Shows a column's micro-blog list under a top bar and passes the bar's buttons on to the
 * delegate. Item, title and opener are read while the view loads, so they must be set before that.
 * The opener marker decides the bar's images and, asked again later, whether the side menus may be
 * swiped in. The makers are held by reference and must outlive the screen.
 */
#include "reading/QWLMDWeiboViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/OpenerMarkers.h"
#include "reading/WeiboInfoTableViewController.h"

#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

QWLMDWeiboViewController::QWLMDWeiboViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void QWLMDWeiboViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(232, 232, 232));
    // One test picks both images, so a side-menu opening gets the left and extra menu images
    // together; any other opener gets the back image and no extra one.
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    m_navigationBar = new TopView(std::nullopt, fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                  std::nullopt, fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->titleLabel()->setText(m_resourcename);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &QWLMDWeiboViewController::actionBack);
    // The extra button may be null, so it is connected only when the bar has one.
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &QWLMDWeiboViewController::extraButton);
    view()->addSubview(m_navigationBar);
    addWeibo();
}

void QWLMDWeiboViewController::addWeibo()
{
    const QRectF frame = view()->frame();
    // The list starts where the top bar ends and is shorter by the same height, so its lower edge
    // meets that of the view. An item without an id gives an empty text. The navigation controller
    // is the one the screen has at this moment.
    m_weiboList = new WeiboInfoTableViewController(
        m_makers, QRectF(frame.x(), frame.y() + TopView::height, frame.width(), frame.height() - TopView::height),
        m_product.ID.value_or(QString()), QStringLiteral("1"), QStringLiteral("20"), true, 2,
        ServerAddresses::portalInterface(QStringLiteral("infocontent.do")), ServerAddresses::portalInterface(QStringLiteral("blog_c.do")),
        QString(), {}, navigationController(), this);
    // The type is set before the list's view is put on the screen.
    m_weiboList->setWeiboTpye(m_product.type.value_or(QString()));
    view()->addSubview(m_weiboList->view());
}

void QWLMDWeiboViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void QWLMDWeiboViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool QWLMDWeiboViewController::shouldDisplayLeftMenu()
{
    // Compares the current marker, not the one seen at load: changing isFrom later alters the
    // swipes but not the buttons already built.
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool QWLMDWeiboViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
