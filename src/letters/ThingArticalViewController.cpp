/*
 * Fetches one matter's page as text and shows it in a web view. viewDidLoad builds the bar and the
 * web view and then calls requestData, which puts up the overlay, sends the dictionary from
 * requestParams and handles the reply. The matter's fields must be set before the view loads,
 * since that is when the request goes out.
 */
#include "letters/ThingArticalViewController.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLook.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/WebView.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

ThingArticalViewController::ThingArticalViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingArticalViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("办件内容"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingArticalViewController::actionback);
    const double top = m_navigationBar->frame().bottom();
    m_webView = new WebView(QRectF(0, top, Screen::width(), Screen::height() - top), view());
    m_webView->setBackgroundColor(Qt::white);
    requestData();
}

QVariantMap ThingArticalViewController::requestParams() const
{
    // Only the exact text "YES" selects the pair; a null value or "yes" asks by id.
    if (m_byQuery == QStringLiteral("YES"))
        return {{QStringLiteral("transactno"), m_transactno}, {QStringLiteral("byQuery"), m_byQuery}, {QStringLiteral("querycode"), m_querycode}};
    return {{QStringLiteral("transactid"), m_transactid}};
}

void ThingArticalViewController::requestData()
{
    m_hud = LdxxLook::addHud(*this);
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    InterActiveService(this).sendThingContentRequest(
        requestParams(),
        [this](const QString &replyText) {
            // The guarded pointer is tested because the overlay may be gone by the time the reply
            // comes.
            if (m_hud)
                m_hud->hide(true, LdxxLook::outcomeSeconds);
            // Tested before loading, so that the text of an error reply does not reach the web
            // view.
            if (replyText.contains(QStringLiteral("error"))) {
                QVAlertView().showInView(view(), QStringLiteral("没有相关办件"));
                return;
            }
            m_webView->loadHTMLString(replyText);
        },
        [this](const Failure &) {
            if (m_hud)
                LdxxLook::showOutcome(m_hud, QStringLiteral("请求超时"));
        });
}

void ThingArticalViewController::actionback()
{
    LdxxLook::pop(*this);
}
