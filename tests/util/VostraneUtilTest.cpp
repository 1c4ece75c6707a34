#include "TestHarness.h"
#include "TestRegistry.h"
#include "ViewQuery.h"

#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/View.h"
#include "util/VostraneUtil.h"

#include <QTest>

using platform::AlertView;
using platform::Reachability;
Q_DECLARE_METATYPE(platform::Reachability::NetworkStatus)

// The network-state alerts, the simple validators and the text cleaners.
class VostraneUtilTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_window = std::make_unique<platform::DeviceWindow>();
        m_window->show();
    }

    void cleanup()
    {
        Reachability::shared().clearOverride();
        m_window.reset();
        m_harness.reset();
    }

    void offlineAlerts_data()
    {
        QTest::addColumn<Reachability::NetworkStatus>("status");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::newRow("Wi-Fi") << Reachability::ReachableViaWiFi << true << true << "" << "";
        QTest::newRow("cellular") << Reachability::ReachableViaWWAN << true << true << "" << "";
        QTest::newRow("offline") << Reachability::NotReachable << true << false << "提示" << "确定";
        QTest::newRow("offline, short alert") << Reachability::NotReachable << false << false << "" << "知道了";
        QTest::newRow("online, short test") << Reachability::ReachableViaWiFi << false << true << "" << "";
    }

    void offlineAlerts()
    {
        QFETCH(Reachability::NetworkStatus, status);
        QFETCH(bool, strict);
        QFETCH(bool, answer);
        QFETCH(QString, title);
        QFETCH(QString, button);
        Reachability::shared().setOverride(status);
        QCOMPARE(strict ? VostraneUtil::alterNoNetWork() : VostraneUtil::isNetworkOn(), answer);
        AlertView *alert = ViewQuery::first<AlertView>(m_window.get(), false);
        QCOMPARE(alert != nullptr, !answer);
        if (!alert)
            return;
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->message(), QStringLiteral("网络连接已断开"));
        QCOMPARE(alert->numberOfButtons(), 1);
        QCOMPARE(alert->buttonTitleAtIndex(0), button);
        QCOMPARE(alert->cancelButtonIndex(), strict ? 0 : -1);
    }

    void reachabilityWithoutAlert()
    {
        Reachability::shared().setOverride(Reachability::ReachableViaWWAN);
        QVERIFY(VostraneUtil::isNetworkOnNotAlert());
        QVERIFY(VostraneUtil::is3GNetworking());
        Reachability::shared().setOverride(Reachability::NotReachable);
        QVERIFY(!VostraneUtil::isNetworkOnNotAlert());
        QVERIFY(!ViewQuery::first<AlertView>(m_window.get(), false));
    }

    void simpleValidators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("email");
        QTest::newRow("154") << "15412345678" << false << false;
        QTest::newRow("155") << "15512345678" << true << false;
        QTest::newRow("189") << "18912345678" << true << false;
        QTest::newRow("ten digits") << "1551234567" << false << false;
        QTest::newRow("capitals accepted") << "Zhang.San@Example.CN" << false << true;
        QTest::newRow("five-letter top level") << "a@example.china" << false << false;
        QTest::newRow("two-letter top level") << "a_b%c@x-y.cn" << false << true;
    }

    void simpleValidators()
    {
        QFETCH(QString, text);
        QFETCH(bool, mobile);
        QFETCH(bool, email);
        QCOMPARE(VostraneUtil::validateMobile(text), mobile);
        QCOMPARE(VostraneUtil::validateEmail(text), email);
    }

    void wordCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("count");
        QTest::newRow("three Chinese characters") << "国土资" << qint64(3);
        QTest::newRow("hello") << "hello" << qint64(3);
        QTest::newRow("blanks only") << "  \t " << qint64(0);
        QTest::newRow("two Chinese and a blank") << "国土 " << qint64(3);
        QTest::newRow("empty") << "" << qint64(0);
    }

    void wordCount()
    {
        QFETCH(QString, text);
        QFETCH(qint64, count);
        QCOMPARE(VostraneUtil::wordCountToInt(text), count);
    }

    void messyCodeIsCleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("br with attributes") << "一<br class=\"x\">二<BR/>三</p>四" << "一\n二\n三\n四";
        QTest::newRow("greater-than leaves gt;") << "a&gt;b" << "agt;b";
        QTest::newRow("left quote vanishes") << "&ldquo;引&rdquo;" << "引";
        QTest::newRow("nbsp whole") << "a&nbsp;b" << "ab";
        QTest::newRow("ampersand entity") << "a&amp;b" << "ab";
        QTest::newRow("tab and ideographic space") << "a\tb\u3000c" << "abc";
        QTest::newRow("blank stays") << "  " << "  ";
    }

    void messyCodeIsCleaned()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(VostraneUtil::cleanMessyCode(text), cleaned);
        QCOMPARE(VostraneUtil::cleanMessyCodeExceptHerf(text), cleaned);
    }

    void deviceHelpers()
    {
        QCOMPARE(VostraneUtil::getIPAddress(), QStringLiteral("error"));
        QCOMPARE(VostraneUtil::colorWithHexString(QStringLiteral("#3168B7")), QColor(49, 104, 183));
        QVERIFY(VostraneUtil::getImageName(QStringLiteral("no-such-image")).isNull());
        platform::View view(QRectF(10, 30, 100, 40));
        VostraneUtil::compatibleHeight(view);
        QCOMPARE(view.frame(), QRectF(10, 50, 100, 40));
        platform::Settings::instance().setCommandLineValue(QStringLiteral("system-version"), QStringLiteral("6.1"));
        QVERIFY(!VostraneUtil::isIos7());
        QCOMPARE(VostraneUtil::compatibleHeight(QRectF(0, 0, 1, 1)), QRectF(0, 0, 1, 1));
    }

private:
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<platform::DeviceWindow> m_window;
};

PORTAL_TEST(VostraneUtilTest)
#include "VostraneUtilTest.moc"
