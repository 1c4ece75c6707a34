#include "personal/MySubscribelistViewController.h"

#include "personal/LoginDao.h"
#include "personal/MySubListDao.h"
#include "personal/SubListDao.h"
#include "personal/SubscribeService.h"
#include "personal/SubscribeViewController.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

namespace {

std::optional<SubListEntity> synchronised(const std::optional<QString> &resourceId)
{
    return SubListDao().findOfMySubList(resourceId);
}

std::optional<SubListEntity> pinned(const std::optional<QString> &resourceId)
{
    return SubListDao().findSubListDao(resourceId);
}

} // namespace

MySubscribelistViewController::MySubscribelistViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
    , m_mySublistData(std::make_shared<QList<SubListEntity>>())
{
}

MySubscribelistViewController::~MySubscribelistViewController() = default;

void MySubscribelistViewController::viewDidLoad()
{
    const double w = Screen::width();
    view()->setBackgroundColor(Palette::pageBackground());
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("addSubscribe.png"));
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("我的订阅"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &MySubscribelistViewController::leftButtonAction);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &MySubscribelistViewController::extraButtonAction);
    view()->addSubview(m_navigationBar);

    m_mySublistTable = new MySubscriptionTableController(m_makers, this);
    m_mySublistTable->setParentViewController(this);
    m_mySublistTable->setDelegate({[this] { placedAtTheTop(); }});
    m_mySublistTable->view()->setFrame(0, TopView::height, w, Screen::height() - TopView::height);
    m_mySublistTable->view()->setBackgroundColor(Palette::pageBackground());
    m_mySublistTable->tableView()->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_mySublistTable->view());

    TableView *table = m_mySublistTable->tableView();
    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setFrame(0, 100, 50, 50);
    m_refreshControl->setTintColor(Qt::white);
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &MySubscribelistViewController::pullToRefresh);
    table->addSubview(m_refreshControl);

    auto *footer = new View(QRectF(0, 0, w, 60));
    footer->setBackgroundColor(Palette::pageBackground());
    m_moreButton = new Button(QRectF(15, 10, 290, 40), footer);
    m_moreButton->layer()->setBorderWidth(0.5);
    m_moreButton->layer()->setBorderColor(QColor(151, 151, 151));
    m_moreButton->layer()->setCornerRadius(5);
    m_moreButton->setTitle(QStringLiteral("订阅更多"));
    m_moreButton->setTitleFont(Font::systemFontOfSize(16));
    m_moreButton->setTitleColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    connect(m_moreButton, &Button::touchUpInside, this, &MySubscribelistViewController::extraButtonAction);
    table->setTableFooterView(footer);

    // The cached list first.
    for (const MySubListEntity &subscription : MySubListDao().findTitles()) {
        std::optional<SubListEntity> column = synchronised(subscription.resourceid);
        if (!column)
            continue;
        column->topid = subscription.topid;
        m_mySublistData->append(*column);
    }
    if (!m_mySublistData->isEmpty()) {
        m_mySublistTable->setDataArray(m_mySublistData);
        table->reloadData();
    }

    m_subscribeService = new SubscribeService(this);
    m_subscribeService->setDelegate({[this] { networkQueueIsDone(); }});
    m_subscribeService->requesSubscribeData(SubscribeService::subscribeAddresses());
}

void MySubscribelistViewController::redraw(Lookup lookup)
{
    const QList<MySubListEntity> subscriptions = MySubListDao().findTitles();
    if (subscriptions.isEmpty())
        return;
    m_mySublistData->clear();
    for (const MySubListEntity &subscription : subscriptions) {
        std::optional<SubListEntity> column = lookup(subscription.resourceid);
        if (!column)
            continue;
        column->topid = subscription.topid;
        m_mySublistData->append(*column);
    }
    m_mySublistTable->setDataArray(m_mySublistData);
    m_mySublistTable->tableView()->reloadData();
}

void MySubscribelistViewController::networkQueueIsDone()
{
    redraw(synchronised);
}

void MySubscribelistViewController::placedAtTheTop()
{
    redraw(pinned);
}

void MySubscribelistViewController::pullToRefresh()
{
    requsetMySublist();
}

void MySubscribelistViewController::requsetMySublist()
{
    SubscribeService(this).requestMySubList(
        {{QStringLiteral("loginid"), LoginDao().getLoginID()}},
        [this](const QString &replyText) {
            if (!CacheMerge::failureOf(SubscribeService::insertMySubList(replyText)))
                networkQueueIsDone();
            m_refreshControl->endRefreshing();
        },
        [this](const Failure &) {
            QVAlertView().showInView(view(), QStringLiteral("网络原因,刷新失败"));
            m_refreshControl->endRefreshing();
        });
}

void MySubscribelistViewController::extraButtonAction()
{
    auto *catalogue = new SubscribeViewController(m_makers);
    catalogue->setDelegate({[screen = QPointer<MySubscribelistViewController>(this)] {
        if (screen)
            screen->requsetMySublist();
    }});
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(catalogue, true);
    else
        catalogue->deleteLater();
}

void MySubscribelistViewController::leftButtonAction()
{
    if (m_delegate.backToViewController) {
        m_delegate.backToViewController();
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

platform::RefreshControl *MySubscribelistViewController::refreshControl() const
{
    return m_refreshControl;
}

platform::Button *MySubscribelistViewController::moreButton() const
{
    return m_moreButton;
}
