#pragma once

#include "reading/PraiseDemoViewControllerDelegate.h"

#include "widgets/TopView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

// A demonstration of the praise view: a comment praise with a count, an article praise with a
// badge and a bare praise button under a top bar. Each says "点赞成功！" or
// "网络原因点赞失败！" when its praise is through. No screen opens it.
class PraiseDemoViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit PraiseDemoViewController(QObject *parent = nullptr);

    PraiseDemoViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const PraiseDemoViewControllerDelegate &delegate) { m_delegate = delegate; }
    TopView *topView() const { return m_topView; }

    // The bar's back button: asks the delegate, when it answers; else nothing happens.
    void leftButtonAction();
    void returnToSuccess();
    void returnToFailure();

protected:
    void viewDidLoad() override;

private:
    PraiseDemoViewControllerDelegate m_delegate;
    QPointer<TopView> m_topView;
};
