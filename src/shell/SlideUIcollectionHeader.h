#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform {
class Label;
class View;
}

// A section's title in the component catalogue, underlined by a thin blue line.
class SlideUIcollectionHeader : public platform::CollectionReusableView
{
    Q_OBJECT
public:
    explicit SlideUIcollectionHeader(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::Label *headLable() const { return m_headLable; }
    platform::View *line() const { return m_line; }

private:
    platform::Label *m_headLable;
    platform::View *m_line;
};
