/*
 * Sends a letter through the client's screens and then follows the resulting matter through
 * lookup, public list and search. Data passes from stage to stage: the code issued for the typed
 * phone number is read from the harness's portal, the pair kept in LdxxLocalStorage is checked
 * against the query screen, and the letter's title is expected in the matter's page and at the
 * head of the list. The hub and department controllers are kept and used again once the screens
 * above them have gone, so the order of going back matters.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "letters/DepartmentTableViewController.h"
#include "letters/HandleFilesViewController.h"
#include "letters/InterActiveService.h"
#include "letters/InterActiveViewController.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/ThingArticalViewController.h"
#include "letters/ThingSelectViewController.h"
#include "letters/ThingTableViewController.h"
#include "letters/VerificationCodeViewController.h"
#include "letters/WritePhoneNumberViewController.h"
#include "letters/WriteViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "widgets/BasePlaceholderTextView.h"
#include "widgets/TopView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace platform;

namespace {

// The button itself must carry the text: a label with the same words gives null after the cast,
// just as no match does.
Button *letterButton(QWidget *view, const QString &title)
{
    return qobject_cast<Button *>(ViewQuery::byText(view, title));
}

// Polls for the cell of a zero-based row in section 0, because the table may have none for it yet.
// The assignment inside the condition keeps the last answer, so the cell found is returned without
// a second lookup; a timeout returns null.
TableViewCell *letterRow(TableView *table, int row)
{
    TableViewCell *cell = nullptr;
    Touch::waitFor([&] { return (cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))) != nullptr; });
    return cell;
}

} // namespace

// A citizen writes to a department from the home menu's 领导信箱, proves a phone number by its
// SMS code, keeps the acceptance number and query code, looks the matter up by them, and
// browses and searches the public matters.
class LetterJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void writeALetterAndLookItUp()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("letter"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        auto *hub = qobject_cast<InterActiveViewController *>(client.openFromTheHomeMenu(QStringLiteral("领导信箱")));
        QVERIFY(hub);
        QVERIFY(hub->sysid().isNull());
        // The count is retried because the cells appear after the screen does. Only visible cells
        // are counted, so the 4 rows must also fit in the window.
        QTRY_COMPARE(hub->resourceTable()->visibleCells().size(), 4);
        QVERIFY(album.shoot(window, QStringLiteral("hub")));

        Touch::tap(letterRow(hub->resourceTable(), 0));
        auto *departments = waitForTop<DepartmentTableViewController>(navigation);
        QVERIFY(departments);
        QTRY_COMPARE(departments->table()->visibleCells().size(), 6);
        QVERIFY(album.shoot(window, QStringLiteral("departments")));

        Touch::tap(letterRow(departments->table(), 2));
        auto *form = waitForTop<WriteViewController>(navigation);
        QVERIFY(form);
        Touch::type(form->titleFeild(), QStringLiteral("关于耕地占用的咨询"));
        Touch::type(form->nameFeild(), QStringLiteral("王小明"));
        Touch::type(form->contentText(), QStringLiteral("村里一块耕地被围起来施工，请问是否办理了用地手续？"));
        // Aimed at the scroll area, not at one of the fields just typed into; the settling that
        // the next picture waits for follows from it.
        Touch::tap(form->scroll(), QPoint(10, 40));
        // The content's hint fades out and the form scrolls back.
        QVERIFY(album.shootWhenStill(window, QStringLiteral("form")));

        Touch::tap(form->navigationBar()->extraButton());
        auto *phone = waitForTop<WritePhoneNumberViewController>(navigation);
        QVERIFY(phone);
        // Must be the same number as in the request for the code below, which is looked up by
        // phone.
        Touch::type(phone->phoneFeild(), QStringLiteral("13900008888"));
        QVERIFY(album.shoot(window, QStringLiteral("phone")));
        Touch::tap(letterButton(phone->view(), QStringLiteral("下一步")));

        auto *code = waitForTop<VerificationCodeViewController>(navigation);
        QVERIFY(code);
        // Stands in for reading the SMS: the portal is asked directly, not through the client.
        // This comes after the code screen has appeared, and so after the number was submitted.
        PostedRequest read;
        read.path = QStringLiteral("/__test__/interaction/code");
        read.fields = {{QStringLiteral("phone"), QStringLiteral("13900008888")}};
        // A body that is not JSON, a missing key or a code that is not a JSON string all end as an
        // empty string, which the length check of 6 then catches.
        const QString sent = QJsonDocument::fromJson(harness.portal().replyFor(read).body).object().value(QStringLiteral("code")).toString();
        QCOMPARE(sent.size(), 6);
        // On this screen phoneFeild() is the field that takes the code.
        Touch::type(code->phoneFeild(), sent);
        QVERIFY(album.shoot(window, QStringLiteral("code")));
        Touch::tap(letterButton(code->view(), QStringLiteral("完  成")));

        AlertView *accepted = nullptr;
        // value(0) gives null while no alert is up, so the wait goes on until one exists and
        // leaves it in accepted.
        QVERIFY(Touch::waitFor([&] { return (accepted = ShownMessages::alerts(window).value(0)) != nullptr; }, 10000));
        // Only the fixed opening is compared, as the number after it is not known beforehand; a
        // failure prints the whole message.
        QVERIFY2(accepted->message().startsWith(QStringLiteral("提交成功\n受理编号为：")), qPrintable(accepted->message()));
        // The form, phone and code screens must have gone from the top while the alert is still
        // up.
        QVERIFY(waitForTop<DepartmentTableViewController>(navigation));
        QVERIFY(album.shoot(window, QStringLiteral("acceptance")));
        // One pair is expected, so the storage must start out empty. The acceptance number is the
        // key, and the size check makes the later firstKey() calls valid.
        const QVariantMap pairs = LdxxLocalStorage().mailQuery();
        QCOMPARE(pairs.size(), 1);
        Touch::tap(accepted->buttons().first());
        // Looks the alerts up afresh instead of asking accepted, which may not outlive its
        // dismissal. The next tap needs the window free of it.
        QTRY_VERIFY(!ShownMessages::alerts(window).value(0));

        Touch::tap(departments->navigationBar()->leftButton());
        QVERIFY(waitForTop<InterActiveViewController>(navigation));
        Touch::tap(letterRow(hub->resourceTable(), 1));
        auto *query = waitForTop<HandleFilesViewController>(navigation);
        QVERIFY(query);
        // Choosing the kept pair fills in the query. Nothing is typed on this screen, so this tap
        // has to supply what the query needs.
        Touch::tap(letterRow(query->resoultTable(), 0));
        QCOMPARE(query->acceptId()->text(), pairs.firstKey());
        QVERIFY(album.shootWhenStill(window, QStringLiteral("query")));
        Touch::tap(letterButton(query->view(), QStringLiteral("查  询")));
        auto *matter = waitForTop<ThingArticalViewController>(navigation);
        QVERIFY(matter);
        // The script answers with an empty string while the page has no body, which simply fails
        // the condition below instead of raising a script error.
        QVERIFY(PageScript::answers(matter->webView(), QStringLiteral("document.body ? document.body.innerText : ''"),
                                    [&pairs](const QString &text) {
                                        // Title and number are both required, so another matter
                                        // with the same title does not pass.
                                        return text.contains(QStringLiteral("关于耕地占用的咨询")) && text.contains(pairs.firstKey());
                                    }));
        // The overlay stays a moment after the page has come.
        QVERIFY(Touch::waitFor([matter] { return !matter->hud()->isShowing(); }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("matter")));

        // Goes back one screen at a time, waiting for each, so that the second tap lands on the
        // query screen's own bar.
        Touch::tap(matter->navigationBar()->leftButton());
        QVERIFY(waitForTop<HandleFilesViewController>(navigation));
        Touch::tap(query->navigationBar()->leftButton());
        QVERIFY(waitForTop<InterActiveViewController>(navigation));
        Touch::tap(letterRow(hub->resourceTable(), 2));
        auto *list = waitForTop<ThingTableViewController>(navigation);
        QVERIFY(list);
        QVERIFY(Touch::waitFor([&] { return list->resourceTable()->visibleCells().size() >= 5; }, 10000));
        // The letter just sent is expected first in the list. The wait for visible cells comes
        // before it because first() needs a filled array.
        QCOMPARE(list->dataArray().first().value(QStringLiteral("title")).toString(), QStringLiteral("关于耕地占用的咨询"));
        QVERIFY(Touch::waitFor([list] { return !list->hud()->isShowing(); }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("matters")));

        Touch::tap(list->navigationBar()->extraButton());
        auto *search = waitForTop<ThingSelectViewController>(navigation);
        QVERIFY(search);
        Touch::type(search->localSearchBar()->textField(), QStringLiteral("用地"));
        QTest::keyClick(search->localSearchBar()->textField(), Qt::Key_Return);
        // The results are tested before the cells, so 4 rows count only once there is data behind
        // them.
        QVERIFY(Touch::waitFor([&] { return search->dataSoure() && search->searchTable()->visibleCells().size() == 4; }, 10000));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("search")));
    }
};

PORTAL_TEST(LetterJourneyTest)
#include "LetterJourneyTest.moc"
