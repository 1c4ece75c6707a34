/*
 * Describes the SURVEY table to the shared table class, which gets its name, key, SELECT, columns
 * and log texts from here.
 */
#include "reports/SurveyDao.h"

namespace {

// The columns stand in the order of the SELECT in the constructor; a new field has to go into
// both.
const RecordColumn<SurveyListEntity> surveyColumns[] = {
    {"solicitationid", &SurveyListEntity::solicitationID},
    {"titlestr", &SurveyListEntity::titleStr},
    {"starttime", &SurveyListEntity::startTime},
    {"endtime", &SurveyListEntity::endTime},
    {"state", &SurveyListEntity::state},
    {"orderid", &SurveyListEntity::orderid},
    {"topid", &SurveyListEntity::topid},
    {"time", &SurveyListEntity::time},
};

} // namespace

SurveyDao::SurveyDao()
    : SurveyTableDao({QStringLiteral("SURVEY"), QStringLiteral("solicitationid"), &SurveyListEntity::solicitationID,
                      QStringLiteral("SELECT solicitationid,titlestr,starttime,endtime,state,orderid,topid,time FROM survey"),
                      surveyColumns, QStringLiteral("TitleDAO doInsert exception:%1"),
                      QStringLiteral("TitleDAO doUpdate exception:%1")})
{
}
