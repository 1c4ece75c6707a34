/*
 * Declares a controller that acts as data source and delegate of its own collection view. Its
 * opener hands in the callbacks and the shared city list; loading the view then creates the bar,
 * the sheet and the grid that the accessors return.
 */
#pragma once

#include "platform/ui/ActionSheet.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "weather/SaveCityFile.h"
#include "weather/SaveCityViewControllerDelegate.h"
#include "widgets/TopView.h"

#include <QPointer>

// The saved-city grid ("编辑城市"): a tap on any city but the first asks whether to delete it;
// the list is written to its file when the user leaves the grid, not before.
class SaveCityViewController : public platform::ViewController,
                               public platform::CollectionViewDataSource,
                               public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    explicit SaveCityViewController(QObject *parent = nullptr);
    ~SaveCityViewController() override;

    SaveCityViewControllerDelegate delegate() const { return m_delegate; }
    // The struct is held by value, so changing the copy from delegate() has no effect until it is
    // set again.
    void setDelegate(SaveCityViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    SavedCities pageContent() const { return m_pageContent; }
    // Shares the list object instead of copying the names. It does not redraw, so a grid already
    // on screen needs reloadCollectionView() afterwards.
    void setPageContent(SavedCities cities) { m_pageContent = std::move(cities); }
    platform::CollectionView *picCollectionView() const { return m_picCollectionView; }
    TopView *topView() const { return m_topView; }
    platform::ActionSheet *actionSheet() const { return m_actionSheet; }

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void leftButtonAction();
    void extraButtonAction();
    void reloadCollectionView();

    static const QString reloadCollectionViewNotification;

protected:
    void viewDidLoad() override;

private:
    void clickedButtonAtIndex(int buttonIndex);

    SaveCityViewControllerDelegate m_delegate;
    // Null until set. The item count allows for that, but deleting and saving need a list.
    SavedCities m_pageContent;
    // These pointers are null before viewDidLoad and become null again when their object is
    // destroyed, so users of the accessors must check them.
    QPointer<platform::CollectionView> m_picCollectionView;
    QPointer<TopView> m_topView;
    QPointer<platform::ActionSheet> m_actionSheet;
    // Index into m_pageContent of the city last tapped. A tap never stores 0, because the first
    // city is turned away before this is set.
    int m_chosenIndex = 0;
};
