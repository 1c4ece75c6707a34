#include "lookups/HMTCXService.h"

HMTCXService::HMTCXService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/HMT/HMTCX.jsp"),
                    {{QStringLiteral("resourceid"), QStringLiteral("resourceid")}},
                    owner)
{
}
