/*
 * Builds a transparent 40-high bar of the given width, with a centred caption and an already
 * turning indicator, and returns it without a parent.
 */
#include "reports/SurveyLoadFooter.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/View.h"

using namespace platform;

View *SurveyLoadFooter::make(double width)
{
    auto *footer = new View(QRectF(0, 0, width, 40));
    footer->setBackgroundColor(Qt::transparent);
    auto *label = new Label(QRectF(0, 0, 116, 40), footer);
    label->setCenter(footer->bounds().center());
    label->setText(QStringLiteral("加载中..."));
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(Font::fontWithName(QStringLiteral("Helvetica Neue"), 14));
    auto *spinner = new RefreshIndicator(footer);
    // Set from the label's left edge: at width 320 the label starts at 102, so the indicator
    // covers 52 to 92 and leaves a gap of 10.
    spinner->setFrame(label->frame().x() - 50, 0, 40, 40);
    spinner->startAnimating();
    return footer;
}
