#pragma once

#include "reading/ArticleCommentEntity.h"
#include "reading/ArticleCommentList.h"
#include "reading/CommentPostReply.h"

#include "widgets/TopView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ArticleCommentCell;
class CommentComposer;
class PagedTableBinding;

namespace platform {
class FireworksButton;
}

// The opener, asked to take the screen back. An empty slot is an opener that does not answer:
// the screen then pops itself.
struct ArticleCommentViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// The comments of one article ("ctype" "1") or citizen report ("2"), a page at a time
// (ArticleCommentList): pull down for the newest, the last row of a full list loads the next
// page until a page brings none; then only a refresh that brings comments pages again. A
// comment is praised from its row; the write bar opens a panel that posts a comment.
// Made plain; the opener sets the resource id, the item's id and the kind before the view loads.
class ArticleCommentViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ArticleCommentViewController(QObject *parent = nullptr);

    ArticleCommentViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const ArticleCommentViewControllerDelegate &delegate) { m_delegate = delegate; }
    QString resourceid() const { return m_commentList->resourceid(); }
    void setResourceid(const QString &resourceid) { m_commentList->setResourceid(resourceid); }
    QString titleid() const { return m_commentList->titleid(); }
    void setTitleid(const QString &titleid) { m_commentList->setTitleid(titleid); }
    QString ctype() const { return m_commentList->ctype(); }
    void setCtype(const QString &ctype) { m_commentList->setCtype(ctype); }
    // Comments a page, "20" once the view has loaded.
    QString page() const { return m_commentList->page(); }
    // The paging direction ("0" first page, "1" next) and anchor of the last list request.
    QString type() const { return m_commentList->type(); }
    QString commentid() const;
    QString praiseType() const { return m_praiseType; }
    // The writer's login id and city as the last post sent them.
    QString lgname() const { return m_lgname; }
    QString address() const { return m_address; }

    // The comments shown, in order, and where they come from.
    const QList<ArticleCommentEntity> &commentData() const { return m_commentList->rows(); }
    ArticleCommentList *commentList() const { return m_commentList; }
    // A page after the last comment is being asked for, or none is left.
    bool isGettingmore() const;

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *commentListTableView() const { return m_commentListTableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    CommentComposer *composer() const { return m_composer; }

    void leftButtonAction();
    void changePraiseView(platform::FireworksButton *button);
    void determineButtonAction();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    static inline const QString cellIdentifier = QStringLiteral("SurveyViewCell");

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTopBar();
    void buildTable();
    void fillCell(ArticleCommentCell *cell, int row);
    // The row's cell is filled again from its comment, if it is on screen.
    void refillRow(int row);
    // The button, when it is still there, is the one that was tapped.
    void praiseAnswered(const QString &commentid, platform::FireworksButton *button, bool praised);
    void posted(const CommentPostReply &reply);
    void showMessage(const QString &text);
    void showPostFailure();

    ArticleCommentViewControllerDelegate m_delegate;
    ArticleCommentList *m_commentList;
    QString m_praiseType;
    QString m_lgname;
    QString m_address;
    // A page after the last comment brought none: the last row asks for no more until a
    // refresh brings comments.
    bool m_noMoreComments = false;
    PagedTableBinding *m_binding = nullptr;

    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_commentListTableView;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<platform::ProgressHud> m_HUD;
    CommentComposer *m_composer = nullptr;
};
