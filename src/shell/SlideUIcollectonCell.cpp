#include "shell/SlideUIcollectonCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

SlideUIcollectonCell::SlideUIcollectonCell(const QRectF &frame, QWidget *parent)
    : platform::CollectionViewCell(frame, parent)
{
    m_background = new platform::View;
    m_background->setBackgroundColor(Qt::transparent);
    setBackgroundView(m_background);
    m_slideImage = new platform::ImageView(contentView());
    m_slideImage->setImageNamed(QStringLiteral("slideImage.png"));
    m_nameLable = new platform::Label(contentView());
    m_nameLable->setTextColor(Qt::white);
    m_nameLable->setTextAlignment(Qt::AlignLeft);
    m_nameLable->setFont(platform::Font::systemFontOfSize(14));
}

void SlideUIcollectonCell::layoutSubviews()
{
    m_background->setFrame(0, 0, 60, 80);
    m_slideImage->setFrame(0, 0, 60, 60);
    m_nameLable->setFrame(5, 60, 60, 20);
}
