#pragma once

#include "lookups/LookupService.h"

// The loan account: account number, loan-account id (read as "accumulationid", posted as
// "loanid"), paging anchor, page size.
// Posts to "/Interface/GJJCX/GJJDKZH.jsp" on the lookup server (LookupService).
class GRDKZHService : public LookupService
{
public:
    explicit GRDKZHService(QObject *owner);

    void requestGRDKCXInterface(const QVariantMap &params, Success<LookupPageReply> success, Failed failed) const
    {
        requestPage(params, QStringLiteral("accountinfo"), std::move(success), std::move(failed));
    }
};
