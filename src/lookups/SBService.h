#pragma once

#include "lookups/LookupAccountReply.h"
#include "lookups/LookupService.h"

// The social-security login: the typed account and password.
// Posts to "/Interface/SBCX/SBCX.jsp" on the lookup server (LookupService).
class SBService : public LookupService
{
public:
    explicit SBService(QObject *owner);

    void requestGRSBCXInterface(const QVariantMap &params, Success<LookupAccountReply> success, Failed failed) const
    {
        request<LookupAccountReply>(params, &LookupAccountReply::read, std::move(success), std::move(failed));
    }
};
