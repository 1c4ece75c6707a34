#pragma once

#include "lookups/LookupService.h"

// The housing-fund login: the typed account number and password.
// Posts to "/Interface/GJJCX/GJJCX.jsp" on the lookup server (LookupService).
class GJJCXService : public LookupService
{
public:
    explicit GJJCXService(QObject *owner = nullptr);

    void requestGJJCXInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
