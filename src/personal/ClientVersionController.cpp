/*
 * Builds a page with a fixed block of icon, name and version above a web view, then fills the web
 * view with text fetched from the portal. Both reply steps use the HUD, and the successful one
 * also the web view, so viewDidLoad must have created them before either step runs. On success the
 * fragment is wrapped in a fixed HTML frame, kept in m_html and loaded. On failure an alert is
 * shown and m_html stays as it was.
 */
#include "personal/ClientVersionController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "reading/BaseInfoPageService.h"
#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

ClientVersionController::ClientVersionController(QObject *parent)
    : ViewController(parent)
{
}

void ClientVersionController::viewDidLoad()
{
    view()->setBackgroundColor(QColor(245, 245, 245));
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("版本"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ClientVersionController::actionLeftButton);
    view()->addSubview(m_navigationBar);
    // The request leaves first; its reply can only come once the page's views stand.
    requestContent();
    addTop();
    // Added after the page's other views so that the mask lies over the web view while the text is
    // awaited.
    m_HUD = new ProgressHud(view());
    m_HUD->setDimBackground(false);
    view()->addSubview(m_HUD);
}

void ClientVersionController::addTop()
{
    const double w = Screen::width();
    auto *icon = new ImageView(QRectF(15, 84, 57, 57), view());
    icon->setImageNamed(QStringLiteral("icon.png"));

    const double textLeft = icon->frame().right() + 15;
    // The 72 is the icon's right edge (15 + 57) and the 30 is a gap of 15 on either side of the
    // text. On a screen 320 wide the label starts at 87, is 218 wide and ends at 305.
    auto *name = new Label(QRectF(textLeft, 84, w - 72 - 30, 20), view());
    name->setFont(Font::systemFontOfSize(17));
    name->setTextAlignment(Qt::AlignLeft);
    name->setText(QStringLiteral("山河资源部门户网站客户端"));

    auto *version = new Label(QRectF(textLeft, name->frame().bottom() + 10, w - 72 - 30, 20), view());
    version->setFont(Font::systemFontOfSize(16));
    version->setTextColor(Qt::lightGray);
    version->setTextAlignment(Qt::AlignLeft);
    version->setText(versionText());

    auto *line = new View(QRectF(0, icon->frame().bottom() + 20, w, 0.5), view());
    line->setBackgroundColor(QColor(202, 202, 202));

    const double top = line->frame().bottom();
    // The web view takes what is left of the screen. The icon ends at 141 and the line runs from
    // 161 to 161.5, so on a screen 568 high the web view is 406.5 tall.
    m_pageWebview = new WebView(QRectF(0, top, w, Screen::height() - top), view());
    m_pageWebview->setBackgroundColor(Qt::white);
    hideGradientBackground(m_pageWebview);
}

QString ClientVersionController::versionText()
{
    // Without the key in the bundle the text simply ends after the "V".
    return QStringLiteral("版本信息：V%1").arg(Bundle::infoDictionary().value(QStringLiteral("CFBundleVersion")).toString());
}

void ClientVersionController::requestContent()
{
    BaseInfoPageService(this).requsetInfoPage(
        {{QStringLiteral("titleId"), aboutTitleId}, {QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))}},
        [this](const InfoPageReply &reply) {
            m_HUD->hide(true);
            // A reply without a text still loads a page, the fixed head and tail around nothing.
            showAbout(reply.titlecontent.value_or(QString()));
        },
        [this](const Failure &) {
            QVAlertView().showInView(view(), QStringLiteral("网络异常"));
            m_HUD->hide(true);
        });
}

void ClientVersionController::showAbout(const QString &fragment)
{
    m_html = createHtml(fragment);
    m_pageWebview->loadHTMLString(m_html);
}

QString ClientVersionController::createHtml(const QString &fragment)
{
    // One call with three arguments fills the places in a single pass, so a "%1" or "%2" inside
    // the fragment stays as written. Chained calls would take it for a place to fill.
    return QStringLiteral("%1%2%3").arg(
        QStringLiteral("<!doctype html><html><head><meta charset='utf-8'><meta charset='utf-8'><meta name='viewport' "
                       "content='width=device-width, initial-scale=1.0, user-scalable=no'><title></title></head><body "
                       "style='background-color:transparent;text-indent:2em;padding-left:10px;padding-right:10px;font-size:17px;"
                       "color:#555555;line-height:26px;'><p>"),
        fragment, QStringLiteral("</p></body></html>"));
}

void ClientVersionController::hideGradientBackground(QWidget *view)
{
    // The search goes through all levels below the view, but finds just the image views that exist
    // at this moment.
    for (ImageView *image : view->findChildren<ImageView *>())
        image->setHidden(true);
}

void ClientVersionController::actionLeftButton()
{
    // A controller that stands in no navigation stack has nothing to pop, and the tap does
    // nothing.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
