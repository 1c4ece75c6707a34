#include "columns/TopPicLargerCell.h"

#include "columns/ListCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

TopPicLargerCell::TopPicLargerCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : PictureSliderCell(style, reuseIdentifier, parent)
{
}

ImageView *TopPicLargerCell::bigImageView() const
{
    const QList<ImageView *> shown = pictures();
    return shown.isEmpty() ? nullptr : shown.last();
}

void TopPicLargerCell::setCellData(const QList<TitleEntity> &list, int index)
{
    if (index < 0 || index >= list.size())
        return;
    removePictures();
    const TitleEntity &record = list.at(index);
    titleLable()->setText(record.strInfoTitle.value_or(QString()));
    const QString urls = record.strInfoPic.value_or(QString());
    if (!urls.isEmpty()) {
        const QStringList pictures = urls.split(QLatin1Char(','));
        if (pictures.size() == 1)
            removePageControl();
        else
            showPages(int(pictures.size()));
        showPictures(pictures);
    }
    titleLable()->setTextColor(ListCell::textColor(record));
}
