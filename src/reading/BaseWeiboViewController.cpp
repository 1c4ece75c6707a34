/*
 * Shows the stored columns of one channel as tabs, with a micro-blog list under each. At load the
 * pager gets its data source, the top bar is laid over it, and requsetColumn then fills
 * m_scrollColumnArray. The pager's callbacks read that same array for the tab count, the tab
 * titles and the lists, so a new array has to be followed by reloadData.
 */
#include "reading/BaseWeiboViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ScrollColumnService.h"
#include "reading/WeiboInfoTableViewController.h"

#include "util/CommonUtil.h"
#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

BaseWeiboViewController::BaseWeiboViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void BaseWeiboViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_channelid = QStringLiteral("9");
    m_scrollColumnArray.clear();

    m_controller = new ViewPagerController(this);
    // The pager pulls what it shows through these three calls. They go to the methods below, which
    // work from m_scrollColumnArray as it stands at that moment.
    ViewPagerDataSource source;
    source.numberOfTabsForViewPager = [this](ViewPagerController *) { return numberOfTabsForViewPager(); };
    source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) { return viewForTabAtIndex(index); };
    source.contentViewControllerForTabAtIndex = [this](ViewPagerController *, unsigned index) {
        return contentViewControllerForTabAtIndex(index);
    };
    m_controller->setDataSource(source);
    // The pager itself lies under the top bar already: the strip starts right at its top, with
    // no tab offset that would leave an empty band of the bar's height above it.
    view()->addSubview(m_controller->view());

    view()->setBackgroundColor(Palette::pageBackground());
    // Added after the pager, so that the bar lies on top where the two overlap.
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &BaseWeiboViewController::actionBack);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("微博圈"));
    view()->addSubview(m_navigationBar);

    // Must come last: stored columns make it call reloadData on the pager at once, which needs the
    // data source in place, and it reads m_channelid.
    requsetColumn();
}

void BaseWeiboViewController::requsetColumn()
{
    const QVariantMap params{{QStringLiteral("channelid"), m_channelid}};
    ScrollColumnService service(this);
    m_scrollColumnArray = ScrollColumnService::findInfoList(params);
    // Stored columns show at once, without waiting for the server. With none stored the pager is
    // left as it is until the reply comes.
    if (!m_scrollColumnArray.isEmpty())
        m_controller->reloadData();
    // The circle stores nothing of the reply: the channel screen of channel "9" does.
    service.requestScrollColumn(
        params,
        [this, params](const QString &) {
            // The reply's text is not used; the store is read again with the same parameters,
            // captured by value because the local ones end with this method. Here the pager
            // reloads even for an empty result, so tabs of columns that are gone do not stay.
            m_scrollColumnArray = ScrollColumnService::findInfoList(params);
            m_controller->reloadData();
        },
        {});
}

void BaseWeiboViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

unsigned BaseWeiboViewController::numberOfTabsForViewPager() const
{
    return unsigned(m_scrollColumnArray.size());
}

// Makes a new label at each call. The index must be below numberOfTabsForViewPager, and a column
// without a name gets a blank tab.
Label *BaseWeiboViewController::viewForTabAtIndex(unsigned index) const
{
    auto *label = new Label;
    label->setText(m_scrollColumnArray.at(index).resourceName.value_or(QString()));
    label->setFont(Font::systemFontOfSize(16));
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    return label;
}

ViewController *BaseWeiboViewController::contentViewControllerForTabAtIndex(unsigned index)
{
    // A reference into the array, good only until the array is replaced; the list therefore gets
    // the column's values and not the column.
    const ScrollColumnEntity &column = m_scrollColumnArray.at(index);
    const QRectF frame = view()->frame();
    // The list is 104 lower than this screen's view: a view 568 high gives a list of 464. An
    // absent resource id is passed as an empty text.
    auto *list = new WeiboInfoTableViewController(
        m_makers, QRectF(frame.x(), frame.y(), frame.width(), frame.height() - 104), column.resourceId.value_or(QString()), QStringLiteral("1"),
        QStringLiteral("20"), true, 2, ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
        ServerAddresses::portalInterface(QStringLiteral("blog_c.do")), QString(), {}, navigationController());
    list->setWeiboTpye(column.weiboType.value_or(QString()));
    return list;
}
