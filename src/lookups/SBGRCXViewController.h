#pragma once

#include "lookups/LookupLoginViewController.h"

// The social-security login of the component catalogue. With an account it opens the account
// page (SBZHViewController).
class SBGRCXViewController : public LookupLoginViewController
{
    Q_OBJECT
public:
    SBGRCXViewController(const QString &SBCXurl, const QString &titlename, QObject *parent = nullptr);

    QString SBCXurl() const { return url(); }

protected:
    void requestLogin(const QVariantMap &params, LookupService::Success<LookupAccountReply> success,
                      LookupService::Failed failed) override;
    void openAccount(const QVariantMap &reply) override;
};
