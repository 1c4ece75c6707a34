#include "columns/scrollPicCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

#include <QUrl>

#include <cmath>

using namespace platform;

const QString scrollPicCell::identifier = QStringLiteral("kTopPicLargerCell_8");

namespace {
constexpr double sliderHeight = 220;
}

scrollPicCell::scrollPicCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    const double width = Screen::width();
    setBackgroundColor(Qt::transparent);
    m_scrollView = new ScrollView(QRectF(0, 0, width, sliderHeight), contentView());
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    ScrollViewDelegate scrolling;
    scrolling.scrollViewDidScroll = [this](ScrollView *) { scrollViewDidScroll(); };
    m_scrollView->setDelegate(scrolling);
    auto *tap = new TapGestureRecognizer(m_scrollView);
    connect(tap, &GestureRecognizer::triggered, this, &scrollPicCell::handleSingleTapFrom);

    m_pageControl = new PageControl(QRectF(230, 150, 100, 50), contentView());
    m_pageControl->layer()->setCornerRadius(8);

    auto *band = new ImageView(QRectF(0, 190, width, 30), contentView());
    band->setImageNamed(QStringLiteral("fullImageCell_info_backView.png"));

    m_captionLabel = new Label(QRectF(10, 190, width - 20, 30), contentView());
    m_captionLabel->setFont(Font::systemFontOfSize(17));
    m_captionLabel->setTextColor(Qt::white);
    m_captionLabel->setBackgroundColor(Qt::transparent);
    m_captionLabel->setTextAlignment(Qt::AlignLeft);
    m_captionLabel->setNumberOfLines(1);
}

QList<ImageView *> scrollPicCell::pictures() const
{
    QList<ImageView *> result;
    for (const QPointer<ImageView> &picture : m_pictures) {
        if (picture)
            result << picture;
    }
    return result;
}

void scrollPicCell::setCellData(const QList<TopicEntity> &dataList, int index)
{
    if (index < 0 || index >= dataList.size())
        return;
    for (const QPointer<ImageView> &picture : std::as_const(m_pictures)) {
        if (picture)
            delete picture.data();
    }
    m_pictures.clear();
    const TopicEntity &topic = dataList.at(index);
    m_captionLabel->setText(topic.strTopicName.value_or(QString()));
    const QString urls = topic.strTopicPic.value_or(QString());
    if (urls.trimmed().isEmpty())
        return;
    const QStringList pictures = urls.split(QLatin1Char(','));
    const double width = Screen::width();
    const int count = int(pictures.size());
    m_scrollView->setContentSize(QSizeF(count * width, sliderHeight));
    m_pageControl->setHidden(count == 1);
    if (count > 1) {
        m_pageControl->setNumberOfPages(count);
        const QPointF centre = m_pageControl->frame().center();
        const QSizeF size((count - 1) * 16 + 16, 16);
        m_pageControl->setFrame(QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()));
    }
    for (int i = 0; i < count; ++i) {
        auto *picture = new ImageView(QRectF(i * width, 0, width, sliderHeight));
        m_scrollView->addSubview(picture);
        picture->setImageWithURL(QUrl(pictures.at(i)), Image::named(QStringLiteral("infoDefalt.png")));
        m_pictures << picture;
    }
}

void scrollPicCell::scrollViewDidScroll()
{
    m_pageControl->setCurrentPage(int(std::abs(m_scrollView->contentOffset().x()) / m_scrollView->frame().width()));
}

void scrollPicCell::handleSingleTapFrom()
{
    if (m_delegate.topPicTap)
        m_delegate.topPicTap();
}
