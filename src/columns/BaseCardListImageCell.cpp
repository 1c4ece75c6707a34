#include "columns/BaseCardListImageCell.h"

#include "util/ArrayUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

BaseCardListImageCell::BaseCardListImageCell(const QRectF &frame, QWidget *parent)
    : CardItemCell(frame, parent)
    , m_imageView(new ImageView(contentView()))
{
    contentView()->setBackgroundColor(Qt::white);
    m_imageView->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setBackgroundColor(Qt::white);
    layoutSubviews();
}

void BaseCardListImageCell::setCellData(const QList<BaseCardEntity> &list, int index)
{
    CardItemCell::setCellData(list, index);
    const BaseCardEntity &item = list.at(index);
    const QPixmap placeholder = Image::named(QStringLiteral("infoDefalt.png"));
    if (StringUtil::isEmpty(item.strInfoPic, true)) {
        // A load of the cell's former item must not land here later.
        m_imageView->setImageWithURL(QUrl(), placeholder);
        return;
    }
    const std::optional<QStringList> parts = ArrayUtil::splitString(*item.strInfoPic, QStringLiteral(","));
    const QString first = parts && !parts->isEmpty() ? parts->first() : *item.strInfoPic;
    m_imageView->setImageWithURL(QUrl(first), placeholder);
}

void BaseCardListImageCell::layoutSubviews()
{
    m_imageView->setFrame(10, 10, 88, 66);
    titleLable()->setFrame(108, 10, 195, 51);
    timeLable()->setFrame(108, 65, 68, 10);
    sourceLable()->setFrame(176, 65, 120, 10);
    bottomBorder()->setFrame(0, 89, Screen::width() - 14, 1);
}
