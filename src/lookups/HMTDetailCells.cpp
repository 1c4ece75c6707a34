#include "lookups/HMTDetailCells.h"

#include "util/CommonUtil.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

Label *detailLabel(QWidget *card, const char *color)
{
    auto *label = new Label(card);
    label->setTextColor(CommonUtil::colorWithHexString(QString::fromLatin1(color)));
    return label;
}

const char *const captionColor = "#c6c6c6";
const char *const valueColor = "#808792";

} // namespace

DetailFirstCell::DetailFirstCell(QWidget *parent)
    : HotlineCardCell(QStringLiteral("DetailFirstCell"), false, parent)
{
    m_iconImage = new ImageView(cellView());
    m_nameLabel = detailLabel(cellView(), "#2e3031");
}

void DetailFirstCell::layoutCard(double cardWidth, double cardHeight)
{
    m_iconImage->setFrame(25, (cardHeight - 40) / 2, 40, 40);
    // The name is left-aligned: it may take the card's width up to the margin, so that a long
    // name shows whole where the device's narrower face fits it in 200 points.
    m_nameLabel->setFrame(QRectF(75, (cardHeight - 20) / 2, qMax(200.0, cardWidth - 75 - 10), 20));
}

DetailSecondCell::DetailSecondCell(QWidget *parent)
    : HotlineCardCell(QStringLiteral("DetailSecondCell"), true, parent)
{
    m_numberLabel1 = detailLabel(cellView(), captionColor);
    m_numberLabel2 = detailLabel(cellView(), valueColor);
    m_callBtn = new Button(cellView());
    m_callBtn->setImageNamed(QStringLiteral("HMT_call"));
    connect(m_callBtn, &Button::touchUpInside, this, [this] {
        if (m_delegate.callBtnClicked)
            m_delegate.callBtnClicked(m_row);
    });
}

void DetailSecondCell::layoutCard(double cardWidth, double cardHeight)
{
    const double top = (cardHeight - 40) / 2;
    m_numberLabel1->setFrame(QRectF(10, top, cardWidth - 70, 15));
    m_numberLabel2->setFrame(QRectF(10, top + 25, cardWidth - 70, 15));
    m_callBtn->setFrame(cardWidth - 50, top, 40, 40);
}

DetailThirdCell::DetailThirdCell(QWidget *parent)
    : HotlineCardCell(QStringLiteral("DetailThirdCell"), true, parent)
{
    m_urlLabel1 = detailLabel(cellView(), captionColor);
    m_urlLabel2 = detailLabel(cellView(), valueColor);
    // An address longer than the row ends in "…", as the device's one-line label cuts it.
    m_urlLabel2->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
}

void DetailThirdCell::layoutCard(double cardWidth, double cardHeight)
{
    const double top = (cardHeight - 40) / 2;
    m_urlLabel1->setFrame(QRectF(10, top, cardWidth - 20, 15));
    m_urlLabel2->setFrame(QRectF(10, top + 25, cardWidth - 20, 15));
}

DetailFourCell::DetailFourCell(QWidget *parent)
    : HotlineCardCell(QStringLiteral("DetailFourCell"), false, parent)
{
    m_detailLabel1 = detailLabel(cellView(), captionColor);
    m_detailLabel2 = detailLabel(cellView(), valueColor);
    m_detailLabel2->setNumberOfLines(0);
    m_detailLabel2->setFont(Font::systemFontOfSize(12));
}

void DetailFourCell::layoutCard(double cardWidth, double)
{
    m_detailLabel1->setFrame(QRectF(10, 10, cardWidth - 20, 15));
    // A text of 100 points under the caption, between the card's margins.
    m_detailLabel2->setFrame(10, 10 + 15 + 10, cardWidth - 20, 100);
}
