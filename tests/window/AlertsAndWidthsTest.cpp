#include "AtBothSizes.h"
#include "TestApi.h"
#include "SamplePdf.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "letters/HandleFilesViewController.h"
#include "letters/WriteViewController.h"
#include "lookups/BDRXViewController.h"
#include "personal/MoreService.h"
#include "reading/ArticleFontSheet.h"
#include "reading/FileContentViewController.h"
#include "reports/WhiteSomeViewController.h"
#include "weather/ArticleViewController.h"
#include "weather/ChangeCityViewController.h"
#include "weather/SaveCityFile.h"
#include "weather/SaveCityViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeaterViewController.h"
#include "widgets/BasePlaceholderTextView.h"
#include "widgets/CustomAlertController.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QVariantAnimation>

#include <functional>

using namespace platform;

namespace {

const QString reportUpload = QStringLiteral("/app/interfaces/broke/brokeadd.do");
// The bar the web engine's own document viewer lays across the top of a PDF.
const QColor viewerBarColor(50, 54, 57);

QWidget *boxOf(AlertView *alert)
{
    return alert->buttons().constFirst()->parentWidget();
}

// The box without its rounded corners, which show what lies around it.
QRect innerOf(const QWidget *box)
{
    return box->rect().adjusted(8, 8, -8, -8);
}

// Whether the server shows the box as the box alone draws itself: nothing lies over it.
bool liesOnTop(QWidget *box)
{
    const QImage own = box->grab(innerOf(box)).toImage().convertToFormat(QImage::Format_RGB32);
    return ServerPicture::likeness(ServerPicture::of(box, innerOf(box)), own) >= 0.98;
}

// The alert of the message once it shows fully faded in with nothing over it; null if it did not
// in time.
AlertView *alertOnTop(WindowStage &stage, const QString &message)
{
    AlertView *found = nullptr;
    Touch::waitFor([&] {
        found = nullptr;
        for (AlertView *alert : stage.alerts()) {
            if (alert->message() == message && alert->alpha() >= 1.0 && liesOnTop(boxOf(alert)))
                found = alert;
        }
        return found != nullptr;
    }, 15000);
    return found;
}

// A finger on the lowest points of the button, where a bar laid over the alert would take it.
bool tapLowOn(WindowStage &stage, Button *button)
{
    return stage.tap(button, QPoint(button->width() / 2, button->height() - 4));
}

bool answered(const QPointer<AlertView> &alert)
{
    return Touch::waitFor([&] { return !alert || !alert->isVisibleOnScreen(); });
}

WhiteSomeViewController *openReportForm(WindowStage &stage)
{
    auto *form = new WhiteSomeViewController;
    form->setResourcename(QStringLiteral("随手拍"));
    stage.push(form);
    if (!Touch::waitFor([form] { return form->contactText() != nullptr && form->isOnScreen(); }, 15000))
        return nullptr;
    return form;
}

// The weather column as the home menu opens it, once its first city's page is in place.
WeaterViewController *openWeather(WindowStage &stage)
{
    auto *weather = new WeaterViewController;
    weather->setResourceId(QStringLiteral("27"));
    stage.push(weather);
    if (!Touch::waitFor([weather] { return weather->isOnScreen() && !weather->pageController()->viewControllers().isEmpty(); })
        || !Touch::waitUntilStill(stage.window.get()))
        return nullptr;
    return weather;
}

// The city management, opened by a tap on the weather page's "+"; null if it did not come.
WeaterViewCityController *openCityManagement(WindowStage &stage, WeaterViewController *weather)
{
    auto *page = qobject_cast<ArticleViewController *>(weather->pageController()->viewControllers().constFirst());
    if (!page || !stage.tap(page->topView()->extraButton()))
        return nullptr;
    WeaterViewCityController *management = nullptr;
    Touch::waitFor([&] {
        management = qobject_cast<WeaterViewCityController *>(weather->navigationController()->topViewController());
        return management && management->isOnScreen();
    });
    return management;
}

} // namespace

// Alerts lie above everything, keyboard bars included, take the keys, show nothing of what is
// under them and come one at a time in the order they were shown; a sheet a screen keeps comes
// again; the city management's panes slide whole; the bars, sheets and players that span the
// phone span the window; a document is drawn as soon as it is shown.
class AlertsAndWidthsTest : public AtBothSizes
{
    Q_OBJECT

private slots:
    // A report whose upload gets no answer: the service's "上传超时!" first, then the form's
    // own alert, each on top and taking the tap on its button; the form's answer gives the text
    // the keyboard back, with its bar across the window.
    void aFailedReportShowsItsAlertsInTurnOnTop_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("empty reply") << "empty";
    }

    void aFailedReportShowsItsAlertsInTurnOnTop()
    {
        QFETCH(QString, behaviour);
        WhiteSomeViewController *form = openReportForm(*m_stage);
        QVERIFY(form);
        TextView *text = form->textView();
        QVERIFY(m_stage->tap(text));
        QTRY_VERIFY(text->isFirstResponder());
        QWidget *bar = text->inputAccessoryView();
        QVERIFY(bar && bar->isVisible());
        Touch::type(text, "夜里有车在河道采砂");
        m_stage->harness.portal().setBehaviour(reportUpload, RouteBehaviour::fromName(behaviour));
        QVERIFY(m_stage->tap(form->navigationBar()->rightButton()));

        const QPointer<AlertView> timedOut = alertOnTop(*m_stage, QStringLiteral("上传超时!"));
        QVERIFY(timedOut);
        QVERIFY(tapLowOn(*m_stage, timedOut->buttons().value(0)));
        QVERIFY(answered(timedOut));

        const QPointer<AlertView> failed = alertOnTop(*m_stage, QStringLiteral("提交失败，请检查网络"));
        QVERIFY(failed);
        QVERIFY(tapLowOn(*m_stage, failed->buttons().value(0)));
        QVERIFY(answered(failed));
        QTRY_VERIFY(text->isFirstResponder());
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, m_stage->window->height() - int(Screen::keyboardHeight) - bar->height(),
                                        m_stage->window->width(), bar->height()));
        QVERIFY(m_stage->alerts().isEmpty());
    }

    // A keyboard bar that comes up while an alert shows (the form gives its text the keyboard
    // from an alert's answer) stays under the alert, whose buttons keep their taps.
    void aKeyboardBarStaysUnderAnAlert()
    {
        WhiteSomeViewController *form = openReportForm(*m_stage);
        QVERIFY(form);
        TextView *text = form->textView();
        QVERIFY(m_stage->tap(text));
        QTRY_VERIFY(text->isFirstResponder());
        QVERIFY(text->resignFirstResponder());
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要删除图片吗？"), QStringLiteral("取消"), {QStringLiteral("确定")});
        QSignalSpy dismissed(alert, &AlertView::dismissed);
        alert->show();
        QVERIFY(alertOnTop(*m_stage, alert->message()));
        QVERIFY(text->becomeFirstResponder());
        QTRY_VERIFY(text->inputAccessoryView()->isVisible());
        QVERIFY(alertOnTop(*m_stage, alert->message()));
        QVERIFY(tapLowOn(*m_stage, alert->buttons().value(1)));
        QTRY_COMPARE(dismissed.count(), 1);
        QCOMPARE(dismissed.first().first().toInt(), 1);
    }

    // An alert that is up takes the keys: what is typed under it changes no field and, in the
    // letter form at its length limit, asks for no further alert. Once it is answered, the
    // field under it has the keys again.
    void keysTypedUnderAnAlertReachNothingUnderIt_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("message");
        QTest::newRow("办件查询 with no query code") << "query" << "编号或查询码为空";
        QTest::newRow("a letter at its length") << "letter" << "您已输入200个字";
    }

    void keysTypedUnderAnAlertReachNothingUnderIt()
    {
        QFETCH(QString, form);
        QFETCH(QString, message);
        const auto alertsOf = [this, &message] {
            QList<AlertView *> laid = ViewQuery::allOf<AlertView>(m_stage->window.get(), false);
            laid.removeIf([&message](AlertView *alert) { return alert->message() != message; });
            return laid.size();
        };
        QWidget *box = nullptr;
        std::function<QString()> typed;
        if (form == QLatin1String("query")) {
            auto *query = new HandleFilesViewController;
            m_stage->push(query);
            QVERIFY(Touch::waitFor([query] { return query->isOnScreen(); }));
            TextField *number = query->acceptId();
            box = number;
            typed = [number] { return number->text(); };
            QVERIFY(m_stage->tap(number));
            QVERIFY(Touch::waitFor([number] { return number->isFirstResponder(); }));
            QVERIFY(m_stage->hand->type(QStringLiteral("1")));
            QCOMPARE(typed(), QStringLiteral("1"));
            QVERIFY(m_stage->tap(ViewQuery::byText(query->view(), QStringLiteral("查  询"))));
        } else {
            auto *letter = new WriteViewController;
            letter->setSysid(QStringLiteral("121"));
            m_stage->push(letter);
            QVERIFY(Touch::waitFor([letter] { return letter->isOnScreen(); }));
            TextView *content = letter->contentText();
            box = content;
            typed = [content] { return content->text(); };
            content->setText(QString(WriteViewController::contentLimit, QChar(u'字')));
            QVERIFY(m_stage->tap(content));
            QVERIFY(Touch::waitFor([content] { return content->isFirstResponder(); }));
            // The caret after the last character, where a person taps to write on.
            content->moveCursor(QTextCursor::End);
            QVERIFY(m_stage->hand->type(QStringLiteral("a")));
        }
        const QString before = typed();
        const QPointer<AlertView> alert = alertOnTop(*m_stage, message);
        QVERIFY(alert);
        QVERIFY(box->hasFocus());

        QVERIFY(m_stage->hand->type(QStringLiteral("999")));
        QCOMPARE(typed(), before);
        QCOMPARE(alertsOf(), 1);

        QVERIFY(tapLowOn(*m_stage, alert->buttons().value(0)));
        QVERIFY(answered(alert));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(m_stage->alerts().isEmpty());
        if (form == QLatin1String("query")) {
            QVERIFY(m_stage->hand->type(QStringLiteral("2")));
            QCOMPARE(typed(), QStringLiteral("12"));
        }
    }

    // The report text keeps room under its last line for the counter: that room is the text
    // box's grey down to the box's foot, as the thumbnail column beside it is.
    void theReportTextBoxIsGreyToItsFoot()
    {
        WhiteSomeViewController *form = openReportForm(*m_stage);
        QVERIFY(form);
        TextView *text = form->textView();
        QVERIFY(text->bottomContentInset() > 0);
        const QRect foot(0, text->height() - int(text->bottomContentInset()), text->width(), int(text->bottomContentInset()));
        QVERIFY(ServerPicture::showsColor(text, QColor(229, 229, 229), 0.8, foot));
    }

    // The hotline page's white lines under the dialling alert: the alert's box looks the same
    // whether they are there or not.
    void anAlertShowsNothingOfTheTextUnderIt()
    {
        auto *page = new BDRXViewController;
        page->setResourcename(QStringLiteral("举报热线"));
        m_stage->push(page);
        QVERIFY(Touch::waitFor([page] { return page->isOnScreen() && !page->hotlineButtons().isEmpty(); }));
        QVERIFY(m_stage->tap(page->hotlineButtons().constFirst()));
        AlertView *alert = alertOnTop(*m_stage, QStringLiteral("确定要拨打电话吗?"));
        QVERIFY(alert);
        QWidget *box = boxOf(alert);
        const QList<Label *> lines = page->view()->findChildren<Label *>();
        const QRect boxArea(box->mapTo(m_stage->window.get(), QPoint()), box->size());
        bool underTheBox = false;
        for (Label *line : lines)
            underTheBox = underTheBox || QRect(line->mapTo(m_stage->window.get(), QPoint()), line->size()).intersects(boxArea);
        QVERIFY2(underTheBox, "no line of the page lies under the alert");

        // The alert has faded in all the way, on the server too.
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(ServerPicture::showsAsBelieved(box, innerOf(box)));
        const QImage withLines = ServerPicture::of(box, innerOf(box));
        for (Label *line : lines)
            line->hide();
        // The box is a small share of the window: its own area is awaited, however long a busy
        // server takes to draw it.
        QVERIFY(ServerPicture::showsAsBelieved(box, innerOf(box), 0.99, Patience::milliseconds));
        QCOMPARE(ServerPicture::likeness(withLines, ServerPicture::of(box, innerOf(box)), 1), 1.0);
    }

    // The update prompt that comes while the hotline's dial alert shows waits for the dial
    // alert's answer and then shows, on either alert path.
    void theUpdatePromptWaitsForTheAlertShowing_data()
    {
        QTest::addColumn<QString>("systemVersion");
        QTest::newRow("system 8") << "8.0";
        QTest::newRow("system 7") << "7.1";
    }

    void theUpdatePromptWaitsForTheAlertShowing()
    {
        QFETCH(QString, systemVersion);
        Settings::instance().setCommandLineValue(QStringLiteral("system-version"), systemVersion);
        const QString prompt = QStringLiteral("示例新版已可下载");
        postTestApi(m_stage->harness.portalUrl(), QStringLiteral("/__test__/version"),
                    {{QStringLiteral("reply"),
                      QStringLiteral(R"({"hasnew":"1","updatemsg":{"newversion":"2.0","prompt":"%1"},"downloadurl":""})").arg(prompt)}});
        auto *page = new BDRXViewController;
        page->setResourcename(QStringLiteral("举报热线"));
        m_stage->push(page);
        QVERIFY(Touch::waitFor([page] { return page->isOnScreen() && !page->hotlineButtons().isEmpty(); }));
        QVERIFY(m_stage->tap(page->hotlineButtons().constFirst()));
        const QPointer<AlertView> dial = alertOnTop(*m_stage, QStringLiteral("确定要拨打电话吗?"));
        QVERIFY(dial);

        bool checked = false;
        MoreService(page).requsetCheckVersion(std::nullopt, [&checked](const VersionReply &) { checked = true; });
        QVERIFY(Touch::waitFor([&checked] { return checked; }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(!ViewQuery::byText(m_stage->window.get(), prompt));
        QVERIFY(alertOnTop(*m_stage, dial->message()));

        QVERIFY(tapLowOn(*m_stage, dial->buttons().value(1)));
        QVERIFY(answered(dial));
        QVERIFY(Touch::waitFor([this, prompt] { return ViewQuery::byText(m_stage->window.get(), prompt) != nullptr; }));
        QWidget *promptText = ViewQuery::byText(m_stage->window.get(), prompt);
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(ServerPicture::showsAsBelieved(promptText));
    }

    // The city grid keeps one sheet for its deletions: it comes again for a second city after
    // it has closed on the first, whether that one was kept or deleted, and the deletions reach
    // the file when the grid is left.
    void theCityGridAsksAgainForASecondCity_data()
    {
        QTest::addColumn<QString>("firstAnswer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("取消, then 删除") << "取消" << QStringList{"泰州", "上海"};
        QTest::newRow("删除 twice") << "删除" << QStringList{"泰州"};
    }

    void theCityGridAsksAgainForASecondCity()
    {
        QFETCH(QString, firstAnswer);
        QFETCH(QStringList, left);
        QVERIFY(SaveCityFile::write({QStringLiteral("泰州"), QStringLiteral("北京"), QStringLiteral("上海")}));
        WeaterViewController *weather = openWeather(*m_stage);
        QVERIFY(weather);
        WeaterViewCityController *management = openCityManagement(*m_stage, weather);
        QVERIFY(management);
        auto *root = qobject_cast<SideMenuController *>(m_stage->window->rootViewController());
        SaveCityViewController *grid = management->mainPane();
        CollectionView *cities = grid->picCollectionView();
        QVERIFY(Touch::waitFor([cities] { return cities->visibleCells().size() == 3; }));

        // A tap on the second city and an answer to the sheet it brings, through the window.
        const auto answerForSecondCity = [&](const QString &answer) {
            if (!Touch::waitUntilStill(m_stage->window.get()) || !m_stage->tap(cities->cellForItemAtIndexPath(IndexPath::forItem(1, 0))))
                return false;
            QPointer<ActionSheet> sheet;
            if (!Touch::waitFor([&] {
                    sheet = ViewQuery::first<ActionSheet>(m_stage->window.get());
                    return sheet && sheet->isVisibleOnScreen();
                }) || !Touch::waitUntilStill(m_stage->window.get()))
                return false;
            if (sheet->title() != QStringLiteral("是否删除所选城市") || !m_stage->tap(ViewQuery::byText(sheet, answer)))
                return false;
            return Touch::waitFor([&] { return !sheet || !sheet->isVisibleOnScreen(); });
        };
        QVERIFY(answerForSecondCity(firstAnswer));
        QVERIFY(answerForSecondCity(QStringLiteral("删除")));
        QCOMPARE(*weather->pageContent(), left);
        QVERIFY(Touch::waitFor([&] { return cities->visibleCells().size() == left.size(); }));

        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(m_stage->tap(grid->topView()->leftButton()));
        QCOMPARE(SaveCityFile::read(), std::optional<QStringList>(left));
        QVERIFY(Touch::waitFor([root, weather] { return root->topViewController() == weather; }));
    }

    // The city management's panes slide from a button as screens do. A quick second tap on the
    // same place, on the grid's search button or on the picker's back, comes while the other
    // pane's button passes under the finger: it reaches no pane (the slide is not sent back, no
    // city is picked, no deletion asked), and the slide ends where the first tap sent it.
    void aQuickSecondTapLeavesTheCitySlideWhole_data()
    {
        QTest::addColumn<bool>("toPicker");
        QTest::newRow("the grid's search button") << true;
        QTest::newRow("the picker's back") << false;
    }

    void aQuickSecondTapLeavesTheCitySlideWhole()
    {
        QFETCH(bool, toPicker);
        WeaterViewController *weather = openWeather(*m_stage);
        QVERIFY(weather);
        WeaterViewCityController *management = openCityManagement(*m_stage, weather);
        QVERIFY(management);
        QWidget *window = m_stage->window.get();
        ScrollView *panes = management->scrollView();
        const QPointF onGrid(0, 0);
        const QPointF onPicker(panes->width(), 0);
        Button *search = management->mainPane()->topView()->extraButton();
        ChangeCityViewController *picker = management->setPane();
        Button *back = picker->topView()->leftButton();
        QVERIFY(Touch::waitFor([picker] { return !picker->citydataSource().isEmpty(); }, 15000));
        if (!toPicker) {
            QVERIFY(m_stage->tap(search));
            QVERIFY(Touch::waitFor([panes, onPicker] { return panes->contentOffset() == onPicker; }));
            QVERIFY(Touch::waitUntilStill(window));
        }
        const QStringList saved = *management->pageContent();

        const QPoint at = m_stage->pointOf(toPicker ? search : back);
        QVERIFY(m_stage->hand->tap(at));
        // The slide is held at the moment the other pane's button lies under the finger, however
        // briefly a busy machine would show that moment.
        const QPointer<QVariantAnimation> slide = panes->findChild<QVariantAnimation *>();
        QVERIFY(slide);
        slide->pause();
        Button *passing = toPicker ? back : search;
        const auto underTheFinger = [&] { return passing->rect().contains(passing->mapFrom(window, at)); };
        for (int time = slide->currentTime(); !underTheFinger() && time <= slide->duration(); time += 2)
            slide->setCurrentTime(time);
        QVERIFY(underTheFinger());
        QVERIFY(m_stage->hand->tap(at));
        if (slide && slide->state() == QAbstractAnimation::Paused)
            slide->resume();

        QVERIFY(Touch::waitUntilStill(window));
        QCOMPARE(panes->contentOffset(), toPicker ? onPicker : onGrid);
        QCOMPARE(*management->pageContent(), saved);
        const QPointer<ActionSheet> sheet = ViewQuery::first<ActionSheet>(window);
        QVERIFY(!sheet || !sheet->isVisibleOnScreen());
    }

    // The article's font sheet is laid for the phone's 320 points on any screen: its toolbar and
    // white area show whole from the window's left edge, past the left side of the sheet's box,
    // and its "关闭" takes the tap.
    void theFontSheetShowsWholeAtThePhonesWidth()
    {
        auto *article = new ViewController;
        QVERIFY(m_stage->push(article));
        ArticleFontSheet::show(article, [](int) {});
        QPointer<CustomAlertController> sheet;
        QVERIFY(Touch::waitFor([&] {
            sheet = qobject_cast<CustomAlertController *>(article->presentedViewController());
            return sheet && sheet->isOnScreen();
        }));
        QWidget *window = m_stage->window.get();
        QVERIFY(Touch::waitUntilStill(window));
        const QRect white(sheet->cview()->mapTo(window, QPoint()), sheet->cview()->size());
        QCOMPARE(white, QRect(0, window->height() - 164, 320, 156));
        // The white area's left edge below the size control, where the box's margin lies.
        QVERIFY2(ServerPicture::showsColor(window, Qt::white, 0.95, QRect(0, white.top() + 60, 8, 90)),
                 "the white area never showed at the window's left edge");
        ServerPicture::keep(window, QStringLiteral("font sheet %1").arg(sizeTag()));
        QVERIFY(m_stage->tap(ViewQuery::byText(sheet->toolBar(), QStringLiteral("关闭"))));
        QVERIFY(Touch::waitFor([article] { return !article->presentedViewController(); }));
    }

    // Presented as the routers present it, with its view cleared: the player's area is black
    // under its see-through bars, whatever screen lies beneath.
    void aMoviePlayerIsBlackUnderItsBars()
    {
        auto *list = new ViewController;
        list->view()->setBackgroundColor(QColor(250, 210, 40));
        SideMenuController *root = m_stage->push(list);
        auto *player = new MoviePlayerViewController(QUrl(m_stage->harness.portalUrl() + QStringLiteral("/media/video/101004.mp4")));
        player->view()->setBackgroundColor(Qt::transparent);
        root->presentViewController(player, false);
        QVERIFY(Touch::waitFor([player] { return player->isOnScreen() && player->isPlaying(); }, 15000));
        QWidget *topBar = ViewQuery::byText(player->view(), MoviePlayerViewController::doneTitle())->parentWidget();
        QVERIFY(ServerPicture::showsColor(topBar, Qt::black, 0.8));
        QVERIFY(ServerPicture::showsColor(player->view(), Qt::black, 1.0, QRect(0, 0, player->view()->width(), int(Screen::statusBarHeight))));
    }

    // A PDF attachment shows its page at once, as the device's web view draws a document: on
    // the document's grey, without the desktop viewer's bar over it.
    void aDocumentIsDrawnWhenShown()
    {
        const QByteArray pdf = SamplePdf::document(QStringLiteral("山河资源政策解读"));
        m_stage->harness.portal().addRoute(QStringLiteral("/files/policy.pdf"),
                                           [pdf](const PostedRequest &) { return RouteReply::file(pdf, "application/pdf"); });
        auto *attachment = new FileContentViewController;
        attachment->setTitiLable(QStringLiteral("附件预览"));
        attachment->setFromurl(m_stage->url(QStringLiteral("/files/policy.pdf")));
        m_stage->push(attachment);
        QVERIFY(Touch::waitFor([attachment] { return attachment->isOnScreen(); }));
        WebView *web = attachment->webView();
        // A white page with its text, not the blank page before it, nor the viewer's bar.
        QVERIFY(Touch::waitFor([web] {
            const QImage seen = ServerPicture::of(web);
            const QImage top = ServerPicture::of(web, QRect(0, 0, web->width(), 40));
            return ServerPicture::shareOf(seen, Qt::white) >= 0.5 && ServerPicture::plainness(seen) < 0.95
                   && ServerPicture::shareOf(top, viewerBarColor, 8) == 0;
        }, 15000));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("document %1").arg(sizeTag()));
    }
};

PORTAL_TEST(AlertsAndWidthsTest)
#include "AlertsAndWidthsTest.moc"
