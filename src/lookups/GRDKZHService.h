#pragma once

#include "lookups/LookupService.h"

// The loan account: account number, loan-account id (read as "accumulationid", posted as
// "loanid"), paging anchor, page size.
// Posts to "/Interface/GJJCX/GJJDKZH.jsp" on the lookup server (LookupService).
class GRDKZHService : public LookupService
{
public:
    explicit GRDKZHService(QObject *owner = nullptr);

    void requestGRDKCXInterface(const QVariantMap &params, Success success, Failed failed) const
    {
        request(params, std::move(success), std::move(failed));
    }
};
