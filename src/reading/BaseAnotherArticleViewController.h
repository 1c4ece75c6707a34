#pragma once

#include "columns/TitleEntity.h"
#include "reading/ArticleWebPage.h"
#include "reading/InfoPageReply.h"
#include "reading/PhotoEntity.h"
#include "widgets/ToolBarView.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

// The opener of an article, told once which of its rows is read. An empty slot is an opener
// that does not answer.
struct BaseAnotherArticleViewControllerDelegate
{
    std::function<void(int row)> scanningInfoListViewControllerIsReadWithCurrentNum;
};

// One article of a list: a page composed on the device around the body fetched from the portal
// (or its offline copy), under a toolbar with back, font size, favourite, share and source page.
// A picture tap opens the page's pictures in the photo browser, presented over the root
// navigation; http links open the attachment preview.
class BaseAnotherArticleViewController : public platform::ViewController
{
    Q_OBJECT

public:
    BaseAnotherArticleViewController(const TitleEntity &dataObject, const QString &url,
                                     BaseAnotherArticleViewControllerDelegate delegate, int indexOfPage,
                                     QObject *parent = nullptr);
    ~BaseAnotherArticleViewController() override;

    TitleEntity dataObject() const { return m_dataObject; }
    QString url() const { return m_url; }
    int indexOfPage() const { return m_indexOfPage; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    ToolBarView *toolBar() const { return m_toolBar; }
    int fontDelta() const { return m_fontDelta; }
    std::optional<QString> originalUrl() const { return m_originalUrl; }
    std::optional<QString> shareUrl() const { return m_shareUrl; }
    platform::WebView *webView() const { return m_page ? m_page->webView() : nullptr; }
    // Whether the page has finished loading once: picture taps wait for it.
    bool hasLoadedOnce() const { return m_page && m_page->hasLoadedOnce(); }

    // Composes the page for the current font size and loads it: from the offline copy alone for
    // a micro-blog post, else around the body the portal answers.
    void loadContent();
    static QString javaScript();
    // Loads the page behind the page script; nothing for none.
    void setContent(const std::optional<QString> &page);
    void setFontReload(int fontSize);

    void backButtonAction();
    void actionSetFont();
    void selFont(int selectedSegmentIndex);
    void actionCollect();
    void shareButtonAction();
    void lookAtTheOriginal();
    void imageTapped(const QPointF &point);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    struct Composition;

    void compositionReady(const Composition &composition);
    void contentArrived(const Composition &composition, const InfoPageReply &reply);
    // A reply that is not the JSON asked for (an empty one too): the copy's short page.
    void unreadableContent(const Composition &composition);
    // No answer, a refusal or no body: the copy's full page.
    void contentFailed(const Composition &composition);
    void showMessage(const QString &text);
    bool linkClicked(const QUrl &url);
    void fillFromTitle();
    void share(const QString &picturePath);
    void openPhotoBrowser(int index, const QList<PhotoEntity> &pictures);

    TitleEntity m_dataObject;
    QString m_url;
    BaseAnotherArticleViewControllerDelegate m_delegate;
    int m_indexOfPage;
    QString m_isFrom;
    QPointer<ToolBarView> m_toolBar;
    int m_fontDelta = 2;
    std::optional<QString> m_originalUrl;
    std::optional<QString> m_shareUrl;
    QPointer<ArticleWebPage> m_page;
    // Only the latest composition reaches the page: a font change may overtake the first.
    int m_composition = 0;
};
