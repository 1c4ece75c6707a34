#pragma once

#include "lookups/LookupLoginViewController.h"

// The housing-fund login of the component catalogue. With an account it opens the account
// summary (GJJZHViewController), handing on the history and loan addresses and the account
// number as typed.
class GJJCXViewController : public LookupLoginViewController
{
    Q_OBJECT
public:
    GJJCXViewController(const QString &GJJCXurl, const QString &GJJZHurl, const QString &GRDKZHurl, const QString &titlename,
                        QObject *parent = nullptr);

    QString GJJCXurl() const { return url(); }
    QString GJJZHurl() const { return m_GJJZHurl; }
    QString GRDKZHurl() const { return m_GRDKZHurl; }

protected:
    void requestLogin(const QVariantMap &params, LookupService::Success<LookupAccountReply> success,
                      LookupService::Failed failed) override;
    void openAccount(const QVariantMap &reply) override;

private:
    QString m_GJJZHurl;
    QString m_GRDKZHurl;
};
