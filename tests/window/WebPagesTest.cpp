#include "AtBothSizes.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "lookups/HMTWebViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/LookupNavigationBar.h"
#include "reading/BaseWebViewViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/WebView.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWindow>

using namespace platform;

namespace {

const QString mineralPath = QStringLiteral("/mail/mineral/index.do");
const QString bodyText = QStringLiteral("document.body?document.body.innerText:''");

// How a page came to the place where it is touched.
enum class Arrival { Pushed, FromTheHomeMenu, BesideTheHomeMenu, WithTheWindow, Uncovered };

QString closedPortAddress()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(port);
}

// The element's box in the page's widget, as the page lays it out.
QRect elementBox(WebView *web, const QString &selector)
{
    const QString script = QStringLiteral("(function(){var r=document.querySelector(\"%1\").getBoundingClientRect();"
                                          "return JSON.stringify({x:r.left,y:r.top,w:r.width,h:r.height});})()")
                               .arg(selector);
    const QJsonObject box = QJsonDocument::fromJson(PageScript::evaluate(web, script).toUtf8()).object();
    return QRect(qRound(box.value(QStringLiteral("x")).toDouble()), qRound(box.value(QStringLiteral("y")).toDouble()),
                 qRound(box.value(QStringLiteral("w")).toDouble()), qRound(box.value(QStringLiteral("h")).toDouble()));
}

QWidget *openPopup(const QWidget *besides)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != besides && widget->isVisible() && widget->windowType() == Qt::Popup)
            return widget;
    }
    return nullptr;
}

} // namespace

// Web pages as the device's web view shows them: a failed load shows the screen's own message
// and none of the engine's pages, a form posted from a page reaches the portal once per tap
// even when the connection drops, a page's pop-up opens at its field, and the window the
// client made stays the one on screen when the first page comes.
class WebPagesTest : public AtBothSizes
{
    Q_OBJECT

private slots:
    void aFailedLoadShowsTheScreensMessageOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("message");
        QTest::newRow("in-app page") << "in-app" << "加载页面失败";
        QTest::newRow("hotline page") << "hotline" << "网络不给力";
        QTest::newRow("registration lookup") << "registration" << "网络不给力";
    }

    void aFailedLoadShowsTheScreensMessageOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, message);
        WebView *web = nullptr;
        QWidget *view = nullptr;
        if (screen == QLatin1String("in-app")) {
            auto *page = new BaseWebViewViewController;
            page->setUrlString(closedPortAddress());
            m_stage->push(page);
            web = page->webView();
            view = page->view();
        } else if (screen == QLatin1String("hotline")) {
            auto *page = new HMTWebViewController;
            page->setWebUrl(closedPortAddress());
            m_stage->push(page);
            web = page->aWebView();
            view = page->view();
        } else {
            m_stage->harness.portal().setBehaviour(mineralPath, RouteBehaviour::fromName(QStringLiteral("drop")));
            auto *page = new KYQDJViewController;
            page->setResourcename(QStringLiteral("矿权查询"));
            m_stage->push(page);
            web = page->webView();
            view = page->view();
        }
        QVERIFY(web);
        QSignalSpy failed(web, &WebView::didFailLoad);
        QVERIFY(ShownMessages::waitForHud(view, message, ShownMessages::Phase::Laid, 15000));
        QVERIFY(!failed.isEmpty());
        QCOMPARE(PageScript::evaluate(web, bodyText), QString());
        QVERIFY(ServerPicture::showsColor(web, Qt::white, 0.99));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("failed %1 %2").arg(screen, sizeTag()));
    }

    // A tab pick whose load fails leaves the form the lookup showed.
    void aFailedReloadKeepsWhatThePageShowed()
    {
        auto *page = new KYQDJViewController;
        page->setResourcename(QStringLiteral("矿权查询"));
        m_stage->push(page);
        QVERIFY(PageScript::waitForFirstPage(page->webView()));
        QVERIFY(PageScript::answers(page->webView(), bodyText, [](const QString &text) { return text.contains(QStringLiteral("类型")); }));

        m_stage->harness.portal().setBehaviour(mineralPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QSignalSpy failed(page->webView(), &WebView::didFailLoad);
        QVERIFY(m_stage->tap(page->controller()->tabs().at(1)));
        QVERIFY(Touch::waitFor([&] { return !failed.isEmpty(); }, 15000));
        QVERIFY(PageScript::evaluate(page->webView(), bodyText).contains(QStringLiteral("类型")));
        QVERIFY(ServerPicture::showsContent(page->webView(), QRect(), 0.97));
    }

    // The portal acts on the post and then drops the connection: the post arrived once, and
    // the form says the network failed.
    void aFormPostArrivesOnceWhenTheConnectionDrops_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("firstField");
        QTest::newRow("consultation") << "consultation" << "/mail/report/index.do" << "name";
        QTest::newRow("violation report") << "violation" << "/mail/land/index.do" << "reporter";
    }

    void aFormPostArrivesOnceWhenTheConnectionDrops()
    {
        QFETCH(QString, form);
        QFETCH(QString, path);
        QFETCH(QString, firstField);
        PortalFormViewController *page = nullptr;
        if (form == QLatin1String("consultation")) {
            page = new QWLMWriteSomeViewController;
        } else {
            auto *report = new JBXXWriteViewController;
            report->setUrlStr(m_stage->url(path));
            page = report;
        }
        m_stage->push(page);
        WebView *web = page->webView();
        QVERIFY(PageScript::answers(web, QStringLiteral("String(!!document.querySelector('button'))"), QStringLiteral("true")));
        QTRY_VERIFY_WITH_TIMEOUT(!page->hud()->isShowing(), 10000);
        PageScript::evaluate(web, QStringLiteral("document.querySelector('input').value='山河测试';String(true)"));

        m_stage->harness.portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').scrollIntoView({block:'center'});String(true)"));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(m_stage->tap(web->pageWidget(), elementBox(web, QStringLiteral("button")).center()));
        QVERIFY(ShownMessages::waitForHud(page->view(), QStringLiteral("网络不给力"), ShownMessages::Phase::Showing, 15000));
        const QList<PostedRequest> all = m_stage->harness.portal().posted(path);
        const auto posts = std::count_if(all.cbegin(), all.cend(), [](const PostedRequest &each) { return each.method == "POST"; });
        QCOMPARE(posts, 1);
        QCOMPARE(all.last().field(firstField), QStringLiteral("山河测试"));
        // The form stays as it was, with what was typed.
        QCOMPARE(PageScript::evaluate(web, QStringLiteral("document.querySelector('input').value")), QStringLiteral("山河测试"));
    }

    // The lookup's 类型 list opens under its field, inside the window, and shows its options,
    // however the page came to its place: slid in by a push, brought by the home menu closing
    // over it, loaded beside the open home menu and brought as it shuts, moved with the window,
    // or uncovered by the screen over it going without a slide. The press comes as soon as
    // nothing moves.
    void aSelectListOpensAtItsField_data()
    {
        QTest::addColumn<int>("arrival");
        QTest::newRow("pushed") << int(Arrival::Pushed);
        QTest::newRow("from the home menu") << int(Arrival::FromTheHomeMenu);
        QTest::newRow("loaded beside the home menu, pressed as it shuts") << int(Arrival::BesideTheHomeMenu);
        QTest::newRow("the window moved, pressed once the page knows") << int(Arrival::WithTheWindow);
        QTest::newRow("uncovered without a slide, pressed at once") << int(Arrival::Uncovered);
    }

    void aSelectListOpensAtItsField()
    {
        QFETCH(int, arrival);
        auto *page = new KYQDJViewController;
        page->setResourcename(QStringLiteral("矿权查询"));
        SideMenuController *root = nullptr;
        if (arrival == int(Arrival::Pushed)) {
            m_stage->push(new ViewController)->pushViewController(page, true);
        } else if (arrival == int(Arrival::FromTheHomeMenu) || arrival == int(Arrival::BesideTheHomeMenu)) {
            auto *under = new ViewController;
            root = m_stage->pushBetweenMenus(under);
            root->toggleLeftMenu();
            QVERIFY(Touch::waitFor([root] { return root->isMenuOpen(); }));
            if (arrival == int(Arrival::FromTheHomeMenu))
                root->popToRootAndSwitchToViewController(page);
            else
                root->setViewControllers({under, page}, false);
        } else {
            root = m_stage->push(page);
        }
        WebView *web = page->webView();
        QVERIFY(PageScript::waitForFirstPage(web));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const QRect field = elementBox(web, QStringLiteral("select"));
        QVERIFY(field.isValid());

        if (arrival == int(Arrival::BesideTheHomeMenu)) {
            root->toggleLeftMenu();
        } else if (arrival == int(Arrival::WithTheWindow)) {
            const QString screenPlace = QStringLiteral("screenX + ',' + screenY");
            const QStringList before = PageScript::evaluate(web, screenPlace).split(QLatin1Char(','));
            QCOMPARE(before.size(), 2);
            const QPoint moved = m_stage->window->pos() + QPoint(60, 40);
            m_stage->window->move(moved);
            // Where the window system has put it.
            QVERIFY(Touch::waitFor([this, moved] { return m_stage->window->windowHandle()->position() == moved; }));
            // The engine learns a window's move by itself, by a round trip of its own that may trail
            // behind an earlier one; no person presses within that time, so the finger waits for
            // the page to know where its window went.
            const QString expected = QStringLiteral("%1,%2").arg(before[0].toInt() + 60).arg(before[1].toInt() + 40);
            QVERIFY2(PageScript::answers(web, screenPlace, expected), qPrintable(PageScript::evaluate(web, screenPlace)));
        } else if (arrival == int(Arrival::Uncovered)) {
            root->pushViewController(new ViewController, true);
            QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
            root->popViewController(false);
        }
        // The press comes once nothing moves, the page takes a touch at its field and has
        // answered a question: no finger comes sooner. The engine takes a new place and a touch
        // by separate ways, in either order when they come together.
        QPoint fieldCentre;
        QVERIFY(Touch::waitFor([&] {
            fieldCentre = m_stage->pointOf(web->pageWidget(), field.center());
            return Touch::movingAnimations(m_stage->window.get()).isEmpty()
                   && QApplication::widgetAt(m_stage->window->mapToGlobal(fieldCentre)) == web->pageWidget();
        }));
        QCOMPARE(PageScript::evaluate(web, QStringLiteral("String(true)")), QStringLiteral("true"));
        QVERIFY(m_stage->hand->tap(fieldCentre));
        QWidget *popup = nullptr;
        QVERIFY(Touch::waitFor([&] { return (popup = openPopup(m_stage->window.get())) != nullptr; }));
        const QRect window = m_stage->window->geometry();
        const QRect shown = popup->geometry();
        const QPoint fieldCorner = web->pageWidget()->mapToGlobal(field.bottomLeft());
        QVERIFY2(window.contains(shown) && qAbs(shown.left() - fieldCorner.x()) <= 12 && qAbs(shown.top() - fieldCorner.y()) <= 12,
                 qPrintable(QStringLiteral("pop-up at %1,%2 %3x%4, window at %5,%6 %7x%8, field's corner at %9,%10")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                                .arg(fieldCorner.x()).arg(fieldCorner.y())));
        // The server shows the list as the engine drew it, its options and not a dark box.
        QVERIFY(ServerPicture::showsContent(popup));
        QVERIFY(ServerPicture::showsAsBelieved(popup));
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    // The first page shown does not make the window again.
    void theWindowStaysTheSameWhenTheFirstPageComes()
    {
        const WId before = m_stage->window->winId();
        auto *page = new BaseWebViewViewController;
        page->setUrlString(m_stage->url(mineralPath));
        m_stage->push(page);
        QVERIFY(PageScript::waitForFirstPage(page->webView()));
        QVERIFY(ServerPicture::showsContent(page->webView(), QRect(), 0.97));
        QCOMPARE(m_stage->window->winId(), before);
    }
};

PORTAL_TEST(WebPagesTest)
#include "WebPagesTest.moc"
