#pragma once

#include "scaffold/MinistryPageViewController.h"
#include "letters/HubButton.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Label.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The violation-report hub (违法举报): the tabs "土地违法" and "矿产违法" over two large buttons.
// The report button, titled after the active tab, pushes the portal's report form at the
// address the last tab change set; the notice button pushes the notice for letter writers.
// Both tabs report on the land form: the portal's mineral page is the registration lookup.
class JBXXViewController : public MinistryPageViewController
{
    Q_OBJECT
public:
    explicit JBXXViewController(QObject *parent = nullptr);

    static constexpr int writeTag = 100;
    static constexpr int serviceTag = 200;

    QStringList dataArray() const { return m_dataArray; }
    void setDataArray(const QStringList &titles) { m_dataArray = titles; }
    QString urlStr() const { return m_urlStr; }
    void setUrlStr(const QString &urlStr) { m_urlStr = urlStr; }
    ViewPagerController *controller() const { return m_controller; }
    // The report button's title, which the tab changes retitle.
    platform::Label *writeBig() const { return m_writeBig; }
    QList<HubButton *> buttons() const;

    // The portal's land-violation form.
    static QString landPage();

    void setData();
    void addBtn();
    void btnClicked(platform::Button *sender);

    unsigned numberOfTabsForViewPager() const;
    platform::Label *viewForTabAtIndex(unsigned index) const;
    void labelDidChangeTabToIndex(platform::Label *label, unsigned index);

protected:
    void viewDidLoad() override;

private:
    QStringList m_dataArray;
    QString m_urlStr;
    QPointer<ViewPagerController> m_controller;
    QPointer<platform::Label> m_writeBig;
    QList<QPointer<HubButton>> m_buttons;
};
