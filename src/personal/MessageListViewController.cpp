#include "personal/MessageListViewController.h"

#include "personal/MessageListService.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "util/RequestParams.h"
#include "util/ServerAddresses.h"
#include "widgets/TopView.h"

using namespace platform;

MessageListViewController::MessageListViewController(QObject *parent)
    : BaseInfoTableViewController(QRectF(0, 0, Screen::width(), Screen::height()), QString(), QString(), QString(), false, 0,
                                  ServerAddresses::portalInterface(QStringLiteral("infocontent.do")), std::nullopt, QString(),
                                  BaseInfoTableViewControllerDelegate(), nullptr, parent)
{
}

void MessageListViewController::viewDidLoad()
{
    BaseInfoTableViewController::viewDidLoad();
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(QColor(49, 104, 183));
    m_navigationBar->titleLabel()->setText(QStringLiteral("消息中心"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &MessageListViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);
    view()->setFrame(0, 0, Screen::width(), Screen::height());
    m_infoArray.clear();
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void MessageListViewController::requestInfoList(PagedListLoader::Kind kind)
{
    if (kind == PagedListLoader::Kind::More) {
        m_type = QStringLiteral("2");
        m_maxId = m_infoArray.isEmpty() ? QString() : m_infoArray.last().strInfoTime.value_or(QString());
    } else {
        m_type = QStringLiteral("1");
        m_maxId = QString();
    }
    // Of these only "type" reaches the portal: the service posts "sendtime", not "time".
    QVariantMap params{{QStringLiteral("type"), m_type}, {QStringLiteral("time"), m_maxId}};
    RequestParams::putUnlessBlank(params, QStringLiteral("pagesize"), pageSize());
    RequestParams::putUnlessBlank(params, QStringLiteral("url"), m_msgUrl.value_or(QString()));
    MessageListService(this).requsetInfoList(
        params, [this, kind](const MessageListReply &reply) { received(kind, reply); },
        [this](const Failure &failure) { requestFailed(failure); });
}

void MessageListViewController::received(PagedListLoader::Kind kind, const MessageListReply &reply)
{
    if (kind == PagedListLoader::Kind::More) {
        const QList<TitleEntity> before = m_infoArray;
        m_infoArray += reply.listed;
        setDataListWithGetMore(before + reply.listed);
    } else {
        setDataListWithRefresh(m_infoArray);
    }
    configHttpPara();
}

void MessageListViewController::configHttpPara()
{
    m_maxId = m_infoArray.isEmpty() ? QString() : m_infoArray.last().strInfoId.value_or(QString());
}

void MessageListViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
