/*
 * Describes the ONLINE table to SurveyTableDao, whose merge and page reads work from this
 * description: the table's name, its key, the columns with their members, the select and the error
 * texts.
 */
#include "reports/OnlineDao.h"

namespace {

const RecordColumn<OnlineListEntity> onlineColumns[] = {
    {"orderid", &OnlineListEntity::orderid},
    {"topid", &OnlineListEntity::topid},
    {"time", &OnlineListEntity::time},
    {"surveyID", &OnlineListEntity::surveyID},
    {"titleStr", &OnlineListEntity::titleStr},
    {"startTime", &OnlineListEntity::startTime},
    {"endTime", &OnlineListEntity::endTime},
    {"surveyState", &OnlineListEntity::surveyState},
};

} // namespace

// The select names the same columns, in the same order, as onlineColumns, so a new field has to go
// into both.
OnlineDao::OnlineDao()
    : SurveyTableDao({QStringLiteral("ONLINE"), QStringLiteral("surveyID"), &OnlineListEntity::surveyID,
                      QStringLiteral("SELECT orderid,topid,time,surveyID,titleStr,startTime,endTime,surveyState FROM ONLINE"),
                      onlineColumns, QStringLiteral("TitleDAO doInsert exception:%1"),
                      QStringLiteral("OnlineDao doUpdate exception:%1")})
{
}
