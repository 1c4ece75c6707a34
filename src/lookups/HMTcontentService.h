#pragma once

#include "lookups/HotlineReply.h"
#include "lookups/LookupService.h"

// One organisation of the hotline directory.
// Posts to "/Interface/HMT/HMTArtical.jsp" on the lookup server (LookupService).
class HMTcontentService : public LookupService
{
public:
    explicit HMTcontentService(QObject *owner);

    void requestContentInterface(const QVariantMap &params, Success<HotlineReply> success, Failed failed) const
    {
        request<HotlineReply>(params, &HotlineReply::read, std::move(success), std::move(failed));
    }
};
