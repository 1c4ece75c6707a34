#pragma once

#include "lookups/LookupHistoryCell.h"

// A fund transaction: date, business, amount and account amount, left-aligned.
class GJJZHCell : public LookupHistoryCell
{
    Q_OBJECT
public:
    GJJZHCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
};
