#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform {
class Label;
class View;
}

// A card's section header: its tag name on the left and its relative time on the right of a
// white strip.
class BaseCardListHeardView : public platform::CollectionReusableView
{
    Q_OBJECT
public:
    explicit BaseCardListHeardView(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::Label *titleName() const { return m_titleName; }
    platform::Label *titleTime() const { return m_titleTime; }
    platform::View *bottomView() const { return m_bottomView; }

private:
    platform::View *m_bottomView;
    platform::Label *m_titleName;
    platform::Label *m_titleTime;
};
