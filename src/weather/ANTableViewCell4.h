#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class View;
}
class CustomView;

// Row 3 of a weather page: three forecast tiles on a dark panel; only the first two show the
// separating line.
class ANTableViewCell4 : public platform::TableViewCell
{
    Q_OBJECT
public:
    ANTableViewCell4(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    CustomView *view1() const { return m_view1; }
    CustomView *view2() const { return m_view2; }
    CustomView *view3() const { return m_view3; }

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    CustomView *m_view1;
    CustomView *m_view2;
    CustomView *m_view3;
};
