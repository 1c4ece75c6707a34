#pragma once

#include "columns/ScrollColumnEntity.h"

#include "platform/ui/ViewController.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ScreenMakers;
class ViewPagerController;

namespace platform {
class Label;
}

// The back target of the micro-blog circle; an empty slot is a call it does not answer.
struct BaseWeiboViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// The micro-blog circle ("微博圈"): one tab per micro-blog column of channel "9", each a
// micro-blog list. The tabs are the columns stored for the channel, read again after the
// channel's columns are asked for.
class BaseWeiboViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BaseWeiboViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString channelid() const { return m_channelid; }
    void setChannelid(const QString &channelid) { m_channelid = channelid; }
    const QList<ScrollColumnEntity> &scrollColumnArray() const { return m_scrollColumnArray; }
    BaseWeiboViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseWeiboViewControllerDelegate &delegate) { m_delegate = delegate; }
    TopView *navigationBar() const { return m_navigationBar; }
    ViewPagerController *controller() const { return m_controller; }

    void requsetColumn();
    void actionBack();

    unsigned numberOfTabsForViewPager() const;
    platform::Label *viewForTabAtIndex(unsigned index) const;
    platform::ViewController *contentViewControllerForTabAtIndex(unsigned index);

protected:
    void viewDidLoad() override;

private:
    const ScreenMakers &m_makers;
    QString m_channelid;
    QList<ScrollColumnEntity> m_scrollColumnArray;
    BaseWeiboViewControllerDelegate m_delegate;
    QPointer<TopView> m_navigationBar;
    ViewPagerController *m_controller = nullptr;
};
