#pragma once

#include "widgets/TopView.h"

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

// The registration lookup's result page: the ten captions of a registration record, without
// values; the keyword it is given is kept, not shown.
class KYQDJCXJGViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit KYQDJCXJGViewController(QObject *parent = nullptr);

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    TopView *navigationBar() const { return m_navigationBar; }

    static QStringList captions();
    void actionBack();

protected:
    void viewDidLoad() override;

private:
    void addResult();

    QString m_keyword;
    QPointer<TopView> m_navigationBar;
};
