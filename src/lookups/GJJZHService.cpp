/*
 * Fixes the history address and its four fields, each posted under the name it is read by; the
 * header's request method names the list to read, accountinfo.
 */
#include "lookups/GJJZHService.h"

GJJZHService::GJJZHService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/GJJCX/GJJZH.jsp"),
                    {{QStringLiteral("account"), QStringLiteral("account")},
                     {QStringLiteral("accumulationid"), QStringLiteral("accumulationid")},
                     {QStringLiteral("max_id"), QStringLiteral("max_id")},
                     {QStringLiteral("pagesize"), QStringLiteral("pagesize")}},
                    owner)
{
}
