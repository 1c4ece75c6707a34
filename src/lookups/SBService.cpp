/*
 * Pairs each posted field with the parameter of the same name for LookupService to send.
 */
#include "lookups/SBService.h"

SBService::SBService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/SBCX/SBCX.jsp"),
                    {{QStringLiteral("account"), QStringLiteral("account")},
                     {QStringLiteral("password"), QStringLiteral("password")}},
                    owner)
{
}
