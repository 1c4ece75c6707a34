#include "reading/CopyFirstArticleViewController.h"

#include "scaffold/RootNavigation.h"
#include "reading/ArticleLinks.h"
#include "reading/ArticlePictures.h"
#include "reading/ArticleWebPage.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BaseInfoPageService.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BaseWebViewViewController.h"

#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

#include "platform/core/Device.h"
#include "platform/ui/View.h"

#include <QThread>

using namespace platform;

// One composition of the page: what it was made from, the page to show at once and whether the
// body is still to be fetched.
struct CopyFirstArticleViewController::Composition
{
    int generation = 0;
    TitleEntity record;
    int fontSize = 2;
    bool hasUrl = false;
    ArticlePage::Look look;
    QString page;
    bool fetch = false;

    // Reads the copy and composes; touches no view, so it may run on any thread.
    void prepare()
    {
        if (!hasUrl) {
            page = ArticlePage::compose(record, fontSize, ArticlePage::Form::Short, record.strInfoSubtext.value_or(QString()), look);
            return;
        }
        const std::optional<QString> copy = BaseInfoPageLocalStorage().infoText(record.strInfoId.value_or(QString()));
        fetch = StringUtil::isEmpty(copy, true);
        page = fetch ? ArticlePage::compose(record, fontSize, ArticlePage::Form::WithoutBody, QString(), look)
                     : ArticlePage::compose(record, fontSize, ArticlePage::Form::Short, *copy, look);
    }
};

CopyFirstArticleViewController::CopyFirstArticleViewController(const TitleEntity &dataObject, const std::optional<QString> &url,
                                                               const ArticlePage::Look &look,
                                                               const std::optional<QString> &browserOpener, QObject *parent)
    : ViewController(parent)
    , m_dataObject(dataObject)
    , m_url(url)
    , m_originalUrl(url)
    , m_look(look)
    , m_browserOpener(browserOpener)
{
}

void CopyFirstArticleViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::Default);
}

void CopyFirstArticleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(247, 247, 247));
    m_fontDelta = BaseInfoPageLocalStorage::fontDelta();

    m_page = new ArticleWebPage(
        view(), webViewFrame(), [](const QUrl &url) { return !ArticleLinks::isRefused(url); },
        [this](const QPointF &point) { imageTapped(point); }, this);
    addControls();

    auto composition = std::make_shared<Composition>(Composition{++m_composition, m_dataObject, m_fontDelta, m_url.has_value(), m_look});
    QThread *thread = QThread::create([composition] { composition->prepare(); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, composition] { compositionReady(*composition); });
    thread->start();
    m_page->spin();
}

void CopyFirstArticleViewController::loadContent()
{
    Composition composition{++m_composition, m_dataObject, m_fontDelta, m_url.has_value(), m_look};
    composition.prepare();
    compositionReady(composition);
}

void CopyFirstArticleViewController::compositionReady(const Composition &composition)
{
    if (composition.generation != m_composition)
        return;
    setContent(composition.page);
    if (!composition.fetch)
        return;
    // The portal's content address, whatever the page was given: that one is its source page.
    const int generation = composition.generation;
    BaseInfoPageService(this).requsetInfoPage(
        {{QStringLiteral("titleId"), m_dataObject.strInfoId.value_or(QString())},
         {QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))}},
        [this, generation](const InfoPageReply &reply) { contentArrived(generation, reply); },
        [this, generation](const Failure &failure) { contentFailed(generation, failure); });
}

void CopyFirstArticleViewController::contentArrived(int generation, const InfoPageReply &reply)
{
    if (generation != m_composition)
        return;
    // The source page changes only when the reply names one, so a reply without it never leaves
    // the page without source or content address.
    if (!StringUtil::isEmpty(reply.url, true))
        m_originalUrl = reply.url;
    // A reply without a text body is no article: the page stays without body and nothing is
    // stored that later visits would trust.
    if (!reply.titlecontent)
        return;
    setContent(ArticlePage::compose(m_dataObject, m_fontDelta, ArticlePage::Form::Short, *reply.titlecontent, m_look));
    BaseInfoPageLocalStorage().saveInfoText(*reply.titlecontent, m_dataObject.strInfoId.value_or(QString()));
}

void CopyFirstArticleViewController::contentFailed(int generation, const Failure &failure)
{
    // A refusal or a reply that does not read leaves the page without body, and says nothing.
    if (generation == m_composition && !failure.isUnusableReply())
        m_page->say(QStringLiteral("请求超时"));
}

QString CopyFirstArticleViewController::javaScript()
{
    return ArticlePage::javaScript();
}

void CopyFirstArticleViewController::setContent(const std::optional<QString> &page)
{
    m_page->setContent(page);
}

void CopyFirstArticleViewController::setFontReload(int fontSize)
{
    m_fontDelta = fontSize;
    loadContent();
}

void CopyFirstArticleViewController::lookAtTheOriginal()
{
    auto *page = new BaseWebViewViewController;
    page->setUrlString(m_originalUrl.value_or(QString()));
    RootNavigation::push(page);
}

void CopyFirstArticleViewController::imageTapped(const QPointF &point)
{
    if (!m_page || !m_page->hasLoadedOnce())
        return;
    ArticlePictures::find(m_page->webView(), point, m_dataObject, this, [this](int index, const QList<PhotoEntity> &pictures) {
        openPhotoBrowser(index, pictures);
    });
}

void CopyFirstArticleViewController::openPhotoBrowser(int index, const QList<PhotoEntity> &pictures)
{
    auto *browser = new BasePhotoBrowserViewController;
    browser->setIndex(index);
    if (m_browserOpener)
        browser->setIsFrom(*m_browserOpener);
    browser->setDataList(pictures);
    RootNavigation::present(browser);
}
