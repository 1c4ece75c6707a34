#pragma once

#include "reports/OnlineListEntity.h"
#include "reports/SurveyTableDao.h"

// ONLINE, the cached questionnaires, one row per surveyID.
class OnlineDao : public SurveyTableDao<OnlineListEntity>
{
public:
    OnlineDao();
};
