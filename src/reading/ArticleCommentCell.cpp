/*
 * Builds and places the views of one comment row and answers a tap on its praise button. The
 * constructor creates the views once; their contents come from outside, and layoutSubviews then
 * sets the frames from the text. A tap raises the shown count at once and passes the button on to
 * the delegate, with a flag that holds back further taps until the next layout.
 */
#include "reading/ArticleCommentCell.h"

#include "reading/PraiseButtonLook.h"

#include "util/PentharUtil.h"

#include "platform/core/Values.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {
const QColor grey(0x80, 0x80, 0x80);
} // namespace

ArticleCommentCell::ArticleCommentCell(Style style, const QString &reuseIdentifier, int tag, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    setTag(tag);
    m_headImageView = new ImageView(contentView());
    // Half the picture's side of 40, which makes it a circle.
    m_headImageView->layer()->setCornerRadius(20);
    m_headImageView->setClipsToBounds(true);
    m_userNameLable = makeLabel(14, QColor(0x27, 0x90, 0xCC));
    m_infotimeLable = makeLabel(12, grey);
    m_addressLable = makeLabel(12, grey);
    m_goodNumberLable = makeLabel(10, grey);
    m_goodNumberLable->setTextAlignment(Qt::AlignRight);
    m_contentLable = makeLabel(16, QColor(0x33, 0x33, 0x33));
    m_contentLable->setNumberOfLines(100);
    m_phoneLable = makeLabel(12, grey);
    m_fireWorkButton = new FireworksButton(contentView());
    PraiseButtonLook::setUp(m_fireWorkButton);
    connect(m_fireWorkButton, &Button::touchUpInside, this, [this] { fireWorkButtonAction(m_fireWorkButton); });
    m_bottomBorder = new View(contentView());
    m_bottomBorder->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC, 128));
    m_bottomBorder->setUserInteractionEnabled(false);
}

Label *ArticleCommentCell::makeLabel(double fontSize, const QColor &color)
{
    auto *label = new Label(contentView());
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

void ArticleCommentCell::fireWorkButtonAction(FireworksButton *button)
{
    // Only the exact mark "false" lets a tap through; an empty mark is refused as "true" is.
    if (m_isOfgood || m_isgood != QLatin1String("false"))
        return;
    // Only the label changes, from "12" to "13" for example; the comment itself is the owner's to
    // change.
    m_goodNumberLable->setText(QString::number(Values::intValue(m_goodNumberLable->text()) + 1));
    m_isOfgood = true;
    if (m_delegate.changePraiseView)
        m_delegate.changePraiseView(button);
}

void ArticleCommentCell::layoutSubviews()
{
    m_isOfgood = false;
    TableViewCell::layoutSubviews();
    const double width = bounds().width();
    m_headImageView->setFrame(8, 10, 40, 40);
    m_userNameLable->setFrame(53, 10, 200, 20);
    m_infotimeLable->setFrame(53, 32, 70, 15);
    m_addressLable->setFrame(128, 32, 70, 15);
    m_goodNumberLable->setFrame(240, 12, 40, 15);
    m_fireWorkButton->setFrame(280, 10, 24, 20);
    // The button carries the row number because the delegate receives nothing but the button.
    m_fireWorkButton->setTag(tag());
    const double textHeight = PentharUtil::calculateHeightOfLabelWithLableText(m_contentLable->text());
    m_contentLable->setFrame(10, 60, width - 20, textHeight);
    // With a text 40 high, the text ends at 100 and this line spans 105 to 120.
    m_phoneLable->setFrame(10, 60 + textHeight + 5, 200, 15);
    m_bottomBorder->setFrame(0, bounds().height() - 1, width, 1);
}
