#pragma once

#include "columns/TimeSourceCell.h"

// List cell style 2, and the cell of any item without a picture whose style is not 1 or 3:
// the title, the relative time (or the type badge) and the source.
class TitleTimeSourceCell : public TimeSourceCell
{
    Q_OBJECT
public:
    explicit TitleTimeSourceCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;
};
