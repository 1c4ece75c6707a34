#pragma once

#include "reading/BaseWebViewViewControllerDelegate.h"
#include "widgets/TopView.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

#include <optional>

// The one screen for an arbitrary web address: a full-screen web view with a loading overlay
// under a top bar with a back button and two page-history buttons, or, embedded in a channel
// tab ("NO_NAVIGATION"), the web view alone. The opener sets the values before the view loads;
// every link the page follows loads in the same view.
class BaseWebViewViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BaseWebViewViewController(QObject *parent = nullptr);

    // The address to load; its percent-escaped form once the view has loaded it.
    QString urlString() const { return m_urlString; }
    void setUrlString(const QString &urlString) { m_urlString = urlString; }
    // The title the bar keeps; none shows each page's own title (an empty text is a title too).
    std::optional<QString> titleName() const { return m_titleName; }
    void setTitleName(const std::optional<QString> &titleName) { m_titleName = titleName; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    BaseWebViewViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseWebViewViewControllerDelegate &delegate) { m_delegate = delegate; }

    // Null when embedded.
    TopView *topView() const { return m_topView; }
    platform::WebView *webView() const { return m_webView; }
    platform::ProgressHud *progressHud() const { return m_progressHud; }

    // The bar's left button: the delegate's back when it answers, otherwise a pop.
    void actionBack();
    // The bar's right button (a left arrow): one page back.
    void actionBarForwad();
    // The bar's extra button (a right arrow): one page forward.
    void actionBarBack();

    static inline const QString loadingTitle = QStringLiteral("加载中...");
    static inline const QString failureMessage = QStringLiteral("加载页面失败");

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTopBar();
    void webViewDidFinishLoad();
    void webViewDidFailLoad();

    QString m_urlString;
    std::optional<QString> m_titleName;
    QString m_isFrom;
    BaseWebViewViewControllerDelegate m_delegate;
    QPointer<TopView> m_topView;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::ProgressHud> m_progressHud;
};
