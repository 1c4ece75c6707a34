#include "columns/TopicNormalCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

const QString TopicNormalCell::identifier = QStringLiteral("TopicNormalCell");

TopicNormalCell::TopicNormalCell(Style, const QString &reuseIdentifier, QWidget *parent)
    : TopicTitleCell(reuseIdentifier, 10, 20, 195, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_picture = new ImageView(QRectF(206, 10, 88, 66), panel());
}

void TopicNormalCell::showTopic(const TopicEntity &topic)
{
    TopicTitleCell::showTopic(topic);
    m_picture->setImageWithURL(QUrl(topic.strTopicPic.value_or(QString())), Image::named(QStringLiteral("infoDefalt.png")));
}
