#pragma once

#include "columns/BaseMultiColumnViewControllerDelegate.h"
#include "columns/MultiColumnEntity.h"
#include "widgets/TopView.h"

#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

class ScreenMakers;

// A column group: the names of its sub-columns, each opened by the column router. From the
// side menu or a channel tab, or with none cached, it also asks the portal for fresh sub-columns.
class BaseMultiColumnViewController : public platform::ViewController,
                                      public platform::SideMenuSwipeQuestions,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit BaseMultiColumnViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QList<MultiColumnEntity> multiColumnData() const { return m_multiColumnData; }
    QString resourceName() const { return m_resourceName; }
    void setResourceName(const QString &resourceName) { m_resourceName = resourceName; }
    // The group's id: the parid of its COLUMN rows and the "cateid" it posts.
    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    // "侧边栏推出": home and user-menu buttons, side menus by swiping, fresh sub-columns.
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    // "NO_NAVIGATION": inside a channel tab, without a top bar of its own.
    QString isNavgation() const { return m_isNavgation; }
    void setIsNavgation(const QString &isNavgation) { m_isNavgation = isNavgation; }
    BaseMultiColumnViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseMultiColumnViewControllerDelegate &delegate) { m_delegate = delegate; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *multiTableView() const { return m_multiTableView; }

    void actionBack();
    void extraButton();
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;
    void rerquestDataSource();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    // A row is its sub-column: a card a press left goes with it when fresh rows move it.
    std::optional<QString> itemIdentifierForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    static constexpr double rowHeight = 72;
    // The channel's tab strip and tab bar that an embedded group leaves room for.
    static constexpr double embeddedInset = 104;

protected:
    void viewDidLoad() override;

private:
    void showCached();
    void show(const QList<MultiColumnEntity> &rows);

    const ScreenMakers &m_makers;
    QList<MultiColumnEntity> m_multiColumnData;
    QString m_resourceName;
    QString m_resourceId;
    QString m_isFrom;
    QString m_isNavgation;
    BaseMultiColumnViewControllerDelegate m_delegate;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_multiTableView;
};
