#pragma once

#include <QFont>

class QWidget;

namespace platform {
class ImageView;
class Label;
class TextField;
class TextView;
}

// The compose area both feedback screens share, laid out under the top bar of the view: the
// opinion's text view with its hint inside, the separator picture and the contact field.
struct FeedbackForm
{
    FeedbackForm(QWidget *view, const QFont &hintFont);

    // The top of what lies below the form: the bottom of the separator.
    double bottom() const;

    platform::TextView *feedbacktText;
    platform::Label *feedbacktTextPlaceholder;
    platform::ImageView *line;
    platform::TextField *contactText;

    static inline const QString hint = QStringLiteral("请在此输入您的反馈意见，我们将不断改进~ :)");
};
