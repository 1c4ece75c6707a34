#pragma once

#include "lookups/LookupNavigationBar.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QVariantMap>

// The social-security account page: the holder's data and the latest month's payments into the
// five insurances, from the login reply; it never reloads. The rows lie in a web view that
// loads no page.
class SBZHViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SBZHViewController(QObject *parent = nullptr);

    QVariantMap personalDict() const { return m_personalDict; }
    void setPersonalDict(const QVariantMap &dict) { m_personalDict = dict; }
    platform::WebView *webView() const { return m_webView; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void actionBack();

protected:
    void viewDidLoad() override;

private:
    void loadSBCXViewController();

    QVariantMap m_personalDict;
    QPointer<platform::WebView> m_webView;
    QPointer<LookupNavigationBar> m_navigationBar;
};
