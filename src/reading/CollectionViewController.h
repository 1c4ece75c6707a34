#pragma once

#include "columns/TitleEntity.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class ScreenMakers;

namespace platform {
class RefreshControl;
}

// The back target of the favourites; an empty slot is a call it does not answer.
struct CollectionViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// "我的收藏": every favourite the device keeps, read at load and on pull-down, drawn in the list
// cell styles; a saved article or picture set opens again. With no favourite it shows its
// empty state.
class CollectionViewController : public platform::ViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit CollectionViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    CollectionViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const CollectionViewControllerDelegate &delegate) { m_delegate = delegate; }
    const QList<TitleEntity> &collectionData() const { return m_collectionData; }
    QString url() const { return m_url; }
    QString tableStyle() const { return m_tableStyle; }
    platform::View *noFavoritesPic() const { return m_noFavoritesPic; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }

    void leftButtonAction();
    // Every favourite; "page" is the page size, 20 when missing. Shows or hides the empty state.
    QList<TitleEntity> findInfoList(const QVariantMap &params);
    void showNoFavoriteContent();
    void hideNoFavoriteContent();
    void pullToRefresh();
    void didSelectRow(const QList<TitleEntity> &list, int index);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    static inline const QString emptyText = QStringLiteral("您还没有收藏文章");

protected:
    void viewDidLoad() override;

private:
    const ScreenMakers &m_makers;
    CollectionViewControllerDelegate m_delegate;
    QList<TitleEntity> m_collectionData;
    QString m_url;
    QString m_tableStyle;
    QPointer<platform::View> m_noFavoritesPic;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_tableView;
    platform::RefreshControl *m_refreshControl = nullptr;
};
