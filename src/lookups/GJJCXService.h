#pragma once

#include "lookups/LookupAccountReply.h"
#include "lookups/LookupService.h"

// The housing-fund login: the typed account number and password.
// Posts to "/Interface/GJJCX/GJJCX.jsp" on the lookup server (LookupService).
class GJJCXService : public LookupService
{
public:
    explicit GJJCXService(QObject *owner);

    void requestGJJCXInterface(const QVariantMap &params, Success<LookupAccountReply> success, Failed failed) const
    {
        request<LookupAccountReply>(params, &LookupAccountReply::read, std::move(success), std::move(failed));
    }
};
