#pragma once

#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"
#include "reading/WeiboInfoTableViewController.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The back requests of the micro-blog column: the home menu (left button) and the user menu
// (extra button). An empty slot is not answered.
struct QWLMDWeiboViewControllerDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
};

// What the column screen reads of its home-menu item: the column's id and its micro-blog type.
struct QWLMDWeiboProduct
{
    std::optional<QString> ID;
    std::optional<QString> type;

    bool operator==(const QWLMDWeiboProduct &) const = default;
};

class ScreenMakers;

// A micro-blog column of the home menu: a top bar over one micro-blog list of the item's column.
// Opened from the side menu it has the menus' buttons and swipes; otherwise a back button.
class QWLMDWeiboViewController : public platform::ViewController, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    explicit QWLMDWeiboViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QWLMDWeiboProduct product() const { return m_product; }
    void setProduct(const QWLMDWeiboProduct &product) { m_product = product; }
    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &resourcename) { m_resourcename = resourcename; }
    QWLMDWeiboViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const QWLMDWeiboViewControllerDelegate &delegate) { m_delegate = delegate; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }

    TopView *navigationBar() const { return m_navigationBar; }
    WeiboInfoTableViewController *weiboList() const { return m_weiboList; }

    void actionBack();
    void extraButton();

    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

protected:
    void viewDidLoad() override;

private:
    void addWeibo();

    const ScreenMakers &m_makers;
    QWLMDWeiboProduct m_product;
    QString m_resourcename;
    QWLMDWeiboViewControllerDelegate m_delegate;
    QString m_isFrom;
    QPointer<TopView> m_navigationBar;
    // A child of the screen, so it lives as long as the screen.
    QPointer<WeiboInfoTableViewController> m_weiboList;
};
