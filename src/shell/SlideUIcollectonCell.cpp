#include "shell/SlideUIcollectonCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <QMarginsF>

namespace {
constexpr double itemWidth = 60;
constexpr double nameFontSize = 14;
constexpr double smallestNameFontSize = 10;
} // namespace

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
    m_nameLable->setFont(platform::Font::systemFontOfSize(nameFontSize));
}

void SlideUIcollectonCell::setNameRoom(double width)
{
    m_nameRoom = qMax(itemWidth, width);
    // The cell and its content draw into the room beside them; the frames stay the device's.
    const double beyond = qMax(0.0, nameLeft + m_nameRoom - itemWidth);
    const auto overflow = [beyond](const QRectF &) { return QMarginsF(0, 0, beyond, 0); };
    layer()->setOverflow(overflow);
    platform::Layer::of(contentView())->setOverflow(overflow);
    fitName();
}

void SlideUIcollectonCell::layoutSubviews()
{
    m_background->setFrame(0, 0, 60, 80);
    m_slideImage->setFrame(0, 0, 60, 60);
    fitName();
}

void SlideUIcollectonCell::fitName()
{
    m_nameLable->setFrame(nameLeft, 60, m_nameRoom, 20);
    constexpr double unlimited = 100000;
    double size = nameFontSize;
    m_nameLable->setFont(platform::Font::systemFontOfSize(size));
    while (size > smallestNameFontSize && m_nameLable->sizeThatFits(unlimited).width() > m_nameRoom) {
        size -= 1;
        m_nameLable->setFont(platform::Font::systemFontOfSize(size));
    }
}
