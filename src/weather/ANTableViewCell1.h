#pragma once

#include "platform/ui/TableViewCell.h"

// Row 0 of a weather page: an empty band through which the background picture shows.
class ANTableViewCell1 : public platform::TableViewCell
{
    Q_OBJECT
public:
    using TableViewCell::TableViewCell;
};
