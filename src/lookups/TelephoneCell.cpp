#include "lookups/TelephoneCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

TelephoneCell::TelephoneCell(const QString &reuseIdentifier, QWidget *parent)
    : HotlineCardCell(reuseIdentifier, true, parent)
{
    const QColor text = CommonUtil::colorWithHexString(QStringLiteral("#2e3031"));
    m_iconImage = new ImageView(cellView());
    m_organNameLabel = new Label(cellView());
    m_organNameLabel->setTextColor(text);
    m_numberLabel = new Label(cellView());
    m_numberLabel->setTextColor(text);
    m_numberLabel->setFont(Font::systemFontOfSize(15));
}

void TelephoneCell::layoutCard(double cardWidth, double cardHeight)
{
    const double top = (cardHeight - 40) / 2;
    m_iconImage->setFrame(10, top, 40, 40);
    // The device draws both texts past their frames; here each grows about its centre to its
    // line, so the number keeps clear of the card's bottom line.
    m_organNameLabel->setFrame(QRectF(60, top, cardWidth - 70, 20));
    m_numberLabel->setFrame(QRectF(60, top + 20 + 10, cardWidth - 70, 10));
}
