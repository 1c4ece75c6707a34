#pragma once

#include "scaffold/PagedListLoader.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class FeedList;
class PagedTableBinding;
struct ResultReply;
class TopView;

namespace platform {
class ImageView;
class Label;
class LoadMoreControl;
class RefreshControl;
class TableView;
class TextField;
class TextView;
}

// An empty slot is a call the delegate does not answer: back then pops the screen.
struct BaseFeedbackViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// "意见反馈": an opinion of at most 140 characters and an optional contact of at most 40, sent to
// the portal with the signed-in user's name (none for a guest), above the opinions the portal
// lists, newest first, with pull-to-refresh and load-more. Sending does not reload the list.
class BaseFeedbackViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int longestOpinion = 140;
    static constexpr int longestContact = 40;

    explicit BaseFeedbackViewController(QObject *parent = nullptr);
    ~BaseFeedbackViewController() override;

    void setDelegate(BaseFeedbackViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextView *feedbacktText() const { return m_feedbacktText; }
    platform::Label *feedbacktTextPlaceholder() const { return m_feedbacktTextPlaceholder; }
    platform::TextField *contactText() const { return m_contactText; }
    platform::TableView *theTable() const { return m_theTable; }
    platform::RefreshControl *refreshControl() const;
    platform::LoadMoreControl *loadMoreControl() const;
    QList<QVariantMap> datasOfFeed() const;

    void actionBack();
    void actionSubmit();
    void pullToRefresh();
    void dragToGetMore();

    // Whether an edit keeps the opinion within 140 characters; a longer one is refused and the
    // replaced range removed, nothing of the replacement inserted.
    bool textViewShouldChangeTextInRange(platform::TextView *textView, platform::TextRange range, const QString &text);
    // Whether an edit keeps the contact within 40 characters; a deletion always does.
    static bool textFieldShouldChangeCharactersInRange(platform::TextField *textField, platform::TextRange range, const QString &string);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void listFailed(const Failure &failure);
    void submitted(const ResultReply &reply);
    void showOffsetMessage(const QString &text);

    BaseFeedbackViewControllerDelegate m_delegate;
    FeedList *m_feedList;
    PagedTableBinding *m_binding = nullptr;
    TopView *m_navigationBar = nullptr;
    platform::TextView *m_feedbacktText = nullptr;
    platform::Label *m_feedbacktTextPlaceholder = nullptr;
    platform::TextField *m_contactText = nullptr;
    platform::TableView *m_theTable = nullptr;
    QPointer<platform::RefreshControl> m_refreshControl;
};
