#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

namespace platform {
class Button;
class ImageView;
class Label;
}

// An empty slot is a call the delegate does not answer.
struct SubColumnCellDelegate
{
    std::function<void(int row)> changeSubButtonState;
};

// A row of the catalogue's column pane: the column's icon and name and the button that
// subscribes or cancels it. The cell's tag carries its row, which the button hands on: read
// at the tap, since a reused row of the same size is not laid out again.
class SubColumnCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    SubColumnCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *titleimage() const { return m_titleimage; }
    platform::Label *titleName() const { return m_titleName; }
    platform::Button *subButton() const { return m_subButton; }
    void setDelegate(SubColumnCellDelegate delegate) { m_delegate = std::move(delegate); }

    void subButtonAction();

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_titleimage;
    platform::Label *m_titleName;
    platform::Button *m_subButton;
    SubColumnCellDelegate m_delegate;
};
