#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class View;
}

// A row of the catalogue's class pane: a square filling the row with the class name centred.
class SubClassCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    SubClassCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    platform::Label *titleName() const { return m_titleName; }

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    platform::Label *m_titleName;
};
