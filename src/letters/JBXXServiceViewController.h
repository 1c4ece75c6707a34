#pragma once

#include "letters/InstalledNoticeViewController.h"

// The violation-report hub's notice for letter writers, the installed page "about_jbxx".
class JBXXServiceViewController : public InstalledNoticeViewController
{
    Q_OBJECT
public:
    explicit JBXXServiceViewController(QObject *parent = nullptr)
        : InstalledNoticeViewController(QStringLiteral("about_jbxx"), parent)
    {
    }
};
