#pragma once

#include "weather/StreetDemoViewControllerDelegate.h"
#include "weather/StreetReply.h"
#include "weather/StreetWebViewViewController.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

// A form that finds the street view of an address: the address's position from the map
// service, the panorama nearest it, then the street-view page of that position. Nothing in the
// client opens it.
class StreetDemoViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit StreetDemoViewController(QObject *parent = nullptr);

    StreetDemoViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const StreetDemoViewControllerDelegate &delegate) { m_delegate = delegate; }
    QString lat() const { return m_lat; }
    QString lng() const { return m_lng; }
    QString streetId() const { return m_streetId; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextField *region() const { return m_region; }
    platform::TextField *address() const { return m_address; }
    platform::Button *button() const { return m_button; }
    // The street-view page the form pushed last.
    StreetWebViewViewController *viewController() const { return m_viewController; }

    // The button: an address is needed, the region may be empty.
    void enterIn();
    void requsetLocation();
    // Looks up the panorama at "lat,lng" and pushes the street-view page of that position.
    void requestStreet();
    void actionBack();

    static inline const QString addressMissing = QStringLiteral("请输入地址");

protected:
    void viewDidLoad() override;

private:
    platform::TextField *makeField(const QString &placeholder, double y);
    void keepPosition(const StreetPosition &position);
    void openStreet(const StreetReply &panoramaId);

    StreetDemoViewControllerDelegate m_delegate;
    QString m_lat;
    QString m_lng;
    QString m_streetId;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TextField> m_region;
    QPointer<platform::TextField> m_address;
    QPointer<platform::Button> m_button;
    QPointer<StreetWebViewViewController> m_viewController;
};
