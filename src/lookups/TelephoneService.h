#pragma once

#include "lookups/LookupService.h"

// One page of a hotline category's organisations.
// Posts to "/Interface/HMT/HMTList.jsp" on the lookup server (LookupService).
class TelephoneService : public LookupService
{
public:
    explicit TelephoneService(QObject *owner = nullptr);

    void requestTelephoneInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
