#pragma once

#include "reports/SurveyListEntity.h"

#include "platform/ui/ScreenStatusBarStyle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/PageViewController.h"
#include "widgets/ToolBarView.h"

#include <QList>
#include <QPointer>

class SurveyArticleViewController;

// The solicitation reader: one page per item of the list that opened it, swiped sideways, with
// a toolbar to go back, give an opinion on the item shown or read the opinions given on it.
// The item shown is the page a completed turn rests on; a swipe that springs back keeps it.
// Paging forward within three items of the end posts "responseGetMore".
class SurveyPageViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SurveyPageViewController(QObject *parent = nullptr);

    int indexOfPage() const { return m_indexOfPage; }
    void setIndexOfPage(int indexOfPage) { m_indexOfPage = indexOfPage; }
    const QList<SurveyListEntity> &pageContent() const { return m_pageContent; }
    void setPageContent(const QList<SurveyListEntity> &pageContent) { m_pageContent = pageContent; }
    platform::PageViewController *pageController() const { return m_pageController; }
    ToolBarView *toolBarView() const { return m_toolBarView; }

    // A new page of the item at the index; none outside the list.
    SurveyArticleViewController *viewControllerAtIndex(int index);

    void backButtonAction();
    // Opens the opinion form on the item shown.
    void shareButtonAction();
    // Opens the opinions given on the item shown.
    void originButtonAction();

    static inline const QString responseGetMore = QStringLiteral("responseGetMore");

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void turnCompleted();

    int m_indexOfPage = 0;
    QList<SurveyListEntity> m_pageContent;
    QPointer<platform::PageViewController> m_pageController;
    QPointer<ToolBarView> m_toolBarView;
    platform::ScreenStatusBarStyle m_statusBarStyle;
};
