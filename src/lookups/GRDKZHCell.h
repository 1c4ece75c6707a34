#pragma once

#include "lookups/LookupHistoryCell.h"

// A loan repayment: date, summary, instalment and account amount, centred.
class GRDKZHCell : public LookupHistoryCell
{
    Q_OBJECT
public:
    GRDKZHCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
};
