#pragma once

#include "lookups/LookupService.h"

// The social-security login: the typed account and password.
// Posts to "/Interface/SBCX/SBCX.jsp" on the lookup server (LookupService).
class SBService : public LookupService
{
public:
    explicit SBService(QObject *owner = nullptr);

    void requestGRSBCXInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
