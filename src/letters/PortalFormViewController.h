#pragma once

#include "letters/HubPageViewController.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

// A portal web form under a fixed title. Every visit loads the form fresh: before the request
// the web views' shared cache is emptied and given no room (for the whole process from then
// on) and the cookies the form's address would carry are deleted; the form's own posts are the
// engine's, as on any page. An overlay over the whole page, bar included, spins
// until a load finishes; a failed load says "网络不给力" for 1.5 seconds, a cancelled one (-999)
// changes nothing.
class PortalFormViewController : public HubPageViewController
{
    Q_OBJECT
public:
    platform::WebView *webView() const { return m_webView; }
    platform::ProgressHud *hud() const { return m_hud; }

    // The form's address, percent-escaped as it goes out.
    virtual QString pageAddress() const = 0;

    void webViewDidFinishLoad();
    void didFailLoadWithError(const platform::WebView::Error &error);

protected:
    PortalFormViewController(const QString &title, QObject *parent);

    void viewDidLoad() override;
    QString barTitle() const override { return m_title; }

private:
    QString m_title;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::ProgressHud> m_hud;
};
