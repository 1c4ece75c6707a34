/*
 * Builds the compose area from top to bottom, placing the separator by the text view's frame and
 * the contact field by the separator's. The struct only carries pointers to the controls, so a
 * screen can make it as a local, copy the pointers it needs and let it go.
 */
#include "personal/FeedbackForm.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "widgets/Palette.h"

using namespace platform;

FeedbackForm::FeedbackForm(QWidget *view, const QFont &hintFont)
{
    const double w = Screen::width();
    feedbacktText = new TextView(QRectF(10, 72, w - 20, 105), view);
    feedbacktText->setFont(Font::fontWithName(QStringLiteral("DODARAR"), 15));
    feedbacktText->setTextColor(Qt::black);

    feedbacktTextPlaceholder = new Label(feedbacktText);
    feedbacktTextPlaceholder->setText(hint);
    feedbacktTextPlaceholder->setTextColor(Palette::feedbackGrey());
    feedbacktTextPlaceholder->setFont(hintFont);
    feedbacktTextPlaceholder->setNumberOfLines(2);
    // Two lines of this face stand taller than 40: the hint grows about its middle to show both.
    feedbacktTextPlaceholder->setFrame(QRectF(10, 6, feedbacktText->frame().width() - 20, 40));
    feedbacktTextPlaceholder->setBackgroundColor(Qt::transparent);
    feedbacktTextPlaceholder->setEnabled(false);
    // Keeps the hint from taking touches meant for the text view it lies in.
    feedbacktTextPlaceholder->setUserInteractionEnabled(false);

    line = new ImageView(QRectF(0, feedbacktText->frame().bottom(), w, 60), view);
    line->setImageNamed(QStringLiteral("feedback_line.png"));
    line->setBackgroundColor(Palette::feedbackGrey());

    // The field lies on the separator picture, so it is created after it. The text view ends at
    // 177, the picture covers 177 to 237 and the field 187 to 222, which makes bottom() 237.
    contactText = new TextField(QRectF(20, line->frame().y() + 10, w - 40, 35), view);
    contactText->layer()->setBorderWidth(1);
    contactText->layer()->setBorderColor(QColor(190, 190, 190));
    contactText->layer()->setCornerRadius(5);
    contactText->setFont(Font::fontWithName(QStringLiteral("DODARAR"), 15));
    contactText->setPlaceholder(QStringLiteral("可在此留下您的QQ/邮箱/手机号"));
    contactText->setBackgroundColor(Qt::white);
}

double FeedbackForm::bottom() const
{
    return line->frame().bottom();
}
