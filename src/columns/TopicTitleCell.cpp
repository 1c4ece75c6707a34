#include "columns/TopicTitleCell.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

TopicTitleCell::TopicTitleCell(const QString &reuseIdentifier, double titleX, double titleY, double titleWidth,
                               QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_titleX(titleX)
    , m_titleY(titleY)
    , m_titleWidth(titleWidth)
{
    setBackgroundColor(Qt::transparent);
    m_panel = new View(QRectF(7, 5, Screen::width() - 14, 85), contentView());
    m_panel->setBackgroundColor(Qt::white);
    m_titleLabel = new Label(m_panel);
    m_titleLabel->setFont(Font::systemFontOfSize(17));
    m_titleLabel->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextAlignment(Qt::AlignLeft);
    m_titleLabel->setNumberOfLines(2);
}

void TopicTitleCell::setCellData(const QList<TopicEntity> &dataList, int index)
{
    if (index < 0 || index >= dataList.size())
        return;
    showTopic(dataList.at(index));
}

void TopicTitleCell::showTopic(const TopicEntity &topic)
{
    const QString name = topic.strTopicName.value_or(QString());
    m_titleLabel->setText(name);
    const double height = TextMeasurement::boundingSize(name, Font::systemFontOfSize(17),
                                                        QSizeF(m_panel->frame().width() - 20, 51),
                                                        TextMeasurement::Option::UsesLineFragmentOrigin
                                                            | TextMeasurement::Option::UsesFontLeading)
                              .height();
    m_titleLabel->setFrame(m_titleX, m_titleY, m_titleWidth, height);
}

void TopicTitleCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    m_panel->setBackgroundColor(highlighted ? Palette::cellHighlight() : QColor(Qt::white));
}
