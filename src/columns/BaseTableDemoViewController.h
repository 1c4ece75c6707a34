#pragma once

#include "columns/BaseTableDemoViewControllerDelegate.h"

#include "columns/BaseInfoTableViewController.h"
#include "widgets/TopView.h"

#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

class ScreenMakers;

// The full-screen list of one column: a top bar with the column's title over its article list.
// Made plain, given its values by the setters, then pushed.
class BaseTableDemoViewController : public platform::ViewController, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    explicit BaseTableDemoViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    QString titleName() const { return m_titleName; }
    void setTitleName(const QString &titleName) { m_titleName = titleName; }
    // Default list cell style for items that carry none.
    QString tStyle() const { return m_tStyle; }
    void setTStyle(const QString &tStyle) { m_tStyle = tStyle; }
    QString commontype() const { return m_commontype; }
    void setCommontype(const QString &commontype) { m_commontype = commontype; }
    QString bannerid() const { return m_bannerid; }
    void setBannerid(const QString &bannerid) { m_bannerid = bannerid; }
    bool haveArtical() const { return m_haveArtical; }
    void setHaveArtical(bool haveArtical) { m_haveArtical = haveArtical; }
    // "侧边栏推出": the home and user-menu buttons, and the side menus open by swiping.
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    // Held by value: the opener's answers stay as long as the screen.
    BaseTableDemoViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseTableDemoViewControllerDelegate &delegate) { m_delegate = delegate; }

    TopView *navigationBar() const { return m_navigationBar; }
    BaseInfoTableViewController *infoTable() const { return m_infoTable; }

    void actionBack();
    void extraButton();
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

protected:
    void viewDidLoad() override;

private:
    const ScreenMakers &m_makers;
    QString m_resourceId;
    QString m_titleName;
    QString m_tStyle;
    QString m_commontype;
    QString m_bannerid;
    bool m_haveArtical = false;
    QString m_isFrom;
    BaseTableDemoViewControllerDelegate m_delegate;
    QPointer<TopView> m_navigationBar;
    QPointer<BaseInfoTableViewController> m_infoTable;
};
