#pragma once

#include "columns/BaseCardEntity.h"
#include "columns/BaseCardListBigCellDelegate.h"

#include "platform/ui/CollectionViewCell.h"

#include <QList>

namespace platform {
class ImageView;
class PageControl;
class ScrollView;
}

// The head of a card: a slider of the card's first items, one stretched picture a page, with
// page dots; a tap hands the list the page shown.
class BaseCardListBigCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit BaseCardListBigCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    const QList<BaseCardEntity> &baseCardEntity() const { return m_baseCardEntity; }
    void setBaseCardEntity(const QList<BaseCardEntity> &items) { m_baseCardEntity = items; }
    const BaseCardListBigCellDelegate &delegate() const { return m_delegate; }
    void setDelegate(const BaseCardListBigCellDelegate &delegate) { m_delegate = delegate; }

    platform::ScrollView *bigImageScrollView() const { return m_bigImageScrollView; }
    platform::PageControl *pageControl() const { return m_pageControl; }
    int currentIndex() const { return m_currentIndex; }

    // Rebuilds the slider from baseCardEntity, back on its first page.
    void setCellData();
    void scrollViewDidScroll();
    void handleSingleTapFrom();

protected:
    void layoutSubviews();
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<BaseCardEntity> m_baseCardEntity;
    BaseCardListBigCellDelegate m_delegate;
    platform::ScrollView *m_bigImageScrollView;
    platform::PageControl *m_pageControl;
    QList<platform::ImageView *> m_pages;
    int m_currentIndex = 0;
};
