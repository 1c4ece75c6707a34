#include "columns/PictureSliderCell.h"

#include "columns/PictureSlider.h"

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

PictureSliderCell::PictureSliderCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    const double width = Screen::width();
    setBackgroundColor(Qt::transparent);
    m_scrollView = new ScrollView(QRectF(0, 0, width, sliderHeight), contentView());
    PictureSlider::setUp(m_scrollView, [this] { scrollViewDidScroll(); });
    auto *tap = new TapGestureRecognizer(m_scrollView);
    connect(tap, &GestureRecognizer::triggered, this, &PictureSliderCell::handleSingleTapFrom);

    m_pageControl = new PageControl(QRectF(230, 150, 100, 50), contentView());
    m_pageControl->layer()->setCornerRadius(8);

    m_titleBand = new ImageView(QRectF(0, 190, width, 30), contentView());
    m_titleBand->setImageNamed(QStringLiteral("fullImageCell_info_backView.png"));

    m_captionLabel = new Label(QRectF(10, 190, width - 20, 30), contentView());
    m_captionLabel->setFont(Font::systemFontOfSize(17));
    m_captionLabel->setTextColor(Qt::white);
    m_captionLabel->setBackgroundColor(Qt::transparent);
    m_captionLabel->setTextAlignment(Qt::AlignLeft);
    m_captionLabel->setNumberOfLines(1);
}

PictureSliderCell::~PictureSliderCell()
{
    // Taken out of the cell, the dots belong to nobody else.
    if (!m_pageControl->parent())
        delete m_pageControl;
}

QList<ImageView *> PictureSliderCell::pictures() const
{
    QList<ImageView *> result;
    for (const QPointer<ImageView> &picture : m_pictures) {
        if (picture)
            result << picture;
    }
    return result;
}

void PictureSliderCell::removePictures()
{
    for (const QPointer<ImageView> &picture : std::as_const(m_pictures)) {
        if (picture)
            delete picture.data();
    }
    m_pictures.clear();
}

void PictureSliderCell::showPictures(const QStringList &addresses)
{
    const double width = Screen::width();
    m_scrollView->setContentSize(QSizeF(addresses.size() * width, sliderHeight));
    for (int i = 0; i < addresses.size(); ++i) {
        auto *picture = new ImageView(QRectF(i * width, 0, width, sliderHeight));
        m_scrollView->addSubview(picture);
        picture->setImageWithURL(QUrl(addresses.at(i)), Image::named(QStringLiteral("infoDefalt.png")));
        m_pictures << picture;
    }
}

void PictureSliderCell::showPages(int count)
{
    m_pageControl->setNumberOfPages(count);
    const QPointF centre = m_pageControl->frame().center();
    const QSizeF size(16.0 * count, 16);
    m_pageControl->setFrame(QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()));
}

void PictureSliderCell::removePageControl()
{
    m_pageControl->removeFromSuperview();
}

void PictureSliderCell::scrollViewDidScroll()
{
    m_pageControl->setCurrentPage(int(std::abs(m_scrollView->contentOffset().x()) / m_scrollView->frame().width()));
}

void PictureSliderCell::handleSingleTapFrom()
{
    if (const std::function<void()> slot = topPicTap())
        slot();
}
