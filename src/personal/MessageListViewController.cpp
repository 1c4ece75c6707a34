#include "personal/MessageListViewController.h"

#include "personal/MessageListPages.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

using namespace platform;

MessageListViewController::MessageListViewController(const ScreenMakers &makers, QObject *parent)
    : BaseInfoTableViewController(makers, QRectF(0, 0, Screen::width(), Screen::height()), QString(), QString(), QString(), false, 0,
                                  ServerAddresses::portalInterface(QStringLiteral("infocontent.do")), std::nullopt, QString(),
                                  BaseInfoTableViewControllerDelegate(), nullptr, new MessageListPages(nullptr), parent)
    , m_pages(static_cast<MessageListPages *>(loader()))
{
}

std::optional<QString> MessageListViewController::msgUrl() const
{
    return m_pages->msgUrl();
}

void MessageListViewController::setMsgUrl(const std::optional<QString> &msgUrl)
{
    m_pages->setMsgUrl(msgUrl);
}

void MessageListViewController::viewDidLoad()
{
    BaseInfoTableViewController::viewDidLoad();
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("消息中心"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &MessageListViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);
    view()->setFrame(0, 0, Screen::width(), Screen::height());
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void MessageListViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
