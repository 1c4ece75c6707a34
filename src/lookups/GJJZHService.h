#pragma once

#include "lookups/LookupService.h"

// The fund-account history: account number, fund-account id, paging anchor, page size.
// Posts to "/Interface/GJJCX/GJJZH.jsp" on the lookup server (LookupService).
class GJJZHService : public LookupService
{
public:
    explicit GJJZHService(QObject *owner);

    void requestGJJZHInterface(const QVariantMap &params, Success<LookupPageReply> success, Failed failed) const
    {
        requestPage(params, QStringLiteral("accountinfo"), std::move(success), std::move(failed));
    }
};
