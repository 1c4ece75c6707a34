#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "weather/ChangeCityViewController.h"
#include "weather/SaveCityFile.h"
#include "weather/SaveCityViewController.h"
#include "weather/WeaterViewCityControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace platform {
class SlideShield;
}

// The city management: the saved-city grid and the city picker side by side in a paged
// scroll view, the panes shrinking a little as they scroll away. Both work on the module's
// own saved-city list.
class WeaterViewCityController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WeaterViewCityController(QObject *parent = nullptr);

    WeaterViewCityControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(WeaterViewCityControllerDelegate delegate) { m_delegate = std::move(delegate); }
    SavedCities pageContent() const { return m_pageContent; }
    void setPageContent(SavedCities cities) { m_pageContent = std::move(cities); }
    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }

    platform::ScrollView *scrollView() const { return m_scrollView; }
    SaveCityViewController *mainPane() const { return m_main; }
    ChangeCityViewController *setPane() const { return m_set; }

    void initViewControllerWithMain(SaveCityViewController *main, ChangeCityViewController *set);
    // The container whose view loaded last.
    static WeaterViewCityController *getMain();
    // From the picker pane: scrolls back to the grid; from any other pane nothing.
    void backView(platform::ViewController *pane);
    void pushWeaterViewController();
    void pushToChangeCityViewController();

    // The scale of the pane at that index for a horizontal offset.
    static double paneScale(double offset, int index, double width);

protected:
    void viewDidLoad() override;

private:
    void scrollViewDidScroll();
    // Slides the pane at the frame into view as a screen slides: no touch reaches the panes
    // until the slide is over.
    void slideTo(const QRectF &pane);

    WeaterViewCityControllerDelegate m_delegate;
    SavedCities m_pageContent;
    QString m_resourceid;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<SaveCityViewController> m_main;
    QPointer<ChangeCityViewController> m_set;
    QList<QPointer<platform::ViewController>> m_panes;
    QPointer<platform::SlideShield> m_shield;
    int m_paneCount = 0;
};
