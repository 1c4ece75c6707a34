/*
 * Shows one micro-blog post as a card. The constructor builds the views once with their fixed
 * fonts and colours, setCellData fills them from a record, and layoutSubviews places them. Only
 * the words vary in height, so their measured height is what moves the picture down. setCellData
 * ends by laying out again, since new words make the old frames stale.
 */
#include "reading/WeiBoCell.h"

#include "util/CommonUtil.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

WeiBoCell::WeiBoCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    // The card hangs on the content view and the other views on the card, so their frames count
    // from the card's corner and they move with it.
    m_bottom = new View(contentView());
    m_bottom->setBackgroundColor(Qt::white);

    m_titleImage = new ImageView(m_bottom);
    m_titleImage->setBackgroundColor(Qt::transparent);

    m_nickLabel = new Label(m_bottom);
    m_nickLabel->setFont(Font::systemFontOfSize(17));
    m_nickLabel->setBackgroundColor(Qt::transparent);
    m_nickLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nickLabel->setNumberOfLines(1);

    m_timeLabel = new Label(m_bottom);
    m_timeLabel->setFont(Font::systemFontOfSize(12));
    m_timeLabel->setTextColor(QColor(143, 143, 143));
    m_timeLabel->setBackgroundColor(Qt::transparent);
    m_timeLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLabel->setNumberOfLines(1);

    m_abstractLable = new Label(m_bottom);
    m_abstractLable->setFont(Font::systemFontOfSize(16));
    m_abstractLable->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_abstractLable->setBackgroundColor(Qt::transparent);
    m_abstractLable->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_abstractLable->setNumberOfLines(0);

    m_contentImage = new ImageView(m_bottom);
    m_contentImage->setBackgroundColor(QColor(Qt::lightGray));
    // Aspect fill scales the picture until it covers the frame and lets the surplus run over the
    // edges; the clipping below cuts that off.
    m_contentImage->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_contentImage->setClipsToBounds(true);
    m_contentImage->layer()->setBorderWidth(1);
    m_contentImage->layer()->setBorderColor(QColor(221, 221, 221));
    m_contentImage->layer()->setShadowColor(Qt::gray);
    m_contentImage->layer()->setShadowOffset(QSizeF(0, 0));
    m_contentImage->layer()->setShadowOpacity(0.15);
}

void WeiBoCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The card leaves 7 points at either side and 5 above it, and reaches the bottom of the row:
    // on a 320-point screen it is 306 wide, in a 215-point row 210 high.
    m_bottom->setFrame(7, 5, Screen::width() - 14, contentView()->bounds().height() - 5);
    m_titleImage->setFrame(10, 10, 45, 45);
    m_nickLabel->setFrame(65, 10, 200, 30);
    m_timeLabel->setFrame(65, 38, 150, 15);
    // The font must stay the one set on m_abstractLable, or the height will not fit the drawn
    // words. The huge height limit leaves the measurement bounded by the width alone.
    const float textHeight = PentharUtil::calculateHeightOfLabelWithLableText(m_abstractLable->text(), Font::systemFontOfSize(16),
                                                                              QSizeF(300, 1.0e7));
    const double x = m_titleImage->frame().x();
    m_abstractLable->setFrame(x, 60, Screen::width() - 34, textHeight);
    // The picture starts ten points below the words, which start at 60: words 40 high end at 100
    // and the picture takes 110 to 210. With the 5 points above the card, such a row needs at
    // least 215.
    m_contentImage->setFrame(x, textHeight + 70, 134, 100);
}

void WeiBoCell::setCellData(const QList<TitleEntity> &list, int index)
{
    // index must lie within the list; QList::at does not answer a default for one outside it.
    const TitleEntity &record = list.at(index);
    // The fields are used as WeiBoService fills them: strInfoFrom is the address of the head
    // picture and strInfoTitle the author's name.
    const QString head = record.strInfoFrom.value_or(QString());
    const QPixmap defaultHead = Image::named(QStringLiteral("defaulthead.png"));
    if (head.isEmpty())
        m_titleImage->setImage(defaultHead);
    else
        m_titleImage->setImageWithURL(QUrl(head), defaultHead);
    m_nickLabel->setText(record.strInfoTitle.value_or(QString()));
    // The time is a number kept as text, in milliseconds when WeiBoService wrote it. The blank
    // test comes first because the other branch dereferences the optional.
    m_timeLabel->setText(StringUtil::isEmpty(record.strInfoTime, true)
                             ? QString()
                             : PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(*record.strInfoTime)));
    m_abstractLable->setText(record.strInfoSubtext.value_or(QString()));
    const bool hasPicture = !StringUtil::isEmpty(record.strInfoPic, true);
    // Set for posts with and without a picture, since a reused cell still carries the state of its
    // last post.
    m_contentImage->setHidden(!hasPicture);
    if (hasPicture)
        m_contentImage->setImageWithURL(QUrl(*record.strInfoPic), Image::named(QStringLiteral("infoDefalt.png")));
    layoutSubviews();
}
