/*
 * Builds a grey footer strip with a 40-point spinner that stays hidden until code outside shows
 * it.
 */
#include "lookups/CollectionFootView.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/RefreshIndicator.h"

CollectionFootView::CollectionFootView(const QRectF &frame, QWidget *parent)
    : CollectionReusableView(frame, parent)
{
    setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#f8f8f8")));
    m_indicate = new platform::RefreshIndicator(this);
    // Centred by the screen's width, not the frame's: 320 points give x = 140.
    m_indicate->setFrame((platform::Screen::width() - 40) / 2.0, 0, 40, 40);
    m_indicate->hide();
}
