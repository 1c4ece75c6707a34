#include "columns/BaseCardListBigCell.h"

#include "columns/PictureSlider.h"

#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

#include <QUrl>

#include <cmath>

using namespace platform;

BaseCardListBigCell::BaseCardListBigCell(const QRectF &frame, QWidget *parent)
    : CollectionViewCell(frame, parent)
    , m_bigImageScrollView(new ScrollView(contentView()))
    , m_pageControl(new PageControl(contentView()))
{
    contentView()->setBackgroundColor(Qt::white);
    PictureSlider::setUp(m_bigImageScrollView, [this] { scrollViewDidScroll(); });
    auto *tap = new TapGestureRecognizer(m_bigImageScrollView);
    connect(tap, &GestureRecognizer::triggered, this, &BaseCardListBigCell::handleSingleTapFrom);
    m_pageControl->layer()->setCornerRadius(8);
    m_pageControl->setHidesForSinglePage(true);
    layoutSubviews();
}

void BaseCardListBigCell::setCellData()
{
    qDeleteAll(m_pages);
    m_pages.clear();
    const double pageWidth = Screen::width() - 34;
    const int n = int(m_baseCardEntity.size());
    const QPixmap placeholder = Image::named(QStringLiteral("infoDefalt.png"));
    for (int i = 0; i < n; ++i) {
        m_bigImageScrollView->setContentSize(QSizeF((i + 1) * pageWidth, 160));
        m_pageControl->setNumberOfPages(n);
        auto *page = new ImageView(QRectF(i * pageWidth, 0, pageWidth, 160));
        m_bigImageScrollView->addSubview(page);
        page->setImageWithURL(QUrl(PictureSlider::firstPicture(m_baseCardEntity.at(i).strInfoPic)), placeholder);
        m_pages.append(page);
    }
    layoutSubviews();
    // A reused cell may have shown a later page of a longer card.
    m_bigImageScrollView->setContentOffset(QPointF(0, 0), false);
    m_currentIndex = 0;
    m_pageControl->setCurrentPage(0);
}

void BaseCardListBigCell::layoutSubviews()
{
    m_bigImageScrollView->setFrame(10, 0, Screen::width() - 34, 160);
    m_pageControl->setFrame(240, 140, 50, 10);
}

void BaseCardListBigCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    layoutSubviews();
}

void BaseCardListBigCell::scrollViewDidScroll()
{
    const double width = m_bigImageScrollView->bounds().width();
    if (width <= 0)
        return;
    m_currentIndex = int(std::trunc(std::abs(m_bigImageScrollView->contentOffset().x()) / width));
    m_pageControl->setCurrentPage(m_currentIndex);
}

void BaseCardListBigCell::handleSingleTapFrom()
{
    if (m_delegate.BannerPicTap && m_currentIndex >= 0 && m_currentIndex < m_baseCardEntity.size())
        m_delegate.BannerPicTap(m_baseCardEntity, m_currentIndex);
}
