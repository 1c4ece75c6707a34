#pragma once

#include "platform/ui/BlurredBackgroundView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "weather/ArticleViewControllerDelegate.h"
#include "weather/WeatherRecords.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// The weather page of one saved city: six rows over a blurred background picture (an empty
// band, the current conditions, today's details, three days' forecast, the air quality and the
// living indices), asked for with weather.do when the page loads and on every pull.
class ArticleViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ArticleViewController(QObject *parent = nullptr);

    ArticleViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(ArticleViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    qint64 myIndex() const { return m_myIndex; }
    void setMyIndex(qint64 index) { m_myIndex = index; }
    QString pageContent() const { return m_pageContent; }
    void setPageContent(const QString &cityName) { m_pageContent = cityName; }
    QString cityId() const { return m_cityId; }
    void setCityId(const QString &cityId) { m_cityId = cityId; }

    const WeatherRecords &records() const { return m_records; }
    TopView *topView() const { return m_topView; }
    platform::TableView *weaterTableView() const { return m_weaterTableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::BlurredBackgroundView *backgroundView() const { return m_backgroundView; }
    platform::ProgressHud *progressHud() const { return m_hud; }
    // The background picture shown now.
    QString backgroundImageName() const { return m_backgroundImageName; }

    void requstWeather();
    void pullToRefresh();
    void extraButtonAction();
    void leftButtonAction();
    static void animationEaseIn(QWidget *view);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    // Row 0's height and the offset a tap on it scrolls to: taller screens have more room.
    static double firstRowHeight();
    static double firstRowTapOffset();
    static const QStringList backgroundPictures;
    static constexpr double easeInSeconds = 0.8;

protected:
    void viewDidLoad() override;

private:
    void scrollViewDidScroll(platform::ScrollView *scrollView);
    void showReply(const QString &replyText);
    void fillCell(platform::TableViewCell *cell) const;

    ArticleViewControllerDelegate m_delegate;
    QString m_resourceId;
    qint64 m_myIndex = 0;
    QString m_pageContent;
    QString m_cityId;
    WeatherRecords m_records;
    QString m_backgroundImageName;
    QPointer<TopView> m_topView;
    QPointer<platform::TableView> m_weaterTableView;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<platform::BlurredBackgroundView> m_backgroundView;
    QPointer<platform::ProgressHud> m_hud;
};
