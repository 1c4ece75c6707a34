#pragma once

#include "letters/PortalFormViewController.h"

// The portal's letter form (/mail/report/index.do) under "我要写信". The hub's values are
// kept but not read.
class QWLMWriteSomeViewController : public PortalFormViewController
{
    Q_OBJECT
public:
    explicit QWLMWriteSomeViewController(QObject *parent = nullptr);

    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }

    QString pageAddress() const override;

private:
    QString m_resourceId;
};
