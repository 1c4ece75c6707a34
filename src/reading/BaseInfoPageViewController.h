#pragma once

#include "columns/TitleEntity.h"
#include "reading/BaseInfoArticalViewController.h"
#include "widgets/ToolBarView.h"

#include "platform/ui/PageViewController.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

// The list behind the reader. Every call is optional: an empty slot is one the opener does not
// answer.
struct BaseInfoPageViewControllerDelegate
{
    // The reader has come near the end of the list; the opener hands a longer one back with
    // reloadInfoPageDataList.
    std::function<void()> getMoreDelegate;
    std::function<void(int row)> scanningInfoListViewControllerIsReadWithCurrentNum;
    std::function<void(int row)> scrollTableViewToCurrentCell;
    // Answered: the opener takes the reader back, which then does not pop itself.
    std::function<void()> backToViewController;
};

// The paged reader: the articles of a list one per page, swiped sideways, under the article
// toolbar (back, comment, font size, favourite, share, source page). Only a completed turn
// changes the article on screen, marks it read and shows its favourite state. The view loads in
// the constructor, so the first page is on screen once the reader is made.
class BaseInfoPageViewController : public platform::ViewController
{
    Q_OBJECT

public:
    // Without a url the pages show their items' sub-texts and fetch nothing.
    BaseInfoPageViewController(const QRectF &frame, int indexOfPage, const QList<TitleEntity> &dataList, int pageSize,
                               int articalStyle, const std::optional<QString> &url,
                               BaseInfoPageViewControllerDelegate delegate, QObject *parent = nullptr);

    QList<TitleEntity> infoPageDataList() const { return m_infoPageDataList; }
    int indexOfPage() const { return m_indexOfPage; }
    int articalStyle() const { return m_articalStyle; }
    int pageSize() const { return m_pageSize; }
    std::optional<QString> url() const { return m_url; }
    platform::PageViewController *pageViewController() const { return m_pageViewController; }
    ToolBarView *toolBar() const { return m_toolBar; }
    BaseInfoArticalViewController *currentPage() const { return m_currentPage; }

    // Both replace the reader's list with its own copy of the given one.
    void setDataList(const QList<TitleEntity> &dataList);
    void reloadInfoPageDataList(const QList<TitleEntity> &dataList);
    void getMoreDelegate();

    void actionBack();
    void actionComment();
    void actionSetFont();
    void selFont(int selectedSegmentIndex);
    void actionCollect();
    void actionOrigin();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The page of the i-th article; none outside the list.
    BaseInfoArticalViewController *pageFor(qsizetype index);
    // Near the end of a full list (on unsigned values, so a list of fewer than 3 never asks).
    void loadMoreTest();
    void turnCompleted();
    std::optional<TitleEntity> itemOnScreen() const;
    void showFavourite();

    QList<TitleEntity> m_infoPageDataList;
    int m_indexOfPage;
    int m_articalStyle;
    int m_pageSize;
    std::optional<QString> m_url;
    BaseInfoPageViewControllerDelegate m_delegate;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<ToolBarView> m_toolBar;
    QPointer<BaseInfoArticalViewController> m_currentPage;
};
