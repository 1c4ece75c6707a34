#pragma once

#include "lookups/LookupService.h"

// The hotline directory's categories.
// Posts to "/Interface/HMT/HMTCX.jsp" on the lookup server (LookupService).
class HMTCXService : public LookupService
{
public:
    explicit HMTCXService(QObject *owner);

    void requestHMTCXInterface(const QVariantMap &params, Success<LookupPageReply> success, Failed failed) const
    {
        requestPage(params, QString(), std::move(success), std::move(failed));
    }
};
