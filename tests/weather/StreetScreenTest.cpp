/*
 * Exercises the street page and the address form that leads to it. The page posts its location to
 * the panorama path, keeps the id from the reply and loads the panorama page with the id in the
 * address's fragment; the script's pano object then tells whether the panorama was found. The form
 * puts a geocoder request before this and pushes a street page with the coordinates it got.
 * Replies and behaviours are set on the portal before a page opens, since the lookup starts with
 * it. Tests that expect nothing to happen wait a short fixed time before they look.
 */
#include "ConsoleCapture.h"
#include "MapStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "ViewQuery.h"

#include "weather/StreetDemoViewController.h"
#include "weather/StreetWebViewViewController.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace MapSample;
using namespace platform;

// The street-view page: its bar and web view, the panorama it looks up and shows, what a reply
// without a panorama or with a broken one does, and back; then the form that finds an address's
// street view.
class StreetScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MapStage> m_stage;

    // Null when the push fails. The location is set first because the lookup reads it when the
    // page loads.
    StreetWebViewViewController *openStreet(const QString &location)
    {
        auto *page = new StreetWebViewViewController;
        page->setStrPoiLocation(location);
        return m_stage->push(page) ? page : nullptr;
    }

    // Replaces the portal's panorama lookup with a fixed body under status 200, so it has to be
    // called before the page opens. The body is captured by value because the handler outlives the
    // caller's array.
    void answer(const QByteArray &body)
    {
        m_stage->harness.portal().addRoute(panoramaPath, [body](const PostedRequest &) { return RouteReply{200, body, "application/json;charset=UTF-8"}; });
    }

    // Puts the six values into one JSON array, so a single string comparison covers them all,
    // types included: a number prints without quotes, the id with them.
    static QString panoramaState(StreetWebViewViewController *page)
    {
        return PageScript::evaluate(page->webView(), QStringLiteral("JSON.stringify([pano.id, pano.loaded, pano.missing, pano.heading, pano.pitch, pano.zoom])"));
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<MapStage>();
        QVERIFY(m_stage->ready());
    }
    // Ends the stage before the next init, so that its destructor cannot clear the location source
    // of a newer stage.
    void cleanup() { m_stage.reset(); }

    void thePageShowsTheNearestPanorama()
    {
        StreetWebViewViewController *page = openStreet(hallLocation);
        QVERIFY(page);
        QCOMPARE(page->navigationBar()->titleLabel()->text(), QStringLiteral("街景"));
        QCOMPARE(page->navigationBar()->backgroundColor(), QColor(49, 104, 183));
        QVERIFY(page->navigationBar()->leftButton());
        QVERIFY(!page->navigationBar()->rightButton());
        QCOMPARE(page->webView()->frame(), QRectF(0, 64, 320, 504));

        // The id is filled when the lookup answers, which comes before the web view has its
        // address; the two are waited for in that order.
        QVERIFY(Touch::waitFor([&] { return !page->streetId().isEmpty(); }));
        QCOMPARE(page->streetId(), hallPanorama);
        // The id, the view and the key all follow the #, so they are for the page's script and are
        // not sent to the server with the page request.
        const QUrl address(m_stage->harness.portalUrl()
                           + QStringLiteral("/tencent-map-page/#pano=%1&heading=349&pitch=13&zoom=1&key=PLQ4M-8TRDX-3NVKE-W6YHA-JC7UF-2BGS9").arg(hallPanorama));
        QVERIFY(Touch::waitFor([&] { return page->webView()->url() == address; }, Patience::coldEngineMilliseconds));
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("String(pano.loaded)"), QStringLiteral("true")));
        QCOMPARE(panoramaState(page), QStringLiteral("[\"%1\",true,false,349,13,1]").arg(hallPanorama));
        QCOMPARE(PageScript::evaluate(page->webView(), QStringLiteral("document.title")), QStringLiteral("街景"));
    }

    void dragTurnsThePanorama()
    {
        StreetWebViewViewController *page = openStreet(hallLocation);
        QVERIFY(page);
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("String(pano.loaded)"), QStringLiteral("true")));
        // Synthetic events go straight to the view element. Each event copies the values of o when
        // it is made, so changing clientX between them gives a move from 200 to 100, and the
        // pointerup at the same place adds nothing.
        PageScript::evaluate(page->webView(), QStringLiteral(
            "(function(){var c=document.getElementById('view');var o={pointerId:1,bubbles:true,clientX:200,clientY:200};"
            "c.dispatchEvent(new PointerEvent('pointerdown',o));o.clientX=100;c.dispatchEvent(new PointerEvent('pointermove',o));"
            "c.dispatchEvent(new PointerEvent('pointerup',o));return 1;})()"));
        // A drag of 100 points to the left turns the view right by that share of the 90 degrees across.
        QCOMPARE(PageScript::evaluate(page->webView(), QStringLiteral("String(Math.round(pano.heading))")),
                 PageScript::evaluate(page->webView(), QStringLiteral("String(Math.round((349 + 100 / document.getElementById('view').clientWidth * 90) % 360))")));
        // Both points have clientY 200, so the pitch must not move.
        QCOMPARE(PageScript::evaluate(page->webView(), QStringLiteral("String(pano.pitch)")), QStringLiteral("13"));
    }

    // An empty behaviour or reply leaves that side of the portal as it is. A missing id, a missing
    // detail and a failed lookup all end on the page's own notice; the unknown id is well formed
    // and is turned down only by the panorama page.
    void withoutAPanoramaThePageSaysSo_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QByteArray>("reply");

        QTest::newRow("no panorama near") << "" << QByteArray("{\"status\":0,\"detail\":{}}");
        QTest::newRow("no detail") << "" << QByteArray("{\"status\":120,\"message\":\"key error\"}");
        QTest::newRow("an unknown id") << "" << QByteArray("{\"status\":0,\"detail\":{\"id\":\"99999999999999999999999\"}}");
        QTest::newRow("lookup dropped") << "drop" << QByteArray();
        QTest::newRow("reply not JSON") << "brokenJson" << QByteArray();
    }

    void withoutAPanoramaThePageSaysSo()
    {
        QFETCH(QString, behaviour);
        QFETCH(QByteArray, reply);
        if (!reply.isEmpty())
            answer(reply);
        if (!behaviour.isEmpty())
            m_stage->harness.portal().setBehaviour(panoramaPath, RouteBehaviour::fromName(behaviour, 0));
        StreetWebViewViewController *page = openStreet(hallLocation);
        QVERIFY(page);
        // path() leaves out the fragment, so this tells that the panorama page was loaded whatever
        // id it was given. The notice comes from that page, which is why it must load even when
        // the lookup failed.
        QVERIFY(Touch::waitFor([&] { return page->webView()->url().path() == QStringLiteral("/tencent-map-page/"); }, Patience::coldEngineMilliseconds));
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("String(pano.missing)"), QStringLiteral("true")));
        QVERIFY(PageScript::evaluate(page->webView(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("该位置暂无街景")));
    }

    // Here the detail is present but not an object, or the reply itself is a list. That differs
    // from a reply with no detail at all, which still loads the page and its notice.
    void aBrokenDetailIsLoggedAndLoadsNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("detail is text") << QByteArray("{\"status\":0,\"detail\":\"10128506410040764113443\"}");
        QTest::newRow("detail is a list") << QByteArray("{\"status\":0,\"detail\":[1,2]}");
        QTest::newRow("detail is null") << QByteArray("{\"status\":0,\"detail\":null}");
        QTest::newRow("reply is a list") << QByteArray("[{\"detail\":{\"id\":\"1\"}}]");
    }

    void aBrokenDetailIsLoggedAndLoadsNothing()
    {
        QFETCH(QByteArray, reply);
        answer(reply);
        // The capture has to start before the page opens, or the log line could be written before
        // anyone listens.
        ConsoleCapture console;
        StreetWebViewViewController *page = openStreet(hallLocation);
        QVERIFY(page);
        // The log line marks the moment the reply was handled. The pause after it gives an
        // unwanted load time to begin, since an absence cannot be waited for.
        QVERIFY(Touch::waitFor([&] { return console.text().contains(QStringLiteral("requsetxzList:")); }));
        QTest::qWait(200);
        // A web view that has loaded nothing may report either an empty address or about:blank.
        QVERIFY(page->webView()->url().isEmpty() || page->webView()->url() == QUrl(QStringLiteral("about:blank")));
        QVERIFY(page->streetId().isEmpty());
    }

    // The text after 116.4 would add a radius field of its own to the lookup. The whole location
    // is refused, not cut down to its good part, so neither the lookup nor the panorama page is
    // requested.
    void aBadLocationAsksNothingAndStaysBlank()
    {
        StreetWebViewViewController *page = openStreet(QStringLiteral("39.9,116.4&radius=99999"));
        QVERIFY(page);
        QTest::qWait(300);
        QVERIFY(m_stage->harness.portal().posted(panoramaPath).isEmpty());
        QVERIFY(page->webView()->url().isEmpty() || page->webView()->url() == QUrl(QStringLiteral("about:blank")));
    }

    // An id is put into a fragment whose fields are split at &, so 123&key=other#pano=9 9 has to
    // travel as 123%26key%3Dother%23pano%3D9%209. Without the escapes it would bring its own key
    // and pano.
    void thePanoramaIdIsEscapedInThePageAddress()
    {
        answer("{\"status\":0,\"detail\":{\"id\":\"123&key=other#pano=9 9\"}}");
        StreetWebViewViewController *page = openStreet(hallLocation);
        QVERIFY(page);
        QVERIFY(Touch::waitFor([&] { return !page->streetId().isEmpty(); }));
        const QString fragment = QStringLiteral("pano=123%26key%3Dother%23pano%3D9%209&heading=349&pitch=13&zoom=1&key=PLQ4M-8TRDX-3NVKE-W6YHA-JC7UF-2BGS9");
        // FullyEncoded keeps the escapes in the text compared; a decoded fragment would look the
        // same whether or not the page had escaped the id.
        QVERIFY(Touch::waitFor([&] { return page->webView()->url().fragment(QUrl::FullyEncoded) == fragment; }, Patience::coldEngineMilliseconds));
        // The script gets the original id back, so the escaping is undone exactly once.
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("pano.id"), QStringLiteral("123&key=other#pano=9 9")));
    }

    void backPopsOrAsksTheDelegate_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("no delegate: pops") << false;
        QTest::newRow("a delegate that answers") << true;
    }

    // Built by hand and not through openStreet because the delegate has to be in place before the
    // push.
    void backPopsOrAsksTheDelegate()
    {
        QFETCH(bool, answers);
        auto *page = new StreetWebViewViewController;
        page->setStrPoiLocation(hallLocation);
        int asked = 0;
        if (answers)
            page->setDelegate({[&] { ++asked; }});
        QVERIFY(m_stage->push(page));
        Touch::tap(page->navigationBar()->leftButton());
        if (answers) {
            // The delegate is called within the tap, so there is nothing to wait for. It replaces
            // the pop: the page stays on top until the delegate's owner acts.
            QCOMPARE(asked, 1);
            QCOMPARE(m_stage->root->topViewController(), page);
        } else {
            QVERIFY(Touch::waitFor([&] { return m_stage->root->viewControllers().size() == 1; }));
        }
    }

    // An address of three spaces counts as empty: the form shows its message and sends no geocoder
    // request. The fields are 50 points apart, at 84, 134 and 184.
    void theFormNeedsAnAddress()
    {
        auto *form = new StreetDemoViewController;
        QVERIFY(m_stage->push(form));
        QCOMPARE(form->region()->placeholder(), QStringLiteral("省 份（选填）"));
        QCOMPARE(form->address()->placeholder(), QStringLiteral("地 址（必填）"));
        QCOMPARE(form->region()->frame(), QRectF(30, 84, 260, 30));
        QCOMPARE(form->address()->frame(), QRectF(30, 134, 260, 30));
        QCOMPARE(form->button()->frame(), QRectF(30, 184, 260, 40));
        QCOMPARE(form->button()->currentTitle(), QStringLiteral("Street"));
        Touch::type(form->address(), QStringLiteral("   "));
        Touch::tap(form->button());
        QVERIFY(Touch::waitFor([&] {
            const QStringList shown = ShownMessages::texts(form->view());
            return !shown.isEmpty() && shown.last() == QStringLiteral("请输入地址");
        }));
        QTest::qWait(100);
        QVERIFY(m_stage->harness.portal().posted(geocoderPath).isEmpty());
    }

    // The form goes from address to coordinates to panorama and then pushes the page, so the wait
    // covers several requests and the push. viewController() is null until the page exists, hence
    // the test before isOnScreen().
    void theFormFindsTheStreetViewOfAnAddress()
    {
        auto *form = new StreetDemoViewController;
        QVERIFY(m_stage->push(form));
        Touch::type(form->address(), QStringLiteral("岩溪省山河资源厅不动产登记服务大厅"));
        Touch::tap(form->button());
        QVERIFY(Touch::waitFor([&] { return form->viewController() && form->viewController()->isOnScreen(); }, 10000));
        // The coordinates are printed from the geocoder's numbers, so they have no closing zeros:
        // 39.913, not 39.9130. The page's location and the lookup's query carry the same short
        // form.
        QCOMPARE(form->lat(), QStringLiteral("39.913"));
        QCOMPARE(form->lng(), QStringLiteral("116.407"));
        QCOMPARE(form->streetId(), hallPanorama);
        StreetWebViewViewController *page = form->viewController();
        QCOMPARE(page->strPoiLocation(), QStringLiteral("39.913,116.407"));
        QCOMPARE(m_stage->lastQuery(panoramaPath), QByteArray("location=39.913,116.407&radius=100&key=PLQ4M-8TRDX-3NVKE-W6YHA-JC7UF-2BGS9"));
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("pano.id"), hallPanorama));
    }

    // Waiting for the geocoder request first proves that the form did ask; the pause then leaves
    // time for a wrong next step. With no coordinates there is no lookup and the form stays on
    // top.
    void anUnknownAddressOpensNothing()
    {
        auto *form = new StreetDemoViewController;
        QVERIFY(m_stage->push(form));
        Touch::type(form->address(), QStringLiteral("无名路1号"));
        Touch::tap(form->button());
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(geocoderPath).isEmpty(); }));
        QTest::qWait(300);
        QVERIFY(m_stage->harness.portal().posted(panoramaPath).isEmpty());
        QCOMPARE(m_stage->root->topViewController(), form);
    }
};

PORTAL_TEST(StreetScreenTest)
#include "StreetScreenTest.moc"
