/*
 * Draws a list item as one wide picture with a single title line and a badge beneath it. The
 * constructor makes the views, setCellData() fills them from one record, and layoutSubviews()
 * places them from the card's width.
 */
#include "columns/OnePicLargerCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

OnePicLargerCell::OnePicLargerCell(const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 1))
    , m_imageView(makePicture())
    , m_hostImageView(makeBadge())
{
    m_imageView->setImageNamed(QStringLiteral("infoDefalt.png"));
    // One line under the picture: a longer title ends in "…", as on the device.
    m_titleLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
}

void OnePicLargerCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    m_titleLable->setTextColor(textColor(record));
    m_titleLable->setText(record.strInfoTitle.value_or(QString()));
    showPicture(m_imageView, pictures(record), 0, QStringLiteral("middle"));
    changeHostImage(record);
}

void OnePicLargerCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, nullptr, m_hostImageView);
}

double OnePicLargerCell::cardHeight()
{
    // Follows the 16:9 picture: 160 points of extra width add 90, giving 295.
    return 205 + Screen::extraWidth() * 9.0 / 16;
}

void OnePicLargerCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(cardHeight());
    const double card = bottom()->bounds().width();
    m_imageView->setFrame(10, 10, card - 20, (card - 20) * 9 / 16);
    // A card 300 wide has a picture of 280 by 157.5 ending at 167.5. The title then spans 10 to
    // 270 from 172.5 down to 202.5, and the badge takes 270 to 290.
    const QRectF title(10, m_imageView->frame().bottom() + 5, card - 40, 30);
    m_titleLable->setFrame(title);
    m_hostImageView->setFrame(title.right(), title.y() + 8, 20, 10);
}
