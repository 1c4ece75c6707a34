#pragma once

#include "weather/StreetReply.h"
#include "weather/streetWebViewControllerDelegate.h"
#include "widgets/TopView.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

// The street-level panorama nearest a located list item: once its view loads it asks the map
// service for the panorama within 100 metres of the item's location and shows that panorama's
// map page. The opener sets the location before the view loads.
class StreetWebViewViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit StreetWebViewViewController(QObject *parent = nullptr);

    // Latitude and longitude joined by a comma.
    QString strPoiLocation() const { return m_strPoiLocation; }
    void setStrPoiLocation(const QString &strPoiLocation) { m_strPoiLocation = strPoiLocation; }
    // The panorama id from the lookup; empty when the lookup found none.
    QString streetId() const { return m_streetId; }
    void setStreetId(const QString &streetId) { m_streetId = streetId; }
    streetWebViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const streetWebViewControllerDelegate &delegate) { m_delegate = delegate; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::WebView *webView() const { return m_webView; }

    // The panorama lookup; its reply loads the map page.
    void requestStreet();
    // The bar's left button: the delegate's back when it answers, otherwise a pop.
    void actionBack();

    // The map page of the panorama, its id percent-encoded.
    static QString pageAddress(const QString &streetId);

    static inline const QString titleText = QStringLiteral("街景");

protected:
    void viewDidLoad() override;

private:
    void showStreet(const StreetReply &panoramaId);

    QString m_strPoiLocation;
    QString m_streetId;
    streetWebViewControllerDelegate m_delegate;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::WebView> m_webView;
};
