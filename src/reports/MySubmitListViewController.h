#pragma once

#include "reports/SubmitListBase.h"

// "我的报料": the reports this user, or this device when nobody is signed in, has filed, a page
// at a time.
class MySubmitListViewController : public SubmitListBase
{
    Q_OBJECT
public:
    explicit MySubmitListViewController(QObject *parent = nullptr);

    void leftButtonAction();

protected:
    void viewDidLoad() override;
    QVariantMap ownFields() const override;
};
