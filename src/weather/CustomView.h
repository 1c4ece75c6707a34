#pragma once

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One forecast day of row 3: day label, picture, weather text and temperatures, with a line
// along its right edge.
class CustomView : public platform::View
{
    Q_OBJECT
public:
    explicit CustomView(const QRectF &frame, QWidget *parent = nullptr);

    platform::ImageView *weatherImage() const { return m_weatherImage; }
    platform::Label *dateLabel() const { return m_dateLabel; }
    platform::Label *weatherLabel() const { return m_weatherLabel; }
    platform::Label *hotLabel() const { return m_hotLabel; }
    platform::View *lineImage() const { return m_lineImage; }

private:
    platform::ImageView *m_weatherImage;
    platform::Label *m_dateLabel;
    platform::Label *m_weatherLabel;
    platform::Label *m_hotLabel;
    platform::View *m_lineImage;
};
