#pragma once

#include "lookups/LookupService.h"

// One organisation of the hotline directory.
// Posts to "/Interface/HMT/HMTArtical.jsp" on the lookup server (LookupService).
class HMTcontentService : public LookupService
{
public:
    explicit HMTcontentService(QObject *owner = nullptr);

    void requestContentInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
