#pragma once

#include "reports/SurveyListEntity.h"
#include "reports/SurveyTableDao.h"

// SURVEY, the cached opinion solicitations, one row per solicitationid.
class SurveyDao : public SurveyTableDao<SurveyListEntity>
{
public:
    SurveyDao();
};
