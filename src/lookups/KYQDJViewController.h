#pragma once

#include "scaffold/MinistryPageViewController.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QStringList>

// The mineral-right registration lookup: the portal's search form (/mail/mineral/index.do)
// in a web view under two tabs, "探矿权" and "采矿权"; every tab pick, also of the tab shown,
// loads the form afresh. The overlay shows over the first load only.
class KYQDJViewController : public MinistryPageViewController
{
    Q_OBJECT
public:
    explicit KYQDJViewController(QObject *parent = nullptr);

    QStringList dataArray() const { return m_dataArray; }
    // A search field that the page itself never places.
    platform::TextField *searchField() const { return m_searchField; }
    void setSearchField(platform::TextField *field) { m_searchField = field; }
    ViewPagerController *controller() const { return m_controller; }
    platform::WebView *webView() const { return m_webView; }
    platform::ProgressHud *hud() const { return m_hud; }

    void setData();
    // The portal page the web view shows.
    static QUrl portalPage();
    void labelDidChangeTabToIndex(platform::Label *label, unsigned index);
    void webViewDidFinishLoad();
    void didFailLoadWithError(const platform::WebView::Error &error);
    // Opens the result page for the search field's text; an empty text only says so.
    void btnClicked();
    void actionTap();
    bool textFieldShouldReturn();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    platform::Label *viewForTabAtIndex(unsigned index) const;

    QStringList m_dataArray;
    QPointer<platform::TextField> m_searchField;
    QPointer<ViewPagerController> m_controller;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::ProgressHud> m_hud;
};
