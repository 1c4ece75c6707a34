/*
 * Names the list's path and its category and paging fields, each paired with the parameter of the
 * same name.
 */
#include "lookups/TelephoneService.h"

TelephoneService::TelephoneService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/HMT/HMTList.jsp"),
                    {{QStringLiteral("itemid"), QStringLiteral("itemid")},
                     {QStringLiteral("max_id"), QStringLiteral("max_id")},
                     {QStringLiteral("pagesize"), QStringLiteral("pagesize")}},
                    owner)
{
}
