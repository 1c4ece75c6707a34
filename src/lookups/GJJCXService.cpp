/*
 * Fixes the login address and the two fields, account and password, each posted under the name it
 * is read by.
 */
#include "lookups/GJJCXService.h"

GJJCXService::GJJCXService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/GJJCX/GJJCX.jsp"),
                    {{QStringLiteral("account"), QStringLiteral("account")},
                     {QStringLiteral("password"), QStringLiteral("password")}},
                    owner)
{
}
