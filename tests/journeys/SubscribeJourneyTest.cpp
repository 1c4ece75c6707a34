/*
 * Plays one continuous scenario through the launched client with simulated taps, swipes and
 * typing, and compares the data behind a screen with what its widgets show. The steps form a
 * chain: signing in makes the subscription button available, the column with id 105 added in the
 * catalogue is the one later pinned, opened and removed, and the feedback part begins once the
 * subscription list has been left. waitForTop hands over a screen once it is at rest, while rowOf
 * and cellOf translate a column id into its present row and cell. A failed QVERIFY or QCOMPARE
 * returns from the slot, so the later steps do not run on a broken state.
 */
#include "JourneyAlbum.h"
#include "Scrolling.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseTableDemoViewController.h"
#include "personal/BaseFeedbackViewController.h"
#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/MySubscriptionTableController.h"
#include "personal/SubColumnCell.h"
#include "personal/SubColumnViewController.h"
#include "personal/SubscribeService.h"
#include "personal/SubscribeViewController.h"
#include "personal/SuccessfulLoginView.h"
#include "personal/SwipeMenuCell.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "shell/RightViewController1.h"
#include "widgets/TopView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QTest>

using namespace platform;

// A signed-in person opens "我的订阅" from the user menu, subscribes to a column in the
// catalogue, pins it, opens it and unsubscribes it, then sends an opinion and finds it listed.
class SubscribeJourneyTest : public QObject
{
    Q_OBJECT

private:
    // Gives null when the right menu is of another type. The callers use the result unchecked, so
    // call it after openUserMenu() has succeeded.
    static RightViewController1 *userMenu(const LaunchedApp &client)
    {
        return qobject_cast<RightViewController1 *>(client.sideMenu()->rightMenu());
    }

    // Searches the screen's data, not its table, and gives -1 when the id is absent. The waits in
    // the test are built on this result: 0 or more means subscribed, exactly 0 means pinned on
    // top, below 0 means unsubscribed.
    static int rowOf(MySubscribelistViewController *screen, const QString &id)
    {
        const QList<SubListEntity> rows = screen->mySublistData();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).resourceid == id)
                return row;
        }
        return -1;
    }

    // Looks in section 0 and gives null when the table has no SwipeMenuCell for that row. The
    // result belongs to the row as it stands at the time of the call, so ask again after the list
    // has been reordered.
    static SwipeMenuCell *cellOf(MySubscribelistViewController *screen, int row)
    {
        return qobject_cast<SwipeMenuCell *>(screen->mySublistTable()->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }

private slots:
    void subscribe()
    {
        // Declared before the album and the client, so it is destroyed after them, including when
        // a failed check leaves the slot early.
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("subscribe"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        // Signed in with Sina Weibo from the user menu.
        QVERIFY(client.openUserMenu());
        Touch::tap(ViewQuery::byText(userMenu(client)->loginHeadView(), QStringLiteral("登录")));
        auto *signIn = waitForTop<ThirdPartyLoginViewController>(navigation);
        QVERIFY(signIn);
        Touch::tap(ViewQuery::byTag(signIn->view(), 101));
        // Both halves are needed: the stored login id shows that the sign-in was recorded, and the
        // changed top screen shows that the sign-in page has gone. The menu can be opened again
        // after that.
        QVERIFY(Touch::waitFor([&] { return !LoginDao().getLoginID().isEmpty() && navigation->topViewController() != signIn; }, 10000));

        // 订阅 opens "我的订阅", synchronised with the portal's list.
        QVERIFY(client.openUserMenu());
        // The open menu alone is not enough; the button tapped next sits in the signed-in view,
        // which has to be visible first.
        QVERIFY(Touch::waitFor([&] { return userMenu(client)->successfulLoginView()->isVisible(); }));
        Touch::tap(userMenu(client)->successfulLoginView()->subBtn());
        // Waiting for the service to have no queue as well as for three entries keeps the checks
        // below from running on a list that is still being synchronised. It also guarantees that
        // first() has an element.
        auto *mine = waitForTop<MySubscribelistViewController>(navigation, [](MySubscribelistViewController *screen) {
            return !screen->subscribeService()->queue() && screen->mySublistData().size() == 3;
        });
        QVERIFY(mine);
        QCOMPARE(mine->navigationBar()->titleLabel()->text(), QStringLiteral("我的订阅"));
        QCOMPARE(mine->mySublistData().first().resourcename, QStringLiteral("要闻"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("my-subscriptions")));

        // 订阅更多 opens the catalogue; 地方动态 is subscribed there.
        Touch::tap(mine->moreButton());
        auto *catalogue = waitForTop<SubscribeViewController>(navigation);
        QVERIFY(catalogue);
        QVERIFY(album.shootWhenStill(window, QStringLiteral("catalogue")));
        SubColumnViewController *pane = catalogue->subColumnViewController();
        // Turns the column's id into its row. When 105 is missing, find_if gives cend(), the
        // difference equals the list's size, and the check below fails before a cell is looked up.
        // The subtraction needs dataArray() to refer to the same container in each of these calls.
        const int local = int(std::find_if(pane->dataArray().cbegin(), pane->dataArray().cend(),
                                           [](const SubListEntity &column) { return column.resourceid == QStringLiteral("105"); })
                              - pane->dataArray().cbegin());
        QVERIFY(local < pane->dataArray().size());
        auto *cell = qobject_cast<SubColumnCell *>(pane->subColumnTable()->cellForRowAtIndexPath(IndexPath::forRow(local, 0)));
        QVERIFY(cell);
        Touch::tap(cell->subButton());
        // The wait ends at the FadedIn phase, so the picture that follows is taken with the
        // message already on show.
        QVERIFY(ShownMessages::waitFor(pane->view(), QStringLiteral("添加订阅"), ShownMessages::Phase::FadedIn));
        QVERIFY(album.shoot(window, QStringLiteral("subscribed")));

        // Back: the list is asked for again and shows the new column.
        Touch::tap(catalogue->navigationBar()->leftButton());
        // Comparing with mine proves that the same controller is back on top, which is what lets
        // the test keep using that pointer. A timeout gives null and fails the comparison too.
        QVERIFY(waitForTop<MySubscribelistViewController>(navigation, [](MySubscribelistViewController *screen) {
                    return rowOf(screen, QStringLiteral("105")) >= 0;
                }) == mine);

        // A row swiped open, then pinned to the top.
        SwipeMenuCell *row = cellOf(mine, rowOf(mine, QStringLiteral("105")));
        QVERIFY(row);
        // A drag of 70 points to the left, from x 250 to x 180, at a constant height within the
        // row. The buttons are tapped only after the context menu reports that it is no longer
        // hidden.
        Touch::swipe(row, QPoint(250, 35), QPoint(180, 35), 5);
        QVERIFY(Touch::waitFor([&] { return !row->isContextMenuHidden(); }));
        QVERIFY(album.shoot(window, QStringLiteral("row-swiped-open")));
        Touch::tap(row->moreOptionsButton());
        // Pinning is checked from the data outwards: first the order, then the topid, then the
        // cell. The cell at row 0 is looked up anew on each poll, since reordering can put a
        // different one there.
        QVERIFY(Touch::waitFor([&] { return rowOf(mine, QStringLiteral("105")) == 0; }));
        QCOMPARE(mine->mySublistData().first().topid, QStringLiteral("1"));
        QVERIFY(Touch::waitFor([&] { return cellOf(mine, 0)->isContextMenuHidden(); }));
        // The same button now offers to cancel the pin, which shows that the cell was refreshed
        // along with the data.
        QCOMPARE(cellOf(mine, 0)->moreOptionsButton()->titleForState(Button::State::Normal), QStringLiteral("取消"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("pinned")));

        // Opened: its article list, with a back button.
        Touch::tap(cellOf(mine, 0)->titleName());
        auto *column = waitForTop<BaseTableDemoViewController>(navigation);
        QVERIFY(column);
        QVERIFY(album.shootWhenStill(window, QStringLiteral("opened")));
        Touch::tap(column->navigationBar()->leftButton());
        QVERIFY(waitForTop<MySubscribelistViewController>(navigation) == mine);

        // Unsubscribed: the row goes once the portal has answered.
        row = cellOf(mine, 0);
        Touch::swipe(row, QPoint(250, 35), QPoint(180, 35), 5);
        QVERIFY(Touch::waitFor([&] { return !row->isContextMenuHidden(); }));
        Touch::tap(row->deleteButton());
        // The data and the table are waited for separately, since the entry can be gone from the
        // data before the table has dropped its row. The expected count follows from the start: 3
        // rows, 4 after subscribing, 3 again now.
        QVERIFY(Touch::waitFor([&] { return rowOf(mine, QStringLiteral("105")) < 0; }));
        QVERIFY(Touch::waitFor([&] { return mine->mySublistTable()->tableView()->numberOfRowsInSection(0) == 3; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("unsubscribed")));
        Touch::tap(mine->navigationBar()->leftButton());
        // The list has to be off the top before the user menu is opened for the next part.
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() != mine; }));

        // Feedback: sent, then listed first after a pull.
        QVERIFY(client.openUserMenu());
        Touch::tap(ViewQuery::byText(userMenu(client)->rightTableView(), QStringLiteral("反馈")));
        auto *feedback = waitForTop<BaseFeedbackViewController>(navigation, [](BaseFeedbackViewController *screen) {
            return screen->datasOfFeed().size() == 20;
        });
        QVERIFY(feedback);
        QVERIFY(album.shoot(window, QStringLiteral("feedback")));
        const QString opinion = QStringLiteral("订阅置顶很方便，希望能按类别筛选。");
        Touch::tap(feedback->feedbacktText());
        Touch::type(feedback->feedbacktText(), opinion);
        Touch::tap(feedback->contactText());
        Touch::type(feedback->contactText(), QStringLiteral("user@mail.example"));
        QVERIFY(album.shoot(window, QStringLiteral("feedback-written")));
        Touch::tap(feedback->navigationBar()->extraButton());
        QVERIFY(ShownMessages::waitFor(feedback->view(), QStringLiteral("提交意见成功"), ShownMessages::Phase::FadedIn));
        QVERIFY(album.shoot(window, QStringLiteral("feedback-sent")));
        // The pull starts only when no hud is left on the view.
        QVERIFY(Touch::waitFor([&] { return ProgressHud::allHudsForView(feedback->view()).isEmpty(); }));
        Scrolling::pullDown(feedback->theTable());
        // QList::value(0) gives an empty map for an empty list, so polling during a reload
        // compares an empty text with the opinion and simply goes on waiting. The refresh control
        // must have finished too, so that the last picture shows the list at rest.
        QVERIFY(Touch::waitFor([&] {
            return feedback->datasOfFeed().value(0).value(QStringLiteral("content")).toString() == opinion
                && !feedback->refreshControl()->isRefreshing();
        }, 10000));
        // The check above reads the data; this one requires the text to be found in the table
        // itself.
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(feedback->theTable(), opinion); }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("feedback-listed")));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
PORTAL_TEST(SubscribeJourneyTest)
#include "SubscribeJourneyTest.moc"
