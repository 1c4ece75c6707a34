/*
 * Gives the shared lookup service one organisation's address and its single parameter,
 * telephoneid.
 */
#include "lookups/HMTcontentService.h"

HMTcontentService::HMTcontentService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/HMT/HMTArtical.jsp"),
                    {{QStringLiteral("telephoneid"), QStringLiteral("telephoneid")}},
                    owner)
{
}
