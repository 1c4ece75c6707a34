#pragma once

#include "widgets/TopView.h"

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

// A page that a letters hub pushes: the blue top bar with only a back button, which pops the
// page. The bar shows resourcename unless the page keeps a title of its own.
class HubPageViewController : public platform::ViewController
{
    Q_OBJECT
public:
    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &name) { m_resourcename = name; }
    TopView *navigationBar() const { return m_navigationBar; }

    void actionBack();

protected:
    explicit HubPageViewController(QObject *parent);

    void viewDidLoad() override;
    virtual QString barTitle() const { return m_resourcename; }

private:
    QString m_resourcename;
    QPointer<TopView> m_navigationBar;
};
