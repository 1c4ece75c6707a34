/*
 * Fixes the loan address and its fields. Callers fill the same four keys as for the fund history;
 * only accumulationid is posted under another name.
 */
#include "lookups/GRDKZHService.h"

GRDKZHService::GRDKZHService(QObject *owner)
    : LookupService(QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"),
                    {{QStringLiteral("account"), QStringLiteral("account")},
                     {QStringLiteral("accumulationid"), QStringLiteral("loanid")},
                     {QStringLiteral("max_id"), QStringLiteral("max_id")},
                     {QStringLiteral("pagesize"), QStringLiteral("pagesize")}},
                    owner)
{
}
