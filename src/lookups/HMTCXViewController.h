#pragma once

#include "lookups/LookupNavigationBar.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace platform {
class RefreshControl;
}

// The hotline directory: a grid of the categories /Interface/HMT/HMTCX.jsp lists, two tiles
// a row on a 320-point screen, each opening its category's list. Every visit asks again, and so
// does a pull on the grid, so that a grid a dropped request left empty can still be filled; a
// reply that is not a list of categories shows none.
class HMTCXViewController : public platform::ViewController,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    HMTCXViewController(const QString &resUrl, const QString &resId, const QString &resName, const QString &HMTInfoUrl,
                        const QString &HMTDetailUrl, QObject *parent = nullptr);

    QString resUrl() const { return m_resUrl; }
    QString resId() const { return m_resId; }
    QString resName() const { return m_resName; }
    QString HMTInfoUrl() const { return m_HMTInfoUrl; }
    QString HMTDetailUrl() const { return m_HMTDetailUrl; }
    QVariantList dataArray() const { return m_dataArray; }
    platform::CollectionView *collectionTable() const { return m_collectionTable; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void requestHmtList();
    void actionBack();

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *view, const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void showCategories(const QList<QVariantMap> &categories);
    QString m_resUrl;
    QString m_resId;
    QString m_resName;
    QString m_HMTInfoUrl;
    QString m_HMTDetailUrl;
    QVariantList m_dataArray;
    QPointer<platform::CollectionView> m_collectionTable;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<LookupNavigationBar> m_navigationBar;
};
