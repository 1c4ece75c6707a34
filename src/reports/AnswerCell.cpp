/*
 * Builds an answer's row on the content view and styles its two labels alike. Only the border is
 * placed here; the text, the bar and the percentage get no frame in this code.
 */
#include "reports/AnswerCell.h"

#include "reports/AnswerBarView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

AnswerCell::AnswerCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_answerLable(new Label(contentView()))
    , m_bar(new AnswerBarView(contentView()))
    , m_perCentLable(new Label(contentView()))
    , m_border(new View(contentView()))
{
    for (Label *label : {m_answerLable, m_perCentLable}) {
        label->setFont(Font::systemFontOfSize(14));
        label->setTextColor(Palette::cellTitleText());
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_answerLable->setNumberOfLines(1000);
    m_border->setBackgroundColor(QColor(234, 234, 234));
}

void AnswerCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // Follows the row's height on each layout: a row 60 high has its line at 59.
    m_border->setFrame(0, bounds().height() - 1, bounds().width(), 1);
}
