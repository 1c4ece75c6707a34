/*
 * Shows one article by composing HTML on the device in two stages. A Composition reads the offline
 * copy and builds pages around it, on a worker thread when the view loads and on the calling
 * thread for a font change. compositionReady() then shows that copy alone or asks the portal for
 * the body, and the reply handlers load the fetched body or fall back to the copy. Handlers drop a
 * composition whose generation is no longer the latest. The share and source-page actions use
 * addresses from the reply or, failing that, from the title table.
 */
#include "reading/BaseAnotherArticleViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "scaffold/RootNavigation.h"
#include "columns/TitleDao.h"
#include "reading/ArticleFontSheet.h"
#include "reading/ArticleLinks.h"
#include "reading/ArticlePage.h"
#include "reading/ArticlePictures.h"
#include "reading/ArticleShare.h"
#include "reading/ArticleToolBar.h"
#include "reading/ArticleWebPage.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BaseInfoPageService.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/FileContentViewController.h"
#include "reading/SharePicture.h"

#include "util/Console.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"
#include "widgets/QVAlertView.h"
#include "widgets/ToolBarView.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QThread>

using namespace platform;

// One composition of the page: what it was made from and, when the item has an offline copy,
// the two pages around that copy.
struct BaseAnotherArticleViewController::Composition
{
    // The value m_composition had when this was made. If viewDidLoad() makes number 1 and a font
    // change makes number 2 before the worker ends, number 1 arrives, differs from 2 and is
    // dropped.
    int generation = 0;
    // The record and font size are copies, so prepare() reads no member of the screen while on the
    // worker thread.
    TitleEntity record;
    int fontSize = 2;
    // Decides whether the two pages below mean anything: without a copy they stay empty, so test
    // this before using them.
    std::optional<QString> copy;
    QString copyFullPage;
    QString copyShortPage;

    // Reads the copy and composes around it; touches no view, so it may run on any thread.
    void prepare()
    {
        // An item without an id looks up the empty string, which the store refuses, and so ends up
        // without a copy.
        copy = BaseInfoPageLocalStorage().infoText(record.strInfoId.value_or(QString()));
        if (!copy)
            return;
        // Both forms are built now because the choice falls later: the full page for a failed
        // request, the short one for a micro-blog post or an unreadable reply.
        copyFullPage = ArticlePage::compose(record, fontSize, ArticlePage::Form::Full, *copy);
        copyShortPage = ArticlePage::compose(record, fontSize, ArticlePage::Form::Short, *copy);
    }
};

BaseAnotherArticleViewController::BaseAnotherArticleViewController(const TitleEntity &dataObject, const QString &url,
                                                                   BaseAnotherArticleViewControllerDelegate delegate,
                                                                   int indexOfPage, QObject *parent)
    : ViewController(parent)
    , m_dataObject(dataObject)
    , m_url(url)
    , m_delegate(std::move(delegate))
    , m_indexOfPage(indexOfPage)
{
    // Made before the view loads, so toolBar() has an answer from the start. It has no parent
    // until viewDidLoad() adds it to the view.
    m_toolBar = ArticleToolBar::make();
}

// A toolbar with a parent is left to that parent, and the guarded pointer is null if it has
// already gone, so it is not deleted twice.
BaseAnotherArticleViewController::~BaseAnotherArticleViewController()
{
    // A screen whose view never loaded still holds its toolbar alone.
    if (m_toolBar && !m_toolBar->parent())
        delete m_toolBar;
}

void BaseAnotherArticleViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::Default);
}

void BaseAnotherArticleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(247, 247, 247));
    // Must come before the composition below, which takes its font size from here.
    m_fontDelta = BaseInfoPageLocalStorage::fontDelta();

    m_page = new ArticleWebPage(
        view(), QRectF(0, Screen::statusBarHeight, Screen::width(), Screen::height() - 64),
        [this](const QUrl &url) { return linkClicked(url); }, [this](const QPointF &point) { imageTapped(point); }, this);

    ArticleToolBar::showFavourite(m_toolBar, m_dataObject);
    connect(m_toolBar->backButton(), &Button::touchUpInside, this, &BaseAnotherArticleViewController::backButtonAction);
    connect(m_toolBar->collectButton(), &Button::touchUpInside, this, &BaseAnotherArticleViewController::actionCollect);
    connect(m_toolBar->originButton(), &Button::touchUpInside, this, &BaseAnotherArticleViewController::lookAtTheOriginal);
    connect(m_toolBar->setFontButton(), &Button::touchUpInside, this, &BaseAnotherArticleViewController::actionSetFont);
    connect(m_toolBar->shareButton(), &Button::touchUpInside, this, &BaseAnotherArticleViewController::shareButtonAction);
    m_toolBar->commentButton()->setHidden(true);
    view()->addSubview(m_toolBar);

    // Calling an empty std::function throws, so the slot is tested first.
    if (m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum)
        m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum(m_indexOfPage);

    // Shared by the worker, which fills it, and the finished handler, which reads it. No lock is
    // needed because the handler runs only after prepare() has returned.
    auto composition = std::make_shared<Composition>(Composition{++m_composition, m_dataObject, m_fontDelta});
    QThread *thread = QThread::create([composition] { composition->prepare(); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // With the screen as context object the handler is queued to the screen's own thread, where
    // views may be touched, and does not run once the screen is destroyed.
    connect(thread, &QThread::finished, this, [this, composition] { compositionReady(*composition); });
    thread->start();
    // The worker may already be done here, but its handler waits for the event loop, so the
    // spinner is up before compositionReady() can hide it.
    m_page->spin();
}

// Reads the copy on the calling thread, so the file work is over on return. Raising the number
// also retires a worker or portal reply still on its way for an older font size.
void BaseAnotherArticleViewController::loadContent()
{
    Composition composition{++m_composition, m_dataObject, m_fontDelta};
    composition.prepare();
    compositionReady(composition);
}

void BaseAnotherArticleViewController::compositionReady(const Composition &composition)
{
    if (composition.generation != m_composition)
        return;
    // Micro-blog posts stop here and never ask the portal. With a copy the spinner goes when the
    // page has loaded; without one no load follows, so it is hidden by hand.
    if (m_isFrom == OpenerMarkers::microBlog) {
        if (composition.copy) {
            setContent(composition.copyShortPage);
        } else {
            showMessage(QStringLiteral("无数据"));
            m_page->hideOverlay();
        }
        return;
    }
    // The callbacks hold the composition by value, since the one in loadContent() is gone by the
    // time the portal answers.
    BaseInfoPageService(this).requsetInfoPage(
        {{QStringLiteral("titleId"), m_dataObject.strInfoId.value_or(QString())},
         {QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))}},
        [this, composition](const InfoPageReply &reply) { contentArrived(composition, reply); },
        [this, composition](const Failure &failure) {
            if (failure.reason == Failure::Reason::Unparseable)
                unreadableContent(composition);
            else
                contentFailed(composition);
        });
}

void BaseAnotherArticleViewController::contentArrived(const Composition &composition, const InfoPageReply &reply)
{
    // Checked again because the font may have changed while the request was out.
    if (composition.generation != m_composition)
        return;
    // A reply without a body is no article: the offline copy stays and shows.
    if (!reply.titlecontent) {
        // Leaves before anything is stored, so the addresses and the saved copy stay as they were.
        contentFailed(composition);
        return;
    }
    const QString body = *reply.titlecontent;
    m_page->hideOverlay();
    // Both addresses are replaced even if the reply lacks them; fillFromTitle() then looks in the
    // title table when one is needed.
    m_originalUrl = reply.url;
    m_shareUrl = reply.downurl;
    TitleEntity addresses;
    addresses.strInfoId = m_dataObject.strInfoId;
    addresses.originalurl = m_originalUrl;
    addresses.downurl = m_shareUrl;
    // One address is enough for the update; with neither, the stored row is left alone.
    if (!StringUtil::isEmpty(m_originalUrl, true) || !StringUtil::isEmpty(m_shareUrl, true)) {
        if (!TitleDao().doUpdateOfArticle(addresses))
            Console::write(QStringLiteral("TITLE keeps the article's old addresses: the update failed"));
    }
    setContent(ArticlePage::compose(composition.record, composition.fontSize, ArticlePage::Form::Full, body));
    // Saves the bare body and not the composed page, so a later prepare() can wrap it at another
    // font size.
    BaseInfoPageLocalStorage().saveInfoText(body, m_dataObject.strInfoId.value_or(QString()));
}

void BaseAnotherArticleViewController::unreadableContent(const Composition &composition)
{
    if (composition.generation != m_composition)
        return;
    m_page->hideOverlay();
    showMessage(QStringLiteral("网络异常"));
    // Without a copy the message is all that changes on screen.
    if (composition.copy)
        setContent(composition.copyShortPage);
}

void BaseAnotherArticleViewController::contentFailed(const Composition &composition)
{
    if (composition.generation != m_composition)
        return;
    // A copy is shown together with the message, so the reader knows the article was not
    // refreshed.
    if (composition.copy)
        setContent(composition.copyFullPage);
    showMessage(QStringLiteral("网络异常"));
    m_page->hideOverlay();
}

QString BaseAnotherArticleViewController::javaScript()
{
    return ArticlePage::javaScript();
}

void BaseAnotherArticleViewController::setContent(const std::optional<QString> &page)
{
    m_page->setContent(page);
}

void BaseAnotherArticleViewController::setFontReload(int fontSize)
{
    // Set before loadContent(), which builds the composition from this member.
    m_fontDelta = fontSize;
    loadContent();
}

void BaseAnotherArticleViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}

// True lets the web view follow the link itself; false means the preview has taken it. Links
// without a preview title are followed in place.
bool BaseAnotherArticleViewController::linkClicked(const QUrl &url)
{
    const std::optional<QString> previewTitle = ArticleLinks::previewTitle(url);
    if (!previewTitle)
        return true;
    auto *preview = new FileContentViewController;
    preview->setFromurl(url.toString());
    preview->setTitiLable(*previewTitle);
    // Without a navigation controller nobody takes the new preview over, so it is released here.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(preview, true);
    else
        ViewController::releaseLater(preview);
    return false;
}

void BaseAnotherArticleViewController::imageTapped(const QPointF &point)
{
    // m_page is null until viewDidLoad() has run.
    if (!m_page || !m_page->hasLoadedOnce())
        return;
    ArticlePictures::find(m_page->webView(), point, m_dataObject, this, [this](int index, const QList<PhotoEntity> &pictures) {
        openPhotoBrowser(index, pictures);
    });
}

void BaseAnotherArticleViewController::openPhotoBrowser(int index, const QList<PhotoEntity> &pictures)
{
    // The browser keeps its own copy; the screen keeps no pictures between taps.
    auto *browser = new BasePhotoBrowserViewController;
    browser->setIndex(index);
    browser->setIsFrom(OpenerMarkers::photoBrowser);
    browser->setDataList(pictures);
    RootNavigation::present(browser);
}

void BaseAnotherArticleViewController::backButtonAction()
{
    // Undoes the default style set in viewWillAppear() before the screen goes.
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::LightContent);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void BaseAnotherArticleViewController::actionSetFont()
{
    ArticleFontSheet::show(this, [this](int selectedSegmentIndex) { selFont(selectedSegmentIndex); });
}

void BaseAnotherArticleViewController::selFont(int selectedSegmentIndex)
{
    // The store step answers the size for the chosen segment, and the page is rebuilt with that
    // value.
    setFontReload(ArticleFontSheet::store(selectedSegmentIndex));
}

void BaseAnotherArticleViewController::actionCollect()
{
    ArticleToolBar::toggleFavourite(m_toolBar, m_dataObject, view());
}

// Each address is filled by itself: if the reply gave a share address but no source address, only
// the second comes from the table. Without a stored row a missing address becomes none.
void BaseAnotherArticleViewController::fillFromTitle()
{
    const QList<TitleEntity> stored = TitleDao().findUrl(m_dataObject);
    if (StringUtil::isEmpty(m_shareUrl, true))
        m_shareUrl = stored.isEmpty() ? std::nullopt : stored.first().downurl;
    if (StringUtil::isEmpty(m_originalUrl, true))
        m_originalUrl = stored.isEmpty() ? std::nullopt : stored.first().originalurl;
}

void BaseAnotherArticleViewController::shareButtonAction()
{
    fillFromTitle();
    const QString picture = SharePicture::pictureAddress(m_dataObject);
    // Without a picture address there is nothing to look for, so sharing goes on at once with an
    // empty path; otherwise it waits for the path from the search.
    if (StringUtil::isEmpty(picture, true)) {
        share(QString());
        return;
    }
    SharePicture::find(picture, this, [this](const QString &path) { share(path); });
}

void BaseAnotherArticleViewController::share(const QString &picturePath)
{
    ArticleShare::show(view(), SharePicture::content(m_dataObject, m_shareUrl.value_or(QString()), picturePath));
}

void BaseAnotherArticleViewController::lookAtTheOriginal()
{
    // The button works before the portal has answered, so the address may have to come from the
    // title table.
    fillFromTitle();
    auto *page = new BaseWebViewViewController;
    page->setUrlString(m_originalUrl.value_or(QString()));
    RootNavigation::push(page);
}
