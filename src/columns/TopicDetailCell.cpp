#include "columns/TopicDetailCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

const QString TopicDetailCell::identifier = QStringLiteral("TopicDetailCell");

TopicDetailCell::TopicDetailCell(Style, const QString &reuseIdentifier, QWidget *parent)
    : TopicTitleCell(reuseIdentifier, 10, 10, 195, parent)
{
    m_detailLabel = new Label(QRectF(10, 38, 195, 50), panel());
    m_detailLabel->setFont(Font::systemFontOfSize(12));
    m_detailLabel->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080")));
    m_detailLabel->setBackgroundColor(Qt::transparent);
    m_detailLabel->setTextAlignment(Qt::AlignLeft);
    m_detailLabel->setNumberOfLines(2);
    m_picture = new ImageView(QRectF(206, 10, 88, 66), panel());
}

void TopicDetailCell::showTopic(const TopicEntity &topic)
{
    TopicTitleCell::showTopic(topic);
    m_detailLabel->setText(topic.strDetail.value_or(QString()));
    m_picture->setImageWithURL(QUrl(topic.strTopicPic.value_or(QString())), Image::named(QStringLiteral("infoDefalt.png")));
}
