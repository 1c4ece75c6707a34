#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CleanUpDelegate;
class LoadMask;
class MoreTableViewCell;
class TopView;

namespace platform {
class GestureRecognizer;
class TableView;
}

// An empty slot is a call the delegate does not answer: back then pops the screen.
struct SettingViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// The settings: the about page, the size of the offline article copies with their clearing,
// and the article font size, in a fixed list of rows under section titles. The guide and
// brightness rows exist but the list does not hold them.
class SettingViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit SettingViewController(QObject *parent = nullptr);
    ~SettingViewController() override;

    void setDelegate(SettingViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QStringList dataArray() const { return m_dataArray; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *tableView() const { return m_tableView; }
    // The guide pages while they show.
    platform::ScrollView *guide() const { return m_guide; }

    void actionBack();
    void getCachesize();
    // Restores the brightness row's slider, when the list holds that row.
    void getBrightness();
    // The name of a row's action: "版本", "清空缓存", "新手引导"; others do nothing.
    void settingaction(const QString &name);
    void startSwipeRight(platform::GestureRecognizer *recognizer);

    // "%.1fKB" of the size in kilobytes; "" at 0.
    static QString cacheSizeText(float kilobytes);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    MoreTableViewCell *rowCell(const QString &name) const;
    void clearCache();
    void clearingEnded(bool cleaned);
    void showGuide();

    SettingViewControllerDelegate m_delegate;
    QStringList m_dataArray;
    TopView *m_navigationBar = nullptr;
    platform::TableView *m_tableView = nullptr;
    QPointer<CleanUpDelegate> m_cleanUp;
    std::unique_ptr<LoadMask> m_mask;
    QPointer<platform::ScrollView> m_guide;
};
