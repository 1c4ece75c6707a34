#include "lookups/HMTCXCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

HMTCXCell::HMTCXCell(const QRectF &frame, QWidget *parent)
    : CollectionViewCell(frame, parent)
{
    const double width = frame.width();
    const double height = frame.height();
    setBackgroundColor(Qt::transparent);
    m_cellView = new View(QRectF(0, 0, width, height), contentView());
    m_cellView->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_flagImage = new ImageView(QRectF(5, (height - 40) / 2, 40, 40), m_cellView);
    m_nameLabel = new Label(QRectF(55, (height - 30) / 2, width - 60, 30), m_cellView);
    auto *line = new View(QRectF(0, height - 1, width, 1), m_cellView);
    line->setBackgroundColor(QColor(170, 170, 170));
}

void HMTCXCell::setHighlighted(bool highlighted)
{
    CollectionViewCell::setHighlighted(highlighted);
    m_cellView->setBackgroundColor(CommonUtil::colorWithHexString(highlighted ? QStringLiteral("#c6c6c6") : QStringLiteral("#ffffff")));
}
