#include "shell/LeftHeaderView.h"

#include "platform/core/Screen.h"
#include "platform/ui/View.h"

const QString LeftHeaderView::identifier = QStringLiteral("LeftHeaderView");

LeftHeaderView::LeftHeaderView(const QRectF &frame, QWidget *parent)
    : platform::CollectionReusableView(frame, parent)
{
    setBackgroundColor(Qt::transparent);
    m_bottomView = new platform::View(QRectF(0, 10, platform::Screen::width(), 1), this);
    m_bottomView->setBackgroundColor(QColor(225, 225, 225));
}
