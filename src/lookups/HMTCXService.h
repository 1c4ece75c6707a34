#pragma once

#include "lookups/LookupService.h"

// The hotline directory's categories.
// Posts to "/Interface/HMT/HMTCX.jsp" on the lookup server (LookupService).
class HMTCXService : public LookupService
{
public:
    explicit HMTCXService(QObject *owner = nullptr);

    void requestHMTCXInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
