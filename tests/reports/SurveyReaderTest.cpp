/*
 * Runs the solicitation reader and the opinion form against a stage window and a test portal, so
 * taps, requests and stored pages are checked end to end. The helpers below build numbered items
 * and push a reader opened at a chosen index. Cases that need the network set the portal's
 * behaviour for one route before the screen is pushed, then read back the requests that route
 * received. Results that arrive later are awaited with QTRY checks, while plain checks pin what
 * must hold at once. Each _data slot supplies the rows for the slot of the same name, which runs
 * once per row.
 */
#include "DatabaseTest.h"
#include "ShownMessages.h"
#include "SideMenuStage.h"
#include "TestRegistry.h"

#include "RouteBehaviour.h"

#include "reading/BaseInfoPageLocalStorage.h"
#include "reports/CommentListViewController.h"
#include "reports/SurveyArticleViewController.h"
#include "reports/SurveyPageViewController.h"
#include "reports/SurveyRequests.h"
#include "reports/WriteCommentViewController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The pages' text requests and the opinion form's post both go to this route, so one setBehaviour
// call governs either.
const QString surveyReaderWeatherPath = QStringLiteral("/app/interfaces/weather.do");

// Ids count up from 10559, so the item at index 2 has id 10561. The cases below rely on this to
// tell which item a request or a screen belongs to.
QList<SurveyListEntity> surveyReaderItems(int count)
{
    QList<SurveyListEntity> items;
    for (int n = 0; n < count; ++n) {
        const QString id = QString::number(10559 + n);
        items.append({id, QStringLiteral("题") + id, {}, {}, QStringLiteral("1"), {}, {}, {}});
    }
    return items;
}

// Gives a null pointer when the stage does not take the push, so callers check the result before
// using it.
SurveyPageViewController *surveyReaderOpen(SideMenuStage &stage, int count, int index)
{
    auto *reader = new SurveyPageViewController;
    reader->setPageContent(surveyReaderItems(count));
    reader->setIndexOfPage(index);
    return stage.push(reader) ? reader : nullptr;
}

} // namespace

// The solicitation reader (its composed page, the stored copies, paging and toolbar) and the
// opinion form.
class SurveyReaderTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // The sample text composes to the golden page.
    void theSampleComposesToTheGoldenPage()
    {
        // Composing needs no stage or portal: the bundled sample is parsed to a map and its two
        // texts go straight in. The comparison covers the whole string, so even a changed space in
        // the composed page fails until the golden file matches.
        const QVariantMap reply = QJsonDocument::fromJson(SurveyRequests::sampleReply(QStringLiteral("surveyArticle")).toUtf8()).toVariant().toMap();
        const QString page = SurveyArticleViewController::composePage(reply.value("title").toString(), reply.value("content").toString());
        QCOMPARE(page, QString::fromUtf8(TestHarness::dataFile(QStringLiteral("reports/survey-article.html"))));
    }

    // The first visit asks and stores the page; a stored page shows without a request.
    void aPageIsFetchedOnceAndStored()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // The copy has to be saved before the reader opens, because the page for index 0 looks for
        // it as it loads.
        QVERIFY(BaseInfoPageLocalStorage().saveInfoText(QStringLiteral("<p>存过的</p>"), QStringLiteral("10559")));
        SurveyPageViewController *reader = surveyReaderOpen(stage, 2, 0);
        QVERIFY(reader);
        auto *stored = qobject_cast<SurveyArticleViewController *>(reader->pageController()->viewControllers().value(0));
        QVERIFY(stored);
        QCOMPARE(stored->shownPage(), QStringLiteral("<p>存过的</p>"));

        // This page is built outside the pager. Calling view() is what makes it load, and as
        // nothing else holds it the test deletes it at the end.
        SurveyArticleViewController *fetched = reader->viewControllerAtIndex(1);
        fetched->view();
        QTRY_VERIFY(!fetched->shownPage().isEmpty());
        const QList<PostedRequest> posted = m_harness->portal().posted(surveyReaderWeatherPath);
        // One post in total covers both pages: the stored page at index 0 sent none, and the page
        // for 10560 sent exactly one.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().field("solicitationId"), QStringLiteral("10560"));
        // Comparing optionals keeps a missing copy apart from an empty one.
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("10560")), std::optional<QString>(fetched->shownPage()));
        QVERIFY(fetched->shownPage().contains(QStringLiteral("内地居民与港澳台居民离婚登记")));
        delete fetched;
    }

    // Only a reply that reads as a text is composed, shown and stored; any other ends in the
    // request's failure step, which leaves the page as it was.
    void aBrokenReplyBlanksNothing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("stored");
        QTest::newRow("not JSON") << "<html>" << false;
        QTest::newRow("an array") << "[1]" << false;
        // A title without any content still reads as a text, so this row expects a composed and
        // stored page.
        QTest::newRow("an object") << R"({"title":"题"})" << true;
    }

    // Rows expecting no stored copy need 10559 to be absent at the start, though an earlier case
    // saves a page under that id. They therefore depend on the store being emptied between tests.
    void aBrokenReplyBlanksNothing()
    {
        QFETCH(QString, reply);
        QFETCH(bool, stored);
        SurveyArticleViewController page;
        page.setDataObject(surveyReaderItems(1).first());
        // The reply is read directly, without a request. The variant holds either the text or a
        // Failure, and loadData runs only for the text, so a Failure leaves both the page and the
        // store untouched.
        const std::variant<SurveyTextReply, Failure> read = SurveyTextReply::read(reply);
        if (const auto *text = std::get_if<SurveyTextReply>(&read))
            page.loadData(*text);
        QCOMPARE(!page.shownPage().isEmpty(), stored);
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("10559")).has_value(), stored);
    }

    // Paging forward within three items of the end posts "responseGetMore", never for a list
    // of fewer than three.
    void pagingNearTheEndAsksForMore_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("posts");
        // The limit is count minus index: 18 - 15 = 3 posts, while 18 - 14 = 4 in the next row
        // does not. Three items at 0 also leave 3 and post, but two items stay silent at either
        // index.
        QTest::newRow("18 items at 15") << 18 << 15 << 1;
        QTest::newRow("18 items at 14") << 18 << 14 << 0;
        QTest::newRow("3 items at 0") << 3 << 0 << 1;
        QTest::newRow("2 items at 0") << 2 << 0 << 0;
        QTest::newRow("2 items at 1") << 2 << 1 << 0;
    }

    void pagingNearTheEndAsksForMore()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, posts);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        m_harness->portal().setBehaviour(surveyReaderWeatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        SurveyPageViewController *reader = surveyReaderOpen(stage, count, index);
        QVERIFY(reader);
        int heard = 0;
        platform::NotificationCenter::defaultCenter().addObserver(this, SurveyPageViewController::responseGetMore, nullptr,
                                                                  [&heard](const platform::Notification &) { ++heard; });
        platform::PageViewController *pages = reader->pageController();
        platform::ViewController *shown = pages->viewControllers().value(0);
        // Asking the data source for the following page is what a forward swipe does, and the
        // notification is posted during this call. The count is compared without waiting, so a
        // delayed post would be missed.
        platform::ViewController *next = pages->dataSource().viewControllerAfterViewController(pages, shown);
        // The observer writes to a local variable, so it is removed before the first check that
        // could return early. Otherwise a later post would write to a variable that no longer
        // exists.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        QCOMPARE(heard, posts);
        // With two items at index 1 there is no following page: next is null, and deleting it
        // below does nothing.
        QCOMPARE(next != nullptr, index + 1 < count);
        QVERIFY(!pages->dataSource().viewControllerBeforeViewController(pages, reader->viewControllerAtIndex(0)));
        delete next;
    }

    // A page built for a swipe that springs back does not move the toolbar: it acts on the page
    // shown.
    void theToolbarActsOnThePageShown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("opinion form") << "form";
        QTest::newRow("opinions") << "opinions";
    }

    void theToolbarActsOnThePageShown()
    {
        QFETCH(QString, button);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        m_harness->portal().setBehaviour(surveyReaderWeatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        SurveyPageViewController *reader = surveyReaderOpen(stage, 5, 2);
        QVERIFY(reader);
        platform::PageViewController *pages = reader->pageController();
        // Building the page for index 3 and dropping it at once stands in for the swipe that
        // springs back. If building it moved the reader's index, the toolbar would open 10562
        // instead of 10561.
        delete pages->dataSource().viewControllerAfterViewController(pages, pages->viewControllers().value(0));
        QCOMPARE(reader->indexOfPage(), 2);
        if (button == QLatin1String("form")) {
            // Despite its name, collectButton opens the opinion form, and originButton in the
            // other branch opens the list of opinions.
            Touch::tap(reader->toolBarView()->collectButton());
            auto *form = stage.waitForTop<WriteCommentViewController>();
            QVERIFY(form);
            QCOMPARE(form->dataObject().solicitationID, std::optional<QString>(QStringLiteral("10561")));
        } else {
            Touch::tap(reader->toolBarView()->originButton());
            auto *opinions = stage.waitForTop<CommentListViewController>();
            QVERIFY(opinions);
            QCOMPARE(opinions->dataObject().solicitationID, std::optional<QString>(QStringLiteral("10561")));
        }
    }

    // The checks run in order and the first fault is the one reported.
    void theOpinionFormChecksInOrder_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("fault");
        // All three fields are at fault here, and only the e-mail's message is expected. The
        // "blank name" row does the same one step later, with an empty opinion behind the name.
        QTest::newRow("all blank") << " \n" << "" << "" << "请输入电子邮箱";
        // The address is not trimmed before its format is checked, so one trailing space is enough
        // to refuse it.
        QTest::newRow("blank at the end") << "li@example.cn " << "李" << "意见" << "邮箱格式不正确";
        QTest::newRow("hyphen after @") << "li@exam-ple.cn" << "李" << "意见" << "邮箱格式不正确";
        QTest::newRow("no dot after @") << "li@lanhucn" << "李" << "意见" << "邮箱格式不正确";
        QTest::newRow("1-letter ending") << "li@lanhu.c" << "李" << "意见" << "邮箱格式不正确";
        QTest::newRow("5-letter ending") << "li@lanhu.infos" << "李" << "意见" << "邮箱格式不正确";
        // Underscore, percent, plus and hyphen are accepted before the @, and the host may have
        // several dots. Endings of two to four letters pass, as cn and info do.
        QTest::newRow("4-letter ending") << "li_x%+-@lan.hu.info" << "李" << "意见" << "";
        QTest::newRow("blank name") << "li@example.cn" << " \n " << "" << "请输入姓名";
        QTest::newRow("blank opinion") << "li@example.cn" << "李" << "\n\t" << "请输入提交的内容";
        QTest::newRow("valid") << "li@example.cn" << "李" << " 意见 " << "";
    }

    void theOpinionFormChecksInOrder()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, fault);
        // No fault comes back as an empty optional, which value_or turns into the empty text the
        // accepted rows expect.
        QCOMPARE(WriteCommentViewController::firstFault(email, name, content).value_or(QString()), fault);
    }

    // Beginning the opinion brings it to the top of the form, with a bar over the keyboard;
    // the bar's "完成" puts the keyboard away and the form scrolls back.
    void theKeyboardBarScrollsTheFormBack()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *form = new WriteCommentViewController;
        form->setDataObject(surveyReaderItems(1).first());
        QVERIFY(stage.push(form));
        platform::TextView *opinion = form->contentTextView();
        auto *bar = qobject_cast<platform::Toolbar *>(opinion->inputAccessoryView());
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());

        Touch::tap(opinion);
        QTRY_VERIFY(opinion->isFirstResponder());
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->window(), stage.window.get());
        // The bar is 30 high and its lower edge meets the top of the keyboard, hence the screen
        // height less the keyboard height less 30.
        QCOMPARE(bar->geometry(), QRect(0, platform::Screen::height() - platform::Screen::keyboardHeight - 30, 320, 30));
        // The offset equals the opinion's own y, which puts its upper edge at the top of the form.
        // Scrolling may take a while, so this check waits, unlike those on the bar.
        QTRY_COMPARE(form->scrollView()->contentOffset(), QPointF(0, opinion->frame().y()));

        // The button is the second item of the bar. Should the items change order, the cast or the
        // title check fails before the tap.
        auto *done = qobject_cast<platform::Button *>(bar->itemViews().value(1));
        QVERIFY(done);
        QCOMPARE(done->titleForState(platform::Button::State::Normal), QStringLiteral("完成"));
        Touch::tap(done);
        QVERIFY(!opinion->isFirstResponder());
        QVERIFY(!bar->isVisible());
        QTRY_COMPARE(form->scrollView()->contentOffset(), QPointF(0, 0));
    }

    // A valid opinion is sent as typed with the item's id; the answer's message shows and the
    // form stays filled. A failed send says so.
    void anOpinionIsSent_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::newRow("answered") << "normal" << "提交成功";
        QTest::newRow("dropped") << "drop" << "网络状况不佳";
    }

    void anOpinionIsSent()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, message);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        m_harness->portal().setBehaviour(surveyReaderWeatherPath, RouteBehaviour::fromName(behaviour));
        auto *form = new WriteCommentViewController;
        form->setDataObject(surveyReaderItems(1).first());
        QVERIFY(stage.push(form));
        Touch::type(form->emailLable(), QStringLiteral("li@example.cn"));
        // The trailing space is deliberate: it must survive in the field and in the post, which
        // shows that the name is not trimmed.
        Touch::type(form->nameLable(), QStringLiteral("李 "));
        form->contentTextView()->setText(QStringLiteral("多种树"));
        Touch::tap(form->navigationBar()->extraButton());
        QTRY_VERIFY(ShownMessages::texts(form->view()).contains(message));
        QCOMPARE(stage.top(), form);
        QCOMPARE(form->nameLable()->text(), QStringLiteral("李 "));
        if (behaviour == QLatin1String("normal")) {
            // value(0) gives a default request when nothing was posted, so the checks below fail
            // instead of reading past the end of the list.
            const PostedRequest posted = m_harness->portal().posted(surveyReaderWeatherPath).value(0);
            // The first four fields precede the form's own and are skipped. The comparison then
            // fixes the order of the rest and allows nothing after solicitationId. The extra
            // parentheses keep the macro from splitting the braced list at its commas.
            QCOMPARE(posted.fieldNames().mid(4), (QStringList{"email", "personName", "content", "solicitationId"}));
            QCOMPARE(posted.field("personName"), QStringLiteral("李 "));
            QCOMPARE(posted.field("solicitationId"), QStringLiteral("10559"));
        }
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file.
PORTAL_TEST(SurveyReaderTest)
#include "SurveyReaderTest.moc"
