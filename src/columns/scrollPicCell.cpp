#include "columns/scrollPicCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"

using namespace platform;

const QString scrollPicCell::identifier = QStringLiteral("kTopPicLargerCell_8");

scrollPicCell::scrollPicCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : PictureSliderCell(style, reuseIdentifier, parent)
{
}

void scrollPicCell::setCellData(const QList<TopicEntity> &dataList, int index)
{
    if (index < 0 || index >= dataList.size())
        return;
    removePictures();
    const TopicEntity &topic = dataList.at(index);
    captionLabel()->setText(topic.strTopicName.value_or(QString()));
    const QString urls = topic.strTopicPic.value_or(QString());
    if (urls.trimmed().isEmpty())
        return;
    const QStringList pictures = urls.split(QLatin1Char(','));
    const int count = int(pictures.size());
    pageControl()->setHidden(count == 1);
    if (count > 1)
        showPages(count);
    showPictures(pictures);
}
