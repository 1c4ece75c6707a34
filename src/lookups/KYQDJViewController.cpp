/*
 * Shows one portal page in a web view beneath a two-tab pager. viewDidLoad sets the tab titles,
 * wires the pager through callbacks and then adds the web view and the overlay. A tab pick comes
 * back through labelDidChangeTabToIndex, which loads the same address whichever tab it was. The
 * web view's signals end the overlay, by hiding it or by putting a message in its place. The
 * keyword search is a separate path, from the search field to a pushed result page.
 */
#include "lookups/KYQDJViewController.h"

#include "lookups/KYQDJCXJGViewController.h"
#include "lookups/LookupNavigation.h"

#include "util/ServerAddresses.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TimedMessage.h"
#include "widgets/ViewPagerController.h"

#include "platform/core/Screen.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

KYQDJViewController::KYQDJViewController(QObject *parent)
    : MinistryPageViewController(parent)
{
}

void KYQDJViewController::setData()
{
    m_dataArray = {QStringLiteral("探矿权"), QStringLiteral("采矿权")};
}

QUrl KYQDJViewController::portalPage()
{
    return QUrl(UrlEscaping::addPercentEscapes(ServerAddresses::portal() + QStringLiteral("/mail/mineral/index.do")));
}

void KYQDJViewController::viewDidLoad()
{
    MinistryPageViewController::viewDidLoad();
    // The titles must be in place before the pager is wired, because its tab count and its labels
    // are both read from m_dataArray.
    setData();

    m_controller = new ViewPagerController(this);
    ViewPagerDataSource source;
    source.numberOfTabsForViewPager = [this](ViewPagerController *) { return unsigned(m_dataArray.size()); };
    source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) { return viewForTabAtIndex(index); };
    m_controller->setDataSource(source);
    ViewPagerDelegate delegate;
    delegate.labelDidChangeTabToIndex = [this](Label *label, unsigned index) { labelDidChangeTabToIndex(label, index); };
    m_controller->setDelegate(delegate);
    // Half the screen's width for each header lets the two tabs fill the row: 160 points each on a
    // screen 320 wide.
    m_controller->setHeaderLabelSize(QSizeF(Screen::width() / 2.0, 40));
    view()->addSubview(m_controller->view());

    m_webView = new WebView(QRectF(0, 104, Screen::width(), Screen::height() - 104));
    m_webView->setBackgroundColor(Qt::white);
    connect(m_webView, &WebView::didFinishLoad, this, &KYQDJViewController::webViewDidFinishLoad);
    connect(m_webView, &WebView::didFailLoad, this, &KYQDJViewController::didFailLoadWithError);
    view()->addSubview(m_webView);
    m_webView->loadRequest(portalPage());

    m_hud = new ProgressHud(view());
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->setDimBackground(false);
    // The way back stays open while the page loads.
    m_hud->leaveTouchesTo(navigationBar());
    view()->addSubview(m_hud);
    m_hud->show(true);
}

void KYQDJViewController::viewWillAppear(bool animated)
{
    MinistryPageViewController::viewWillAppear(animated);
    // The field is optional, so it is checked first. Clearing it at each appearance means that
    // coming back from the result page starts with an empty keyword.
    if (m_searchField)
        m_searchField->setText(QString());
}

Label *KYQDJViewController::viewForTabAtIndex(unsigned index) const
{
    // Both bounds matter: the first limits the pager to two tabs, the second keeps at() inside the
    // list if the titles have not been set.
    if (index > 1 || index >= unsigned(m_dataArray.size()))
        return nullptr;
    auto *label = new Label;
    label->setText(m_dataArray.at(index));
    label->setFont(Font::systemFontOfSize(16));
    return label;
}

void KYQDJViewController::labelDidChangeTabToIndex(Label *label, unsigned index)
{
    label->setTextColor(Palette::brandBlue());
    // The first pick comes while the pager is built, before there is a web view.
    if (index <= 1 && m_webView)
        m_webView->loadRequest(portalPage());
}

void KYQDJViewController::webViewDidFinishLoad()
{
    // This also runs after the reloads caused by tab picks, when the overlay has already been
    // hidden.
    m_hud->hide(true, 0);
}

void KYQDJViewController::didFailLoadWithError(const WebView::Error &error)
{
    // A cancelled load is not reported as a network failure, since a load can be cancelled when
    // another one takes its place, as a quick tab pick may cause.
    if (error.code == WebView::errorCancelled)
        return;
    TimedMessage::replace(m_hud, QStringLiteral("网络不给力"), 1.5);
}

void KYQDJViewController::btnClicked()
{
    // Without a search field the keyword counts as empty, so only the message appears and no page
    // is pushed.
    const QString keyword = m_searchField ? m_searchField->text() : QString();
    if (StringUtil::isEmpty(keyword, true)) {
        QVAlertView().showInView(view(), QStringLiteral("输入不能为空"));
        return;
    }
    auto *result = new KYQDJCXJGViewController;
    result->setKeyword(keyword);
    LookupNavigation::push(*this, result);
}

void KYQDJViewController::actionTap()
{
    if (m_searchField)
        m_searchField->resignFirstResponder();
}

bool KYQDJViewController::textFieldShouldReturn()
{
    actionTap();
    return true;
}
