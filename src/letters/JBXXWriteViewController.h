#pragma once

#include "letters/PortalFormViewController.h"

// The violation-report form under "我要举报", at the address its hub hands over (urlStr).
class JBXXWriteViewController : public PortalFormViewController
{
    Q_OBJECT
public:
    explicit JBXXWriteViewController(QObject *parent = nullptr)
        : PortalFormViewController(QStringLiteral("我要举报"), parent)
    {
    }

    QString urlStr() const { return m_urlStr; }
    void setUrlStr(const QString &urlStr) { m_urlStr = urlStr; }

    QString pageAddress() const override { return m_urlStr; }

private:
    QString m_urlStr;
};
