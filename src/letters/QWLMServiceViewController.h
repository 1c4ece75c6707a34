#pragma once

#include "letters/InstalledNoticeViewController.h"

// The consultation hub's notice for letter writers, the installed page "about_wyjy".
class QWLMServiceViewController : public InstalledNoticeViewController
{
    Q_OBJECT
public:
    explicit QWLMServiceViewController(QObject *parent = nullptr)
        : InstalledNoticeViewController(QStringLiteral("about_wyjy"), parent)
    {
    }
};
