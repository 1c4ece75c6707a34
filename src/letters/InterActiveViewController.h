#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TopView;

namespace platform {
class ProgressHud;
class TableView;
}

// The login screen's call back to the hub; an empty slot is a call it does not answer.
struct LoginViewControllerDelegate
{
    std::function<void()> pushMythingTable;
};

// The letters-to-leaders hub: a picture header and four rows, to write a letter (departments
// first, when the server lists any), query a matter by its pair, list the public matters (the
// module user's own while the module login file exists) and read the usage help. Its system
// id goes on to the next screens, never to a request. Opened from the home menu (the side-menu
// marker) it has the home and user-menu buttons, asks its delegate for those menus and lets them
// open by swiping; otherwise its back button pops it.
class InterActiveViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    explicit InterActiveViewController(QObject *parent = nullptr);

    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    QString nvName() const { return m_nvName; }
    void setNvName(const QString &nvName) { m_nvName = nvName; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    MenuNavigationDelegate delegate() const { return m_delegate; }
    void setDelegate(const MenuNavigationDelegate &delegate) { m_delegate = delegate; }
    QStringList dataArray() const { return m_dataArray; }
    void setDataArray(const QStringList &dataArray) { m_dataArray = dataArray; }
    QStringList imageArray() const { return m_imageArray; }
    void setImageArray(const QStringList &imageArray) { m_imageArray = imageArray; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *resourceTable() const { return m_resourceTable; }
    platform::ProgressHud *HUD() const { return m_HUD; }

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    void writeAciton();
    void thingAction();
    void handelFilesAction();
    void myThingAction();
    void pushMythingTable();
    void usingHelpAction();
    // Asks whether to sign out of the module; "确定" deletes the module login file.
    void logOut();
    // Presents the module login.
    void logIn();
    void actionback();
    void extraButton();
    void alertViewClickedButtonAtIndex(int buttonIndex);
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

    static constexpr double rowHeight = 72;

protected:
    void viewDidLoad() override;

private:
    void openThings(bool own);
    // The departments to choose from, or the letter form when there are none.
    void openLetter(const QVariantList &departments);

    QString m_sysid;
    QString m_nvName;
    QString m_isFrom;
    MenuNavigationDelegate m_delegate;
    QStringList m_dataArray;
    QStringList m_imageArray;
    TopView *m_navigationBar = nullptr;
    platform::TableView *m_resourceTable = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
};
