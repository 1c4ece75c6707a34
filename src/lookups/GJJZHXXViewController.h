/*
 * Supplies the fund's part of a history page through four overrides: the address, the request, the
 * header and the row cells.
 */
#pragma once

#include "lookups/LookupHistoryViewController.h"

// The fund-account history: account number and balance over the transactions of
// /Interface/GJJCX/GJJZH.jsp.
class GJJZHXXViewController : public LookupHistoryViewController
{
    Q_OBJECT
public:
    explicit GJJZHXXViewController(QObject *parent = nullptr);

    QString gjjzhxxUrl() const { return m_gjjzhxxUrl; }
    void setGjjzhxxUrl(const QString &url) { m_gjjzhxxUrl = url; }

protected:
    // Gives the base class whatever the setter stored, which is empty until then.
    QString url() const override { return m_gjjzhxxUrl; }
    void request(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                 LookupService::Failed failed) override;
    // Returns the y at which the header ends, 226.
    double buildPage(const QVariantMap &reply) override;
    platform::TableViewCell *cellForRow(platform::TableView *table, const QVariantMap &row) override;

private:
    QString m_gjjzhxxUrl;
};
