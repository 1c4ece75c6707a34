#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

class TopView;

namespace platform {
class TextView;
}

// The letters' usage help: how to fill in the form and keep the pair; for the system id "121",
// the notice of the reporting column instead.
class UsinghelpViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit UsinghelpViewController(QObject *parent = nullptr);

    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextView *textView() const { return m_textView; }

    void actionback();

    static const QString usageNote;
    static const QString reportingNotice;

protected:
    void viewDidLoad() override;

private:
    QString m_sysid;
    TopView *m_navigationBar = nullptr;
    platform::TextView *m_textView = nullptr;
};
