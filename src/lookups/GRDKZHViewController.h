#pragma once

#include "lookups/LookupHistoryViewController.h"

// The loan account: amount, end date, principal and last repayment over the repayments of
// /Interface/GJJCX/GJJDKZH.jsp.
class GRDKZHViewController : public LookupHistoryViewController
{
    Q_OBJECT
public:
    explicit GRDKZHViewController(QObject *parent = nullptr);

    QString grdkzhUrl() const { return m_grdkzhUrl; }
    void setGrdkzhUrl(const QString &url) { m_grdkzhUrl = url; }

protected:
    QString url() const override { return m_grdkzhUrl; }
    void request(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                 LookupService::Failed failed) override;
    double buildPage(const QVariantMap &reply) override;
    platform::TableViewCell *cellForRow(platform::TableView *table, const QVariantMap &row) override;

private:
    QString m_grdkzhUrl;
};
