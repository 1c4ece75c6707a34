#pragma once

#include "reports/SurveyViewCell.h"

// A questionnaire's row: the solicitation row's card, title and times, the card centred on
// the screen.
class OnlinListCell : public SurveyViewCell
{
    Q_OBJECT
public:
    using SurveyViewCell::SurveyViewCell;

protected:
    double cardX() const override;
};
