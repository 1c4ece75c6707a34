#pragma once

#include "columns/TitleEntity.h"
#include "reading/ArticlePage.h"
#include "reading/ArticleWebPage.h"
#include "reading/InfoPageReply.h"
#include "reading/PhotoEntity.h"

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

#include <optional>

// The article page that trusts its offline copy, shared by the favourites' article screen and
// the paged reader's pages: without a content address it shows the item's sub-text; with one,
// the stored copy when there is one, else the page without body until the portal's body comes
// (stored as the copy). Every page is short (no separator, no footer). Links go on in the page,
// but the search engine's home page; a picture tap opens the photo browser over the root
// navigation. The variants differ in their page look, the browser's opener code and where the
// web view lies.
class CopyFirstArticleViewController : public platform::ViewController
{
    Q_OBJECT

public:
    TitleEntity dataObject() const { return m_dataObject; }
    // The content address: while it is set, the page shows the body rather than the sub-text.
    std::optional<QString> url() const { return m_url; }
    // The source page: the content address until a reply names the item's page.
    std::optional<QString> originalUrl() const { return m_originalUrl; }
    int fontDelta() const { return m_fontDelta; }
    platform::WebView *webView() const { return m_page ? m_page->webView() : nullptr; }
    platform::ProgressHud *overlay() const { return m_page ? m_page->overlay() : nullptr; }
    // Whether the page has finished loading once: picture taps wait for it.
    bool hasLoadedOnce() const { return m_page && m_page->hasLoadedOnce(); }

    // Composes the page for the current font size and shows it; fetches the body when needed.
    void loadContent();
    static QString javaScript();
    // Loads the page behind the page script; nothing for none.
    void setContent(const std::optional<QString> &page);
    void setFontReload(int fontSize);
    // The source page in the in-app web page, pushed on the root navigation.
    void lookAtTheOriginal();
    void imageTapped(const QPointF &point);

protected:
    CopyFirstArticleViewController(const TitleEntity &dataObject, const std::optional<QString> &url,
                                   const ArticlePage::Look &look, const std::optional<QString> &browserOpener,
                                   QObject *parent);

    // Background, font size and web view, then addControls(); the composition starts on a
    // thread of its own, the tap recogniser and the spinning overlay follow.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual QRectF webViewFrame() = 0;
    // What a variant puts over the web view before the page is composed.
    virtual void addControls() {}

private:
    struct Composition;

    void compositionReady(const Composition &composition);
    void contentArrived(int generation, const InfoPageReply &reply);
    void contentFailed(int generation, const Failure &failure);
    void openPhotoBrowser(int index, const QList<PhotoEntity> &pictures);

    TitleEntity m_dataObject;
    std::optional<QString> m_url;
    std::optional<QString> m_originalUrl;
    ArticlePage::Look m_look;
    std::optional<QString> m_browserOpener;
    int m_fontDelta = 2;
    QPointer<ArticleWebPage> m_page;
    // Only the latest composition reaches the page: a font change may overtake the first.
    int m_composition = 0;
};
