#include "columns/BaseScrollDemoViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ChannelTabRouter.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "columns/ScrollColumnMerge.h"
#include "columns/ScrollColumnService.h"

#include "util/CommonUtil.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/View.h"

#include <cmath>

using namespace platform;

namespace {
}

BaseScrollDemoViewController::BaseScrollDemoViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void BaseScrollDemoViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_scrollColumnArray.clear();
    view()->setBackgroundColor(Palette::pageBackground());
    buildTopBar();
    buildSearchBar();
    buildPager();

    m_blackButton = new Button(QRectF(0, pagerTop, Screen::width(), Screen::height() - pagerTop), view());
    m_blackButton->setBackgroundColor(QColor(119, 119, 119));
    m_blackButton->setAlpha(0.5);
    m_blackButton->hide();
    connect(m_blackButton, &Button::touchUpInside, this, &BaseScrollDemoViewController::hiddenBlackButton);

    requsetColumn();

    m_pan = new PanGestureRecognizer(view());
    m_pan->setShouldBegin([this](GestureRecognizer *) { return gestureShouldBegin(); });
    connect(m_pan, &GestureRecognizer::triggered, this, [this] {
        if (m_pan->state() == GestureRecognizer::State::Ended)
            leftGes(m_pan->translationInView(view()));
    });
}

void BaseScrollDemoViewController::buildTopBar()
{
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    const bool lookupChannel = fromSideMenu && m_channelid == QStringLiteral("3");
    m_navigationBar = new TopView(std::nullopt,
                                  fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                  lookupChannel ? std::optional<QString>(QStringLiteral("app_kyqcx.png")) : std::nullopt,
                                  fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    if (lookupChannel)
        m_navigationBar->titleLabel()->setFrame(60, 19, 170, 40);
    m_navigationBar->titleLabel()->setText(m_titleName);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    if (Button *left = m_navigationBar->leftButton())
        connect(left, &Button::touchUpInside, this, &BaseScrollDemoViewController::actionBack);
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &BaseScrollDemoViewController::extraButton);
    if (Button *right = m_navigationBar->rightButton())
        connect(right, &Button::touchUpInside, this, &BaseScrollDemoViewController::rightButton);
    view()->addSubview(m_navigationBar);
}

void BaseScrollDemoViewController::buildSearchBar()
{
    m_localSearchBar = new SearchBar(QRectF(10, m_navigationBar->frame().bottom() + 7, Screen::width() - 20, 25), view());
    m_localSearchBar->setShowsCancelButton(false);
    m_localSearchBar->setBackgroundColor(Qt::transparent);
    m_localSearchBar->setPlaceholder(QStringLiteral("请输入关键字"));
    m_localSearchBar->setBackgroundImage(Image::named(QStringLiteral("BaseTableBarNvbackcolor")));
    m_localSearchBar->setTextDidBeginEditing([this](SearchBar *bar) {
        bar->setShowsCancelButton(true, false);
        m_blackButton->show();
    });
    m_localSearchBar->setCancelButtonClicked([this](SearchBar *) { hiddenBlackButton(); });
    m_localSearchBar->setSearchButtonClicked([this](SearchBar *) { searchButtonClicked(); });
}

void BaseScrollDemoViewController::buildPager()
{
    m_controller = new ViewPagerController(this);
    m_controller->setIsFrom(ViewPagerController::searchLayoutMarker());
    ViewPagerDataSource source;
    source.numberOfTabsForViewPager = [this](ViewPagerController *) { return unsigned(m_scrollColumnArray.size()); };
    source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) { return viewForTabAtIndex(index); };
    source.contentViewControllerForTabAtIndex = [this](ViewPagerController *, unsigned index) {
        return contentViewControllerForTabAtIndex(index);
    };
    m_controller->setDataSource(source);
    ViewPagerDelegate delegate;
    delegate.labelDidChangeTabToIndex = [this](Label *label, unsigned index) {
        if (index < unsigned(m_scrollColumnArray.size()))
            m_resourceId = m_scrollColumnArray.at(index).resourceId;
        label->setTextColor(Palette::brandBlue());
    };
    m_controller->setDelegate(delegate);
    m_controller->view()->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_controller->view());
}

void BaseScrollDemoViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_localSearchBar)
        m_localSearchBar->setText(QString());
}

void BaseScrollDemoViewController::requsetColumn()
{
    const QVariantMap params{{QStringLiteral("channelid"), m_channelid}};
    m_scrollColumnArray = ScrollColumnService::findInfoList(params);
    if (!m_scrollColumnArray.isEmpty())
        m_controller->reloadData();
    ScrollColumnService(this).requestScrollColumn(
        params,
        [this, params](const QString &replyText) {
            // A merge that could not be written leaves the cached columns showing.
            if (insertInfoTable(replyText) == CacheMerge::Outcome::WriteFailed)
                return;
            m_scrollColumnArray = ScrollColumnService::findInfoList(params);
            m_controller->reloadData();
        },
        {});
}

CacheMerge::Outcome BaseScrollDemoViewController::insertInfoTable(const QString &replyText)
{
    return ScrollColumnMerge().insertInfoTable(replyText, m_channelid);
}

Label *BaseScrollDemoViewController::viewForTabAtIndex(unsigned index) const
{
    auto *label = new Label;
    label->setText(m_scrollColumnArray.at(index).resourceName.value_or(QString()));
    label->setFont(Font::systemFontOfSize(16));
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    return label;
}

QRectF BaseScrollDemoViewController::contentFrame()
{
    QRectF frame = view()->bounds();
    frame.setHeight(frame.height() - contentInset);
    return frame;
}

ViewController *BaseScrollDemoViewController::contentViewControllerForTabAtIndex(unsigned index)
{
    // A tab without content, or whose screen has no maker yet, shows an empty page.
    const std::optional<ChannelTabRoute> route =
        ChannelTabRouter::route(m_scrollColumnArray.at(index), contentFrame(), navigationController());
    return route ? m_makers.make(*route, {}) : nullptr;
}

void BaseScrollDemoViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void BaseScrollDemoViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

void BaseScrollDemoViewController::rightButton()
{
    // The registration lookup of channel "3", with a back button of its own.
    platform::ViewController *lookup = m_makers.make(KYQDJViewControllerArgs{.resourcename = m_titleName}, {});
    if (lookup && navigationController())
        navigationController()->pushViewController(lookup, true);
    else
        platform::ViewController::releaseLater(lookup);
}

void BaseScrollDemoViewController::leftGes(const QPointF &translation)
{
    const double dx = translation.x();
    const double dy = translation.y();
    if (dx == 0)
        return;
    // A purely horizontal drag (dy 0) counts as steep enough.
    const bool horizontal = dy == 0 || std::abs(dx) / std::abs(dy) > 5;
    if (!horizontal)
        return;
    if (dx < 0) {
        if (m_delegate.backToRightViewController)
            m_delegate.backToRightViewController();
        return;
    }
    actionBack();
}

bool BaseScrollDemoViewController::gestureShouldBegin()
{
    // Over the pages the drag turns them; only past the first or the last page is it a side swipe.
    ScrollView *pages = m_controller->pageViewController()->scrollView();
    const QPointF moved = m_pan->translationInView(pages);
    const QPointF start = m_pan->locationInView(pages) - moved;
    if (!pages->rect().contains(start.toPoint()))
        return true;
    const unsigned active = m_controller->activeTabIndex();
    return (moved.x() > 0 && active == 0) || (moved.x() < 0 && active + 1 >= m_controller->tabCount());
}

void BaseScrollDemoViewController::hiddenBlackButton()
{
    m_localSearchBar->setShowsCancelButton(false, true);
    m_localSearchBar->resignFirstResponder();
    m_blackButton->hide();
}

void BaseScrollDemoViewController::searchButtonClicked()
{
    hiddenBlackButton();
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    ViewController *results = m_makers.make(
        QWLMDSearchViewControllerArgs{.keyword = m_localSearchBar->text(), .type = QStringLiteral("0"), .resourceid = m_resourceId.value_or(QString())}, {});
    if (results)
        navigation->pushViewController(results, true);
}

bool BaseScrollDemoViewController::shouldDisplayLeftMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool BaseScrollDemoViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
