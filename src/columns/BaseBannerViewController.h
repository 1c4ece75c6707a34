#pragma once

#include "columns/BaseBannerViewControllerDelegate.h"
#include "columns/TitleEntity.h"

#include "platform/ui/ViewController.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

namespace platform {
class ImageView;
class Label;
class PageControl;
class ScrollView;
}

// The paged picture strip over a column's article list: its banner column's items, cached in
// TITLE and fetched as an article list, one picture a page with the page's title and dots below.
class BaseBannerViewController : public platform::ViewController
{
    Q_OBJECT
public:
    BaseBannerViewController(const QString &bannerid, const QString &orderType, const QString &pageSize,
                             const QString &tableListUrl, QObject *parent = nullptr);

    // Must be set before the view loads.
    QRectF bannerFrame() const { return m_bannerFrame; }
    void setBannerFrame(const QRectF &frame) { m_bannerFrame = frame; }
    const BaseBannerViewControllerDelegate &delegate() const { return m_delegate; }
    void setDelegate(const BaseBannerViewControllerDelegate &delegate) { m_delegate = delegate; }

    QString bannerid() const { return m_bannerid; }
    QString orderType() const { return m_orderType; }
    QString pageSize() const { return m_pageSize; }
    QString tableListUrl() const { return m_tableListUrl; }
    const QList<TitleEntity> &tableDataList() const { return m_tableDataList; }
    int currentIndex() const { return m_currentIndex; }

    // The request's type, anchor, pin order and stored flag.
    QString type() const { return m_type; }
    QString maxId() const { return m_maxId; }
    QString topId() const { return m_topId; }
    QString flag() const { return m_flag; }

    platform::ScrollView *bigImageScrollView() const { return m_bigImageScrollView; }
    platform::PageControl *pageControl() const { return m_pageControl; }
    platform::Label *titleLable() const { return m_titleLable; }

    void requestInfoList();
    void configHttpPara();
    QList<TitleEntity> findInfoList(const QVariantMap &params);
    // Called only with at least one record.
    void setDataListWithRefresh(const QList<TitleEntity> &list);
    void handleSingleTapFrom();
    void scrollViewDidScroll();

    static constexpr double pictureHeight = 180;

protected:
    void viewDidLoad() override;

private:
    // At the right end of the title strip, 60 wide, or as wide as the pages' dots need.
    QRectF pageControlFrame(int pages) const;

    QVariantMap listParams() const;

    QString m_bannerid;
    QString m_orderType;
    QString m_pageSize;
    QString m_tableListUrl;
    QRectF m_bannerFrame;
    BaseBannerViewControllerDelegate m_delegate;
    QList<TitleEntity> m_tableDataList;
    int m_currentIndex = 0;

    QString m_type;
    QString m_maxId;
    QString m_topId;
    QString m_flag;

    platform::ScrollView *m_bigImageScrollView = nullptr;
    platform::PageControl *m_pageControl = nullptr;
    platform::Label *m_titleLable = nullptr;
    QList<platform::ImageView *> m_pictures;
};
