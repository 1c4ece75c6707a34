#include "PageMoves.h"
#include "PageScript.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "VirtualDisplay.h"
#include "WindowStage.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ScreenMakers.h"
#include "letters/WriteViewController.h"
#include "lookups/HMTDetailCells.h"
#include "lookups/HMTDetailViewController.h"
#include "lookups/TelephoneViewController.h"
#include "personal/BaseFeedbackViewController.h"
#include "personal/LoginDao.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/MySubscriptionTableController.h"
#include "personal/SubscribeService.h"
#include "personal/SwipeMenuCell.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/CommentComposer.h"
#include "reports/OnlineWebViewController.h"
#include "reports/SurveyArticleViewController.h"
#include "reports/SurveyPageViewController.h"
#include "reports/WhiteSomeViewController.h"
#include "reports/WriteCommentViewController.h"
#include "scaffold/OpenerMarkers.h"
#include "shell/LookupScreens.h"
#include "weather/ArticleViewController.h"
#include "weather/WeaterViewController.h"
#include "widgets/BasePlaceholderTextView.h"
#include "widgets/TopView.h"

#include "platform/core/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace platform;

namespace {

const QString hotlineListPath = QStringLiteral("/Interface/HMT/HMTList.jsp");
const QString hotlineDetailPath = QStringLiteral("/Interface/HMT/HMTArtical.jsp");

// The table's row, once it is on screen.
TableViewCell *rowOf(TableView *table, int row)
{
    TableViewCell *cell = nullptr;
    Touch::waitFor([&] { return (cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))) != nullptr; }, 15000);
    return cell;
}

// A caption of many more lines than the photo browser shows at once.
const QString longCaption = QStringLiteral(
    "岩溪地质调查队的队员们在野外作业点测量岩层走向，记录每一处露头的产状和岩性，采集标本带回实验室分析。"
    "工作从清晨持续到傍晚，队员们翻山越岭，一天要走二十多公里山路，为区域地质图的修编积累第一手资料。"
    "傍晚回到营地，队员们整理当天的记录，核对标本编号，把测得的数据录入野外手簿，再商量第二天的路线。"
    "这样的日子要持续两个多月，直到整片图幅的路线全部走完，样品全部送检，成果才能汇总成图。");

} // namespace

// The device's rule for a finger in a real window: a touch that moves past the slop, or that a
// gesture takes, is a drag and never a tap: it opens no row, fires no button and leaves no row
// pressed. What a drag moves follows the finger, and what cannot follow it stays where it was.
class TouchRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_stage = std::make_unique<WindowStage>();
        QVERIFY2(m_stage->ready(), VirtualDisplay::failure().constData());
    }

    void cleanup() { m_stage.reset(); }

    // The solicitation reader's text and the questionnaire form move under a drag and the wheel;
    // a field of the form still takes a tap.
    void formPagesMoveUnderTheFinger_data()
    {
        PageMoves::addRows({"solicitation", "questionnaire"});
    }

    void formPagesMoveUnderTheFinger()
    {
        QFETCH(QString, screenKind);
        QFETCH(int, input);
        WebView *web = nullptr;
        if (screenKind == QLatin1String("solicitation")) {
            auto *reader = new SurveyPageViewController;
            reader->setPageContent({SurveyListEntity{QStringLiteral("10559"), QStringLiteral("示例征集"), {}, {}, QStringLiteral("1"), {}, {}, {}}});
            reader->setIndexOfPage(0);
            m_stage->push(reader);
            QVERIFY(Touch::waitFor([&] {
                auto *page = qobject_cast<SurveyArticleViewController *>(reader->pageController()->viewControllers().value(0));
                web = page && !page->shownPage().isEmpty() ? page->webView() : nullptr;
                return web != nullptr;
            }, 15000));
        } else {
            auto *form = new OnlineWebViewController;
            m_stage->push(form);
            QVERIFY(Touch::waitFor([form] { return form->HTMLDataArray().size() == 3; }, 15000));
            web = form->webView();
        }
        // The engine takes no input before the page has painted.
        QVERIFY(PageScript::answers(web, QStringLiteral("String(document.documentElement.scrollHeight > 2 * innerHeight && "
                                                        "performance.getEntriesByName('first-contentful-paint').length === 1)"),
                                    QStringLiteral("true")));
        QVERIFY(ServerPicture::showsContent(web));
        QCOMPARE(PageMoves::offset(web), 0);

        QVERIFY(PageMoves::moveUp(*m_stage, web, PageMoves::Input(input)));
        QVERIFY(PageMoves::restsAt(web, [](int offset) { return offset >= 80; }));

        if (screenKind == QLatin1String("questionnaire")) {
            // The third question's first answer, brought into view by the finger, ticks under a tap.
            const QString box = QStringLiteral("(function(){var r=document.getElementsByName('radio3')[0].getBoundingClientRect();"
                                               "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()");
            // The finger first catches the page, which after the flick may still glide against
            // its end, and lets go of it at rest.
            const QPoint middle = m_stage->pointOf(web);
            QVERIFY(m_stage->hand->drag(middle, middle + QPoint(0, 40), 8, 16, 200));
            QVERIFY(PageMoves::restsAt(web, [](int) { return true; }));
            QPoint answer;
            for (int drags = 0; drags < 6; ++drags) {
                const QStringList centre = PageScript::evaluate(web, box).split(QLatin1Char(','));
                QCOMPARE(centre.size(), 2);
                answer = QPoint(centre.at(0).toInt(), centre.at(1).toInt());
                if (answer.y() > 40 && answer.y() < web->height() - 40)
                    break;
                // The finger rests before it lifts: a tap on a page still gliding, even against
                // its end, only stops it.
                QVERIFY(m_stage->hand->drag(middle + QPoint(0, 100), middle - QPoint(0, 100), 20, 16, 200));
                QVERIFY(PageMoves::restsAt(web, [](int) { return true; }));
            }
            QVERIFY(m_stage->tap(web, answer));
            QVERIFY(PageScript::answers(web, QStringLiteral("String(document.getElementsByName('radio3')[0].checked)"), QStringLiteral("true")));
        }
    }

    // The photo browser's caption, text that is only read, moves up under a drag and a flick,
    // and no text is selected on the way.
    void aDragScrollsACaptionAndSelectsNothing()
    {
        SideMenuController *root = m_stage->push(new ViewController);
        auto *browser = new BasePhotoBrowserViewController;
        browser->setDataList({PhotoEntity{.strTitle = QStringLiteral("岩溪地质调查队野外作业掠影"),
                                          .strDetail = longCaption,
                                          .strUrl = m_stage->url(QStringLiteral("/pictures/source/survey.jpg"))}});
        root->presentViewController(browser, false);
        TextView *caption = nullptr;
        QVERIFY(Touch::waitFor([&] {
            caption = qobject_cast<TextView *>(browser->view()->viewWithTag(BasePhotoBrowserViewController::detailTag));
            return browser->isOnScreen() && caption && caption->text() == longCaption && caption->isVisible();
        }, 15000));
        QScrollBar *lines = caption->verticalScrollBar();
        QVERIFY(lines->maximum() > 2);
        QCOMPARE(lines->value(), 0);

        const QPoint from = m_stage->pointOf(caption, QPoint(caption->width() / 2, caption->height() - 5));
        QVERIFY(m_stage->hand->drag(from, from - QPoint(0, 40), 10, 16));
        QVERIFY(Touch::waitFor([lines] { return lines->value() >= 2; }));
        QVERIFY(!caption->textCursor().hasSelection());
    }

    // The wheel moves a native list as it moves a web page: down a few notches, then back to its
    // top.
    void theWheelMovesANativeList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("hotline list") << QStringLiteral("hotline list");
        QTest::newRow("weather page") << QStringLiteral("weather page");
    }

    void theWheelMovesANativeList()
    {
        QFETCH(QString, list);
        ScrollView *scrolled = nullptr;
        if (list == QLatin1String("hotline list")) {
            auto *hotlines = new TelephoneViewController(m_stage->url(hotlineListPath), QStringLiteral("1"), QStringLiteral("政务服务"),
                                                         m_stage->url(hotlineDetailPath));
            m_stage->push(hotlines);
            QVERIFY(Touch::waitFor([hotlines] { return hotlines->dataListArray().size() >= 4 && !hotlines->isGettingmore(); }, 15000));
            scrolled = hotlines->telephoneTableView();
        } else {
            auto *weather = new WeaterViewController;
            weather->setResourceId(QStringLiteral("27"));
            m_stage->push(weather);
            QVERIFY(Touch::waitFor([weather] { return weather->isOnScreen() && weather->pageController()->viewControllers().size() == 1; }));
            auto *page = qobject_cast<ArticleViewController *>(weather->pageController()->viewControllers().first());
            QVERIFY(page);
            scrolled = page->weaterTableView();
            QVERIFY(Touch::waitFor([this, scrolled] {
                return scrolled->contentSize().height() > scrolled->height() && !ViewQuery::first<ProgressHud>(m_stage->window.get());
            }, 15000));
        }
        QVERIFY(scrolled->contentSize().height() > scrolled->height());
        QCOMPARE(scrolled->contentOffset().y(), 0.0);

        const QPoint middle = m_stage->pointOf(scrolled);
        QVERIFY(m_stage->hand->wheel(middle, -3));
        QVERIFY(Touch::waitFor([scrolled] { return scrolled->contentOffset().y() >= 60; }));
        QVERIFY(m_stage->hand->wheel(middle, 6));
        QVERIFY(Touch::waitFor([scrolled] { return scrolled->contentOffset().y() == 0; }));
    }

    // A drag that starts on a column group's row, sideways or along the list, opens nothing and
    // leaves the row neither pressed nor selected: the server shows it as it was untouched, with
    // no card (a row shows one only once a touch has pressed it). A tap on it opens it.
    void aDragOnARowOpensNothing_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::newRow("sideways") << QPoint(190, 0);
        QTest::newRow("up the list") << QPoint(0, -150);
        QTest::newRow("down the list") << QPoint(0, 150);
    }

    void aDragOnARowOpensNothing()
    {
        QFETCH(QPoint, by);
        auto *group = new BaseMultiColumnViewController(m_makers);
        group->setResourceId(QStringLiteral("211"));
        group->setResourceName(QStringLiteral("机构设置"));
        group->setIsFrom(OpenerMarkers::sideMenu);
        SideMenuController *root = m_stage->push(group);
        QVERIFY(Touch::waitFor([group] { return group->multiColumnData().size() > 2; }, 15000));
        TableViewCell *row = rowOf(group->multiTableView(), 1);
        QVERIFY(row);
        QVERIFY(ServerPicture::showsAsBelieved(row));
        // Untouched, the row still shows its name.
        QVERIFY(ServerPicture::showsContent(row, QRect(40, 30, 80, 22)));
        const QImage untouched = ServerPicture::of(row);

        const QPoint from = m_stage->pointOf(row, QPoint(60, row->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + by, 19, 16));
        QVERIFY(Touch::waitFor([root] { return !root->isMenuOpen(); }));
        // A row opens its screen as the finger lifts.
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(root->topViewController(), group);
        QVERIFY(!row->isHighlighted() && !row->isSelected());
        QVERIFY(ServerPicture::showsAsBelieved(row));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("row after a drag %1").arg(QLatin1String(QTest::currentDataTag())));
        const double likeness = ServerPicture::likeness(untouched, ServerPicture::of(row));
        QVERIFY2(likeness >= 0.99, qPrintable(QStringLiteral("likeness %1, list at %2, row at %3")
                                                  .arg(likeness)
                                                  .arg(group->multiTableView()->contentOffset().y())
                                                  .arg(row->y())));

        const qsizetype screens = root->viewControllers().size();
        QVERIFY(m_stage->tap(row));
        QVERIFY(Touch::waitFor([root, group] { return root->topViewController() != group; }));
        // The tap opened one screen, and the drag before it none.
        QCOMPARE(root->viewControllers().size(), screens + 1);
    }

    // A second tap that comes while the screen the first one opened or closed slides reaches
    // neither screen; once the slide is over, taps count again.
    void aTapDuringASlideReachesNoScreen_data()
    {
        QTest::addColumn<bool>("push");
        QTest::newRow("push") << true;
        QTest::newRow("pop") << false;
    }

    void aTapDuringASlideReachesNoScreen()
    {
        QFETCH(bool, push);
        auto *under = new ViewController;
        auto *over = new ViewController;
        SideMenuController *root = m_stage->push(under);
        if (!push) {
            root->pushViewController(over, false);
            QVERIFY(Touch::waitFor([over] { return over->isOnScreen(); }));
        }
        // Each screen is one button from edge to edge, so that a tap anywhere lands on one.
        auto *underButton = new Button(under->view()->bounds(), under->view());
        auto *overButton = new Button(over->view()->bounds(), over->view());
        underButton->show();
        overButton->show();
        Button *first = push ? underButton : overButton;
        connect(first, &Button::touchUpInside, root, [root, over, push] {
            if (push)
                root->pushViewController(over, true);
            else
                root->popViewController(true);
        });
        QSignalSpy underTaps(underButton, &Button::touchUpInside);
        QSignalSpy overTaps(overButton, &Button::touchUpInside);

        const QPoint at = m_stage->pointOf(first);
        QVERIFY(m_stage->hand->tap(at));
        QVERIFY(m_stage->hand->tap(at));
        ViewController *arriving = push ? over : under;
        QVERIFY(Touch::waitFor([root, arriving] { return root->topViewController() == arriving && arriving->isOnScreen(); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(underTaps.size() + overTaps.size(), 1);

        QVERIFY(m_stage->hand->tap(at));
        QTRY_COMPARE((push ? overTaps : underTaps).size(), 1);
    }

    // A second tap on a home-menu item while the menu slides shut over the screen the first tap
    // opened reaches neither the menu nor that screen; once the menu is shut, taps count again.
    void aTapWhileTheMenuSlidesReachesNoScreen()
    {
        SideMenuController *root = m_stage->pushBetweenMenus(new ViewController);
        QWidget *menu = root->leftMenu()->view();
        auto *item = new Button(menu->rect(), menu);
        item->show();
        auto *opened = new ViewController;
        auto *openedButton = new Button(opened->view()->bounds(), opened->view());
        openedButton->show();
        connect(item, &Button::touchUpInside, root, [root, opened] { root->popToRootAndSwitchToViewController(opened); });
        root->toggleLeftMenu();
        QVERIFY(Touch::waitFor([root] { return root->isMenuOpen(); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QSignalSpy itemTaps(item, &Button::touchUpInside);
        QSignalSpy openedTaps(openedButton, &Button::touchUpInside);

        const QPoint at = m_stage->pointOf(item, QPoint(40, item->height() / 2));
        QVERIFY(m_stage->hand->tap(at));
        QVERIFY(m_stage->hand->tap(at));
        QVERIFY(Touch::waitFor([root, opened] { return !root->isMenuOpen() && opened->isOnScreen(); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(itemTaps.size(), 1);
        QCOMPARE(openedTaps.size(), 0);

        QVERIFY(m_stage->hand->tap(at));
        QTRY_COMPARE(openedTaps.size(), 1);
    }

    // The channel's search box starts editing under a tap only: a drag that starts on it, along
    // the channel or sideways into the side menu, leaves it as it was, no 取消 and no dimming.
    void aDragOnTheSearchBoxStartsNoEditing_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::newRow("down") << QPoint(0, 160);
        QTest::newRow("sideways into the menu") << QPoint(200, 0);
    }

    void aDragOnTheSearchBoxStartsNoEditing()
    {
        QFETCH(QPoint, by);
        auto *channel = new BaseScrollDemoViewController(m_makers);
        channel->setChannelid(QStringLiteral("1"));
        channel->setTitleName(QStringLiteral("山河要闻"));
        channel->setIsFrom(OpenerMarkers::sideMenu);
        channel->view();
        SideMenuController *root = m_stage->pushBetweenMenus(channel);
        // As the home menu opens it: a steep swipe to the right asks for the menu. With no one to
        // ask, the channel would pop itself.
        channel->setDelegate({.backToViewController = [root] { root->toggleLeftMenu(); }});
        SearchBar *bar = channel->localSearchBar();
        QVERIFY(bar);
        QVERIFY(Touch::waitFor([channel] { return channel->isOnScreen(); }));

        const QPoint from = m_stage->pointOf(bar->textField(), QPoint(40, bar->textField()->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + by, 16, 16));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(!bar->isFirstResponder());
        QVERIFY(!bar->showsCancelButton());
        if (root->isMenuOpen()) {
            root->toggleLeftMenu();
            QVERIFY(Touch::waitFor([root] { return !root->isMenuOpen(); }));
        }
        QVERIFY(!bar->isFirstResponder());

        QVERIFY(m_stage->tap(bar->textField(), QPoint(40, bar->textField()->height() / 2)));
        QVERIFY(Touch::waitFor([bar] { return bar->isFirstResponder() && bar->showsCancelButton(); }));
    }

    // A form's text box starts editing under a tap only, as the search box does: a drag that
    // starts on it scrolls the form that holds it (the opinion's; the others do not scroll before
    // editing) and leaves the box without the focus and its keyboard bar; a tap begins editing.
    void aDragOnATextBoxStartsNoEditing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("the letter's content") << "letter" << false;
        QTest::newRow("the report's text") << "report" << false;
        QTest::newRow("the opinion") << "opinion" << true;
    }

    void aDragOnATextBoxStartsNoEditing()
    {
        QFETCH(QString, form);
        QFETCH(bool, scrolls);
        const FormBox opened = openForm(form);
        TextView *box = opened.box;
        ScrollView *holder = opened.holder;
        QVERIFY(box && holder);
        // The keyboard's bar, of the boxes that have one.
        const auto barShown = [box] { return box->inputAccessoryView() && box->inputAccessoryView()->isVisible(); };
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const QPointF resting = holder->contentOffset();

        const QPoint from = m_stage->pointOf(box);
        QVERIFY(m_stage->hand->drag(from, from + QPoint(0, -120), 16, 16));
        QVERIFY(Touch::waitFor([holder] { return Scrolling::isResting(holder); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(!box->isFirstResponder());
        QVERIFY(!barShown());
        QCOMPARE(holder->contentOffset() != resting, scrolls);

        QVERIFY(m_stage->tap(box));
        QVERIFY(Touch::waitFor([box] { return box->isFirstResponder(); }));
        QCOMPARE(barShown(), form != QLatin1String("letter"));
    }

    // A box that holds more text than it shows is a scroll view of its own, editing or not: a
    // drag on it moves its text with the finger and glides on, pulled past its top the text
    // leaves room above it and comes back once let go, and the drag neither selects text, nor
    // begins or ends editing, nor moves the form around the box. A tap then edits, with the
    // caret where it landed.
    void aDragScrollsAFullTextBox_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("editing");
        for (const char *form : {"letter", "report", "opinion", "feedback"}) {
            QTest::addRow("%s", form) << QString::fromLatin1(form) << false;
            QTest::addRow("%s, editing", form) << QString::fromLatin1(form) << true;
        }
        // The comment box opens editing.
        QTest::newRow("comment, editing") << "comment" << true;
    }

    void aDragScrollsAFullTextBox()
    {
        QFETCH(QString, form);
        QFETCH(bool, editing);
        const FormBox opened = openForm(form);
        TextView *box = opened.box;
        QVERIFY(box);
        QStringList lines;
        for (int n = 1; n <= 30; ++n)
            lines << QStringLiteral("第%1行：关于山河保护的一点建议").arg(n);
        box->setText(lines.join(QLatin1Char('\n')));
        // Where the text's first and last lines lie in the box, as it shows them.
        const auto lineAt = [box](QTextCursor::MoveOperation line) {
            QTextCursor cursor(box->document());
            cursor.movePosition(line);
            return box->viewport()->mapTo(box, box->cursorRect(cursor).topLeft()).y();
        };
        QVERIFY(Touch::waitFor([box, lineAt] { return lineAt(QTextCursor::End) > 2 * box->height(); }));
        if (editing && !box->isFirstResponder()) {
            QVERIFY(m_stage->tap(box));
            QVERIFY(Touch::waitFor([box] { return box->isFirstResponder(); }));
        }
        QCOMPARE(box->isFirstResponder(), editing);
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const QPointF formAt = opened.holder ? opened.holder->contentOffset() : QPointF();
        const int top = lineAt(QTextCursor::Start);

        // Pulled down from its top, the text follows the finger and comes back once let go.
        const QPoint from = m_stage->pointOf(box, QPoint(box->width() / 2, 10));
        QVERIFY(m_stage->hand->press(from));
        for (int step = 1; step <= 10; ++step)
            QVERIFY(m_stage->hand->moveTo(from + QPoint(0, 8 * step)));
        // Lifted whatever the text did, so that the next case's finger starts from nothing.
        const bool followed = Touch::waitFor([lineAt, top] { return lineAt(QTextCursor::Start) > top; });
        QVERIFY(m_stage->hand->release(from + QPoint(0, 80)));
        QVERIFY2(followed, "the text stayed where it was");
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(lineAt(QTextCursor::Start), top);

        // Pushed up, it moves with the finger and glides on.
        const int reach = box->height() / 3;
        const QPoint middle = m_stage->pointOf(box);
        QVERIFY(m_stage->hand->drag(middle + QPoint(0, reach), middle - QPoint(0, reach), 12, 16));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const int moved = top - lineAt(QTextCursor::Start);
        QVERIFY2(moved >= reach, qPrintable(QStringLiteral("the text moved up by %1").arg(moved)));
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->isFirstResponder(), editing);
        if (opened.holder)
            QCOMPARE(opened.holder->contentOffset(), formAt);

        const QPoint spot(box->width() / 3, box->height() / 2);
        QVERIFY(m_stage->tap(box, spot));
        QVERIFY(Touch::waitFor([box] { return box->isFirstResponder(); }));
        QCOMPARE(box->textCursor().position(), box->cursorForPosition(box->viewport()->mapFrom(box, spot)).position());
        QVERIFY(!box->textCursor().hasSelection());
    }

    // A box that checks what is typed into it (a length limit) keeps still while a person types
    // into the middle of a long text: dragged until its 8th line is near the top, tapped just
    // after "第09行", the typed letter goes in there and the box shows the same lines. A second
    // letter goes in too where the limit leaves room (the feedback holds 140 characters, one more
    // than the text), and one press of the undo keys takes back what went in, as typing in a row
    // is one undo step, with the box still showing the same lines.
    void typingIntoALongTextKeepsTheBoxStill_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("taken");
        QTest::newRow("the letter's content") << "letter" << "yz";
        QTest::newRow("the feedback") << "feedback" << "y";
    }

    void typingIntoALongTextKeepsTheBoxStill()
    {
        QFETCH(QString, form);
        QFETCH(QString, taken);
        const FormBox opened = openForm(form);
        TextView *box = opened.box;
        QVERIFY(box);
        QStringList lines;
        for (int n = 1; n <= 14; ++n)
            lines << QStringLiteral("第%1行：山河建议").arg(n, 2, 10, QLatin1Char('0'));
        const QString text = lines.join(QLatin1Char('\n'));
        box->setText(text);
        QTextDocument *document = box->document();
        // Where a line's top lies in the box, as it shows it.
        const auto lineAt = [box, document](int line) {
            QTextCursor cursor(document);
            cursor.setPosition(document->findBlockByNumber(line - 1).position());
            return box->viewport()->mapTo(box, box->cursorRect(cursor).topLeft()).y();
        };
        QVERIFY(Touch::waitFor([&] { return lineAt(14) > box->height(); }));
        const int lineHeight = lineAt(2) - lineAt(1);
        const QPoint middle = m_stage->pointOf(box);
        QVERIFY(m_stage->hand->drag(middle, middle - QPoint(0, lineAt(8) - lineAt(1)), 12, 16, 200));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY2(lineAt(9) >= 0 && lineAt(9) + 2 * lineHeight <= box->height(),
                 qPrintable(QStringLiteral("line 9 at %1 of %2").arg(lineAt(9)).arg(box->height())));

        const int after09 = document->findBlockByNumber(8).position() + 4;
        QTextCursor target(document);
        target.setPosition(after09);
        QVERIFY(m_stage->tap(box, box->viewport()->mapTo(box, box->cursorRect(target).center())));
        QVERIFY(Touch::waitFor([box] { return box->isFirstResponder(); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(box->textCursor().position(), after09);
        const int shownAt = lineAt(9);

        QVERIFY(m_stage->hand->type(QStringLiteral("y")));
        QCOMPARE(box->text(), QString(text).insert(after09, QLatin1Char('y')));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(lineAt(9), shownAt);
        QCOMPARE(box->textCursor().position(), after09 + 1);

        QVERIFY(m_stage->hand->type(QStringLiteral("z")));
        QCOMPARE(box->text(), QString(text).insert(after09, taken));
        QVERIFY(m_stage->hand->pressKeys(QKeySequence::Undo));
        QCOMPARE(document->findBlockByNumber(8).text(), lines.at(8));
        QCOMPARE(box->text(), text);
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(lineAt(9), shownAt);
        QCOMPARE(box->textCursor().position(), after09);
    }

    // The organisation's number row without a number (its list's trailing ",") dials nothing:
    // neither the row nor its button asks or opens a telephone address. A number row does ask.
    void aRowWithoutANumberDialsNothing_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("row") << false;
        QTest::newRow("call button") << true;
    }

    void aRowWithoutANumberDialsNothing()
    {
        QFETCH(bool, button);
        Application::sharedApplication().clearOpenedURLs();
        auto *detail = new HMTDetailViewController(QStringLiteral("T003"), m_stage->url(hotlineDetailPath), QStringLiteral("示例"));
        m_stage->push(detail);
        QVERIFY(Touch::waitFor([detail] { return detail->isOnScreen() && detail->numberOfRowsInSection(detail->detailTable(), 0) > 3; },
                               15000));
        DetailSecondCell *numbered = nullptr;
        DetailSecondCell *empty = nullptr;
        for (int index = 1; index < detail->numberOfRowsInSection(detail->detailTable(), 0); ++index) {
            if (auto *cell = qobject_cast<DetailSecondCell *>(rowOf(detail->detailTable(), index)))
                (cell->numberLabel2()->text().trimmed().isEmpty() ? empty : numbered) = cell;
        }
        QVERIFY(numbered && empty);

        // A row asks as the finger lifts.
        QVERIFY(button ? m_stage->tap(empty->callBtn()) : m_stage->tap(empty, QPoint(30, empty->height() / 2)));
        QVERIFY(m_stage->alerts().isEmpty());
        QVERIFY(Application::sharedApplication().openedURLs().isEmpty());

        // The first question on screen is the number row's: none came from the empty row.
        QVERIFY(button ? m_stage->tap(numbered->callBtn()) : m_stage->tap(numbered, QPoint(30, numbered->height() / 2)));
        QVERIFY(Touch::waitFor([this] { return !m_stage->alerts().isEmpty(); }));
        QCOMPARE(m_stage->alerts().first()->message(), numbered->numberLabel2()->text());
    }

    // A swipe back that starts on a row goes back and does nothing else: no row opens and no
    // dial question stays behind.
    void aSwipeBackFromARowOnlyGoesBack_data()
    {
        QTest::addColumn<QString>("startsOn");
        QTest::newRow("hotline row") << QStringLiteral("hotline row");
        QTest::newRow("number row") << QStringLiteral("number row");
        QTest::newRow("web row") << QStringLiteral("web row");
    }

    void aSwipeBackFromARowOnlyGoesBack()
    {
        QFETCH(QString, startsOn);
        LookupScreens::handTo(m_makers);
        // On a navigation of their own, as the catalogue opens the lookups.
        auto *opener = new ViewController;
        auto *root = new NavigationController(opener);
        m_stage->window->setRootViewController(root);
        auto *list = new TelephoneViewController(m_stage->url(hotlineListPath), QStringLiteral("1"), QStringLiteral("政务服务"),
                                                 m_stage->url(hotlineDetailPath));
        root->pushViewController(list, false);
        ViewController *back = opener;
        TableViewCell *row = nullptr;
        if (startsOn == QLatin1String("hotline row")) {
            // At rest, as a person finds it: the rows shown and no page being asked for.
            QVERIFY(Touch::waitFor([list] { return list->telephoneTableView()->numberOfRowsInSection(0) > 0; }, 15000));
            row = rowOf(list->telephoneTableView(), 0);
            QVERIFY(Touch::waitFor([list] { return !list->isGettingmore(); }, 15000));
        } else {
            auto *detail = new HMTDetailViewController(QStringLiteral("T001"), m_stage->url(hotlineDetailPath), QStringLiteral("示例"));
            root->pushViewController(detail, false);
            QVERIFY(Touch::waitFor([detail] { return detail->isOnScreen() && detail->numberOfRowsInSection(detail->detailTable(), 0) > 3; },
                                   15000));
            // The first number follows the organisation's head; the web address follows the numbers.
            for (int index = 1; !row && index < detail->numberOfRowsInSection(detail->detailTable(), 0); ++index) {
                TableViewCell *candidate = rowOf(detail->detailTable(), index);
                const bool web = qobject_cast<DetailThirdCell *>(candidate) != nullptr;
                if (web == (startsOn == QLatin1String("web row")))
                    row = candidate;
            }
            back = list;
        }
        QVERIFY(row);

        const QPoint from = m_stage->pointOf(row, QPoint(30, row->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + QPoint(200, 4), 12, 16));
        QVERIFY(Touch::waitFor([root, back] { return root->topViewController() == back; }));
        // A row opens or asks as the finger lifts; the way back slides to its end.
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(root->topViewController(), back);
        QVERIFY(m_stage->alerts().isEmpty());
    }

    // A row pressed under a drag that the side menu takes shows no press once the menu is open,
    // nor after it closes.
    void aRowLetsGoWhenTheSideMenuTakesTheTouch()
    {
        auto *list = new BaseTableDemoViewController(m_makers);
        list->setTStyle(QStringLiteral("2"));
        list->setIsFrom(OpenerMarkers::sideMenu);
        list->setTitleName(QStringLiteral("山河要闻"));
        list->setCommontype(QStringLiteral("1"));
        list->setResourceId(QStringLiteral("102"));
        list->view();
        SideMenuController *root = m_stage->pushBetweenMenus(list);
        TableViewCell *row = rowOf(list->infoTable()->tableView(), 2);
        QVERIFY(row);

        const QPoint from = m_stage->pointOf(row, QPoint(60, row->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + QPoint(200, 0), 12, 16));
        QVERIFY(Touch::waitFor([root] { return root->isMenuOpen(); }));
        QVERIFY(!row->isHighlighted());
        root->toggleLeftMenu();
        QVERIFY(Touch::waitFor([root] { return !root->isMenuOpen(); }));
        QVERIFY(!row->isHighlighted() && !row->isSelected());
        QVERIFY(ServerPicture::showsAsBelieved(row));
    }

    // With a single city the pager has nowhere to turn: a sideways drag leaves the city's page
    // where it was, its bar in place, and the bar's "+" takes the next tap.
    void weatherPageStaysAfterASidewaysDragWithNowhereToGo_data()
    {
        QTest::addColumn<int>("towards");
        QTest::newRow("dragged left") << -1;
        QTest::newRow("dragged right") << 1;
    }

    void weatherPageStaysAfterASidewaysDragWithNowhereToGo()
    {
        QFETCH(int, towards);
        // As the home menu opens it.
        auto *weather = new WeaterViewController;
        weather->setResourceId(QStringLiteral("27"));
        SideMenuController *root = m_stage->pushBetweenMenus(weather);
        weather->setDelegate({[root] { root->toggleLeftMenu(); }});
        QVERIFY(Touch::waitFor([weather] { return weather->isOnScreen() && weather->pageController()->viewControllers().size() == 1; }));
        auto *page = qobject_cast<ArticleViewController *>(weather->pageController()->viewControllers().first());
        QVERIFY(page);
        ScrollView *table = page->weaterTableView();
        // Loaded, its spinner gone, as a person finds it.
        QVERIFY(Touch::waitFor([this, table] {
            return table->contentSize().height() > table->height() && !ViewQuery::first<ProgressHud>(m_stage->window.get());
        }, 15000));
        const QPoint barBefore = m_stage->pointOf(page->topView());
        const QPointF tableBefore = table->contentOffset();

        const QPoint from = m_stage->pointOf(table, QPoint(table->width() / 2 - towards * 100, table->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + QPoint(towards * 200, 6), 12, 16));
        QVERIFY(Touch::waitFor([table, weather] { return Scrolling::isResting(table) && Scrolling::isResting(weather->pageController()->scrollView()); }));
        // A tap on the first row would scroll the table as the finger lifts: any scroll started
        // has run its course.
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QCOMPARE(table->contentOffset(), tableBefore);
        QCOMPARE(m_stage->pointOf(page->topView()), barBefore);
        QVERIFY(ServerPicture::showsAsBelieved(page->topView()));
    }

    // A deliberate drag to the left opens a subscription's swipe menu as the Part's thresholds
    // say, at the pace a finger drags, and its "置顶" then pins the column.
    void aDeliberateDragOpensTheSwipeMenu()
    {
        QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-9"), .name = QStringLiteral("绿水青山")}));
        auto *screen = new MySubscribelistViewController(m_makers);
        m_stage->push(screen);
        QVERIFY(Touch::waitFor([screen] { return screen->mySublistData().size() > 1 && !screen->subscribeService()->queue(); }, 15000));
        TableView *table = screen->mySublistTable()->tableView();
        auto *cell = qobject_cast<SwipeMenuCell *>(rowOf(table, 1));
        QVERIFY(cell);
        const QString pinned = screen->mySublistData().at(1).resourceid.value_or(QString());

        // 150 points at 250 points a second, let go at once; the moves come as a busy machine hands
        // them over, a few to a moment.
        const QPoint from = m_stage->pointOf(cell, QPoint(cell->width() - 20, cell->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from - QPoint(150, 0), 5, 120));
        QVERIFY(Touch::waitFor([cell] { return !cell->isContextMenuHidden(); }));
        QCOMPARE(cell->actualContentView()->frame().x(), -110.0);

        QVERIFY(m_stage->tap(cell->moreOptionsButton()));
        QVERIFY(Touch::waitFor([screen, pinned] {
            return screen->mySublistData().value(0).resourceid == pinned && screen->mySublistData().value(0).topid != QStringLiteral("0");
        }));
    }

private:
    // A form's multi-line box, and the scroll view that holds it (none for the boxes that sit on
    // their screen or panel).
    struct FormBox
    {
        TextView *box = nullptr;
        ScrollView *holder = nullptr;
    };

    // Opens the form on the stage, as its screen's opener does; no box when it does not come up.
    FormBox openForm(const QString &form)
    {
        ViewController *screen = nullptr;
        FormBox opened;
        if (form == QLatin1String("letter")) {
            auto *letter = new WriteViewController;
            letter->setSysid(QStringLiteral("121"));
            screen = letter;
            m_stage->push(screen);
            opened = {letter->contentText(), letter->scroll()};
        } else if (form == QLatin1String("report")) {
            auto *report = new WhiteSomeViewController;
            report->setResourcename(QStringLiteral("随手拍"));
            screen = report;
            m_stage->push(screen);
            if (!Touch::waitFor([report] { return report->contactText() != nullptr; }, 15000))
                return {};
            opened = {report->textView(), report->scrollview()};
        } else if (form == QLatin1String("opinion")) {
            auto *opinion = new WriteCommentViewController;
            screen = opinion;
            m_stage->push(screen);
            opened = {opinion->contentTextView(), opinion->scrollView()};
        } else if (form == QLatin1String("feedback")) {
            auto *feedback = new BaseFeedbackViewController;
            screen = feedback;
            m_stage->push(screen);
            opened.box = feedback->feedbacktText();
        } else {
            auto *comments = new ArticleCommentViewController;
            comments->setResourceid(QStringLiteral("101"));
            comments->setTitleid(QStringLiteral("101003"));
            comments->setCtype(QStringLiteral("1"));
            screen = comments;
            m_stage->push(screen);
            if (!Touch::waitFor([comments] { return comments->isOnScreen(); }, 15000) || !m_stage->tap(comments->composer()->writeButton()))
                return {};
            opened.box = comments->composer()->commentTextView();
        }
        if (!Touch::waitFor([screen] { return screen->isOnScreen(); }, 15000) || !Touch::waitUntilStill(m_stage->window.get()))
            return {};
        return opened;
    }

    std::unique_ptr<WindowStage> m_stage;
    ScreenMakers m_makers;
};

PORTAL_TEST(TouchRulesTest)
#include "TouchRulesTest.moc"
