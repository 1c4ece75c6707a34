#pragma once

#include "lookups/LookupNavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// The housing-fund account summary: the holder's data from the login reply and two rows, the
// fund balance (opening the history) and the loan principal (opening the loan page). A row
// whose amount is "0.00" has no arrow but still opens its page.
class GJJZHViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit GJJZHViewController(QObject *parent = nullptr);

    QVariantMap gjjcxDic() const { return m_gjjcxDic; }
    void setGjjcxDic(const QVariantMap &dic) { m_gjjcxDic = dic; }
    QString accoutNumber() const { return m_accoutNumber; }
    void setAccoutNumber(const QString &number) { m_accoutNumber = number; }
    QString gjjzhUrl() const { return m_gjjzhUrl; }
    void setGjjzhUrl(const QString &url) { m_gjjzhUrl = url; }
    QString grdkUrl() const { return m_grdkUrl; }
    void setGrdkUrl(const QString &url) { m_grdkUrl = url; }

    LookupNavigationBar *navigationBar() const { return m_navigationBar; }
    // The rows' arrows; null for a row without one.
    platform::Button *gjjzhBtn() const { return m_gjjzhBtn; }
    platform::Button *grdkBtn() const { return m_grdkBtn; }

    void enterGJJZHXX();
    void enterGRDKZH();
    void actionBack();

protected:
    void viewDidLoad() override;

private:
    platform::Button *accountRow(double y, const QString &caption, const QString &text, void (GJJZHViewController::*enter)());

    QVariantMap m_gjjcxDic;
    QString m_accoutNumber;
    QString m_gjjzhUrl;
    QString m_grdkUrl;
    QPointer<LookupNavigationBar> m_navigationBar;
    QPointer<platform::Button> m_gjjzhBtn;
    QPointer<platform::Button> m_grdkBtn;
};
