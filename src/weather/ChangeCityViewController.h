/*
 * Declares a page that is its own table delegate and works on a saved-city list handed in by its
 * opener. The opener sets the list and the resource id first; loading the view then creates the
 * widgets and requests the cities, and the delegate methods serve the sections built from the
 * answer.
 */
#pragma once

#include "platform/ui/IndexedLetterTableView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "weather/CityEntity.h"
#include "weather/SaveCityFile.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>

// The city picker ("添加城市"): the portal's cities in sections A to Z in an indexed letter
// table; a tapped city is added to the saved cities (written at once) and the grid shows again.
class ChangeCityViewController : public platform::ViewController, public platform::IndexedLetterTableViewDelegate
{
    Q_OBJECT
public:
    // One section: its letter and its cities in table order.
    struct CitySection
    {
        // The letter as one-character text, used both as the section's header and as its entry in
        // the index.
        QString indexTitle;
        QList<CityEntity> data;
    };

    explicit ChangeCityViewController(QObject *parent = nullptr);

    SavedCities pageContent() const { return m_pageContent; }
    // Has to be called before a row can be tapped: the tap handler dereferences the list without a
    // check.
    void setPageContent(SavedCities cities) { m_pageContent = std::move(cities); }
    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }
    // Empty until the request has succeeded; holds only letters that have cities.
    QList<CitySection> citydataSource() const { return m_citydataSource; }
    platform::IndexedLetterTableView *contactTableView() const { return m_contactTableView; }
    // The name of the city tapped last, empty before the first tap.
    QString webName() const { return m_webName; }
    TopView *topView() const { return m_topView; }
    platform::ProgressHud *progressHud() const { return m_hud; }

    void createNavgation();
    void createTableView();
    void requstCityData();
    void leftButtonAction();

    int numberOfSectionsInTableView(platform::TableView *table) override;
    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(platform::TableView *table, int section) override;
    double heightForHeaderInSection(platform::TableView *table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    QStringList sectionIndexTitlesForIndexedLetterTable(platform::IndexedLetterTableView *view) override;

    // Shown for a failed request and also for a successful one that yields no cities.
    static QString failureMessage() { return QStringLiteral("网络原因,请求城市数据失败"); }

protected:
    void viewDidLoad() override;

private:
    void showCities();
    void failed();

    SavedCities m_pageContent;
    QString m_resourceid;
    QList<CitySection> m_citydataSource;
    QString m_webName;
    // These three are null until viewDidLoad has created the widgets, and become null again when a
    // widget is destroyed, so callers of the accessors have to allow for null.
    QPointer<platform::IndexedLetterTableView> m_contactTableView;
    QPointer<TopView> m_topView;
    QPointer<platform::ProgressHud> m_hud;
};
