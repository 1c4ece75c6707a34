#pragma once

#include "lookups/LookupNavigationBar.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

// A hotline organisation's web page under the directory's bar, whose title follows the
// loading: "加载中...", then the page's own title, or "加载失败" when a load fails. Offline
// it says so, loads nothing and takes its overlay away.
class HMTWebViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit HMTWebViewController(QObject *parent = nullptr);

    QString webUrl() const { return m_webUrl; }
    void setWebUrl(const QString &url) { m_webUrl = url; }
    platform::WebView *aWebView() const { return m_aWebView; }
    platform::ProgressHud *hud() const { return m_hud; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void loadUrl();
    // Hides every image view anywhere inside the view.
    static void hideGradientBackground(QWidget *view);
    void actionBack();

protected:
    void viewDidLoad() override;

private:
    void webViewDidFinishLoad();
    void didFailLoadWithError(const platform::WebView::Error &error);

    QString m_webUrl;
    QPointer<platform::WebView> m_aWebView;
    QPointer<platform::ProgressHud> m_hud;
    QPointer<LookupNavigationBar> m_navigationBar;
};
