#pragma once

#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/View.h"
#include "reports/SubmitListBase.h"

#include <functional>

namespace platform {
class Button;
class Label;
}

// The opener's answers to the top bar's buttons: the home menu (left) and the user menu
// (extra). An empty slot is not answered.
struct SubmitViewControllerDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
};

// The reports of one report column, a page at a time, with the write button that opens the
// report form and the button of one's own reports. Opened from the side menu it has the
// menus' buttons and swipes; otherwise a back button.
class SubmitViewController : public SubmitListBase, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    explicit SubmitViewController(QObject *parent = nullptr);

    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &resourcename) { m_resourcename = resourcename; }
    SubmitViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const SubmitViewControllerDelegate &delegate) { m_delegate = delegate; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }

    platform::Button *askBtn() const { return m_askBtn; }
    platform::Button *myListBtn() const { return m_myListBtn; }
    // The "没有爆料信息" view while it shows; null otherwise.
    platform::View *noDataView() const { return m_noDataView; }

    // The report form's word after a successful submission.
    void refreshSubmitTable() { requestAllList(PagedListLoader::Kind::Refresh); }
    void actionWrite();
    void actionMyList();
    void leftButtonAction();
    void extraButtonAction();
    void showNoData();
    void showHaveData();

    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

protected:
    void viewDidLoad() override;
    QVariantMap ownFields() const override;

private:
    QString m_resourcename;
    SubmitViewControllerDelegate m_delegate;
    QString m_isFrom;
    platform::Button *m_askBtn = nullptr;
    platform::Button *m_myListBtn = nullptr;
    QPointer<platform::View> m_noDataView;
};
