#pragma once

#include "reports/CommentEntity.h"
#include "reports/SurveyCommentList.h"
#include "reports/SurveyListEntity.h"
#include "scaffold/PagedTableBinding.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>

// The opinions given on a solicitation ("意见列表"), kept in memory: pull down for the first
// page, the last row of a full list loads the next. A failed request stops the refresh
// control, takes the load footer down and lets loading more start again.
class CommentListViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit CommentListViewController(QObject *parent = nullptr);

    const SurveyListEntity &dataObject() const { return m_dataObject; }
    void setDataObject(const SurveyListEntity &dataObject) { m_dataObject = dataObject; }
    const QList<CommentEntity> &commentData() const { return m_list->rows(); }
    QString orderType() const { return m_list->orderType(); }
    QString page() const { return m_list->page(); }
    QString max_id() const { return m_list->max_id(); }
    QString topId() const { return m_list->topId(); }
    bool isGettingmore() const { return m_binding && m_binding->isGettingMore(); }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *commentListTableView() const { return m_commentListTableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }

    void leftButtonAction();
    void pullToRefresh();
    void dragToGetMore();

    // The height of an opinion's text in the row's measure, raised where the card's face draws
    // its lines taller than the box that measure gives: the time, the author, the card and the
    // row follow the box, so every opinion shows whole.
    static double textHeight(const CommentEntity &comment);
    // The height of the box the opinion's text is drawn in, for a text height.
    static double textBoxHeight(double textHeight) { return textHeight < 45 ? 50 : textHeight + 5; }

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    SurveyListEntity m_dataObject;
    SurveyCommentList *m_list;
    PagedTableBinding *m_binding = nullptr;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_commentListTableView;
    QPointer<platform::RefreshControl> m_refreshControl;
};
