#include "TestApi.h"
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/AppHome.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

struct SignIn
{
    bool answered = false;
    ResponseState state = ResponseState::Fail;
    SocialUser user;
    ShareError error;
};

// The client outlives this call, and may answer after the wait has given up: into a share of
// its own.
SignIn signIn(ShareClient &client, int type)
{
    const auto outcome = std::make_shared<SignIn>();
    client.getUserInfo(type, [outcome](ResponseState state, const SocialUser &user, const ShareError &error) {
        QVERIFY(!outcome->answered);
        *outcome = {true, state, user, error};
    });
    Touch::waitFor([&] { return outcome->answered; });
    return *outcome;
}

// Invented registrations with the platforms.
const QString sinaWeiboAppKey = QStringLiteral("215460832");
const QString sinaWeiboAppSecret = QStringLiteral("a1f7d3029be85c4f7013de62c9a8b5e4");
const QString callbackPath = QStringLiteral("/sign-in/callback.html");

// A client of the stand-in server at the address, registered and connected to every platform.
void connectAll(ShareClient &client, const QString &serverUrl)
{
    client.setServerUrl(QUrl(serverUrl));
    client.registerApp(QStringLiteral("5ab91c7d2f8"));
    client.connectSinaWeibo(sinaWeiboAppKey, sinaWeiboAppSecret, serverUrl + callbackPath);
    client.connectTencentWeibo(QStringLiteral("1193528417"), QStringLiteral("hQ4tLm9wPb2KvN7e"), QString());
    client.connectQZone(QStringLiteral("1187340269"), QStringLiteral("pT6yGc3RaoK8dWqs"));
    client.connectQQ(QStringLiteral("QQ5e07c3b8"));
    client.connectWeChat(QStringLiteral("wx3c9d07a2f58e16b4"));
    client.connectSMS();
}

using Fields = QList<QPair<QString, QString>>;

} // namespace

class ShareClientTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void signInAnswersWhatThePortalSays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Fields>("steering");
        QTest::addColumn<QString>("misbehaviour");
        QTest::addColumn<ResponseState>("state");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<int>("errorCode");
        const Fields none;
        QTest::newRow("Sina Weibo, sample user") << int(ShareTypeSinaWeibo) << none << QString() << ResponseState::Success
                                                 << "2763194051" << "山河小微" << 0;
        QTest::newRow("QZone, steered user")
            << int(ShareTypeQQSpace) << Fields{{"platform", "6"}, {"uid", "QQ-42"}, {"nickname", "张三"}} << QString()
            << ResponseState::Success << "QQ-42" << "张三" << 0;
        QTest::newRow("steered for another platform only")
            << int(ShareTypeTencentWeibo) << Fields{{"platform", "1"}, {"state", "cancel"}} << QString()
            << ResponseState::Success << "tencent_8472615" << "腾讯读者" << 0;
        QTest::newRow("person cancels") << int(ShareTypeSinaWeibo) << Fields{{"state", "cancel"}} << QString()
                                        << ResponseState::Cancel << QString() << QString() << 0;
        QTest::newRow("platform refuses")
            << int(ShareTypeSinaWeibo) << Fields{{"state", "fail"}, {"errorCode", "21314"}, {"errorDescription", "token expired"}}
            << QString() << ResponseState::Fail << QString() << QString() << 21314;
        QTest::newRow("connection dropped") << int(ShareTypeSinaWeibo) << none << "drop" << ResponseState::Fail << QString()
                                            << QString() << int(ShareError::NetworkError);
        QTest::newRow("broken reply") << int(ShareTypeSinaWeibo) << none << "brokenJson" << ResponseState::Fail << QString()
                                      << QString() << int(ShareError::UnreadableReply);
        QTest::newRow("platform never connected") << 99 << none << QString() << ResponseState::Fail << QString() << QString()
                                                  << int(ShareError::PlatformNotConnected);
    }
    void signInAnswersWhatThePortalSays()
    {
        QFETCH(int, type);
        QFETCH(Fields, steering);
        QFETCH(QString, misbehaviour);
        QFETCH(ResponseState, state);
        QFETCH(QString, uid);
        QFETCH(QString, nickname);
        QFETCH(int, errorCode);
        if (!steering.isEmpty())
            postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/sdk/authorize"), steering);
        if (!misbehaviour.isEmpty())
            m_harness->portal().setBehaviour(QStringLiteral("/sdk/authorize"), RouteBehaviour::fromName(misbehaviour));

        ShareClient client;
        connectAll(client, m_harness->portalUrl());
        const SignIn outcome = signIn(client, type);
        QVERIFY(outcome.answered);
        QCOMPARE(outcome.state, state);
        QCOMPARE(outcome.error.errorCode, errorCode);
        QCOMPARE(client.hasAuthorized(type), state == ResponseState::Success);
        if (state != ResponseState::Success)
            return;
        QCOMPARE(outcome.user.type, type);
        QCOMPARE(outcome.user.uid, uid);
        QCOMPARE(outcome.user.nickname, nickname);
        QCOMPARE(outcome.user.profileImage, m_harness->portalUrl() + QStringLiteral("/pictures/sample.png"));
        QCOMPARE(client.getCredential(type)->uid, uid);
        QVERIFY(!client.getCredential(type)->token.isEmpty());
    }

    // A sign-in that ends without a user leaves no token of that platform in the credentials
    // file, not even one from an earlier sign-in; other platforms keep theirs.
    void aSignInWithoutAUserKeepsNoToken_data()
    {
        QTest::addColumn<Fields>("steering");
        QTest::addColumn<QString>("misbehaviour");
        const Fields none;
        QTest::newRow("person cancels") << Fields{{"state", "cancel"}} << QString();
        QTest::newRow("platform refuses") << Fields{{"state", "fail"}, {"errorCode", "21314"}} << QString();
        QTest::newRow("connection dropped") << none << "drop";
        QTest::newRow("broken reply") << none << "brokenJson";
    }
    void aSignInWithoutAUserKeepsNoToken()
    {
        QFETCH(Fields, steering);
        QFETCH(QString, misbehaviour);
        ShareClient client;
        connectAll(client, m_harness->portalUrl());
        QCOMPARE(signIn(client, ShareTypeSinaWeibo).state, ResponseState::Success);
        QCOMPARE(signIn(client, ShareTypeQQSpace).state, ResponseState::Success);
        const QString earlierToken = client.getCredential(ShareTypeSinaWeibo)->token;
        QVERIFY(!earlierToken.isEmpty());
        if (!steering.isEmpty())
            postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/sdk/authorize"), steering);
        if (!misbehaviour.isEmpty())
            m_harness->portal().setBehaviour(QStringLiteral("/sdk/authorize"), RouteBehaviour::fromName(misbehaviour));

        QVERIFY(signIn(client, ShareTypeSinaWeibo).state != ResponseState::Success);
        QVERIFY(!client.hasAuthorized(ShareTypeSinaWeibo));
        QFile credentials(AppHome::libraryPath() + QStringLiteral("/ShareClient/credentials.json"));
        QVERIFY(credentials.open(QIODevice::ReadOnly));
        QVERIFY(!credentials.readAll().contains(earlierToken.toUtf8()));
        QVERIFY(client.hasAuthorized(ShareTypeQQSpace));
    }

    void signInSendsTheRegisteredAddressesButNoSecret()
    {
        ShareClient client;
        connectAll(client, m_harness->portalUrl());
        QCOMPARE(signIn(client, ShareTypeSinaWeibo).state, ResponseState::Success);
        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/sdk/authorize"));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().field(QStringLiteral("platform")), QStringLiteral("1"));
        QCOMPARE(posted.first().field(QStringLiteral("client_id")), sinaWeiboAppKey);
        QCOMPARE(posted.first().field(QStringLiteral("redirect_uri")), m_harness->portalUrl() + callbackPath);
        QVERIFY(!posted.first().body.contains(sinaWeiboAppSecret.toLatin1()));
    }

    void authorisationOutlastsTheClientUntilCancelled()
    {
        {
            ShareClient first;
            connectAll(first, m_harness->portalUrl());
            QCOMPARE(signIn(first, ShareTypeSinaWeibo).state, ResponseState::Success);
            QCOMPARE(signIn(first, ShareTypeQQSpace).state, ResponseState::Success);
        }
        ShareClient second;
        QVERIFY(second.hasAuthorized(ShareTypeSinaWeibo));
        QCOMPARE(second.getCredential(ShareTypeQQSpace)->uid, QStringLiteral("5E07C3B8A1D24F9E8B6C0A7D3F2E1B94"));
        // Signing out before any sign-in in this process cancels platform 0: nothing changes.
        second.cancelAuthorize(0);
        QVERIFY(second.hasAuthorized(ShareTypeSinaWeibo));
        second.cancelAuthorize(ShareTypeSinaWeibo);
        QVERIFY(!second.hasAuthorized(ShareTypeSinaWeibo));
        QVERIFY(!second.getCredential(ShareTypeSinaWeibo));
        QVERIFY(second.hasAuthorized(ShareTypeQQSpace));
        QVERIFY(QFile::exists(AppHome::libraryPath() + QStringLiteral("/ShareClient/credentials.json")));
    }

    void openedUrlsAreAnsweredByTheirPlatform_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        QTest::newRow("Sina Weibo") << "wb215460832://response?id=1" << true;
        QTest::newRow("Tencent Weibo") << "tencentweibo1193528417://auth" << true;
        QTest::newRow("QZone") << "tencent1187340269://qzapp/mqzone/0" << true;
        QTest::newRow("QQ, other case") << "qq5e07c3b8://response_from_qq" << true;
        QTest::newRow("WeChat") << "wx3c9d07a2f58e16b4://oauth?code=1" << true;
        QTest::newRow("unknown application") << "wb999://response" << false;
        QTest::newRow("web address") << "http://www.example.com/" << false;
        QTest::newRow("no scheme") << "response" << false;
    }
    void openedUrlsAreAnsweredByTheirPlatform()
    {
        QFETCH(QString, url);
        QFETCH(bool, handled);
        ShareClient client;
        QVERIFY(!client.handleOpenURL(QUrl(url)));
        connectAll(client, m_harness->portalUrl());
        QCOMPARE(client.handleOpenURL(QUrl(url), QStringLiteral("com.tencent.xin"), QVariant()), handled);
    }

    void sharesReachThePortal_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<Fields>("steering");
        QTest::addColumn<ResponseState>("state");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("text to Sina Weibo") << int(ShareTypeSinaWeibo) << false << Fields{} << ResponseState::Success << 0;
        QTest::newRow("news with picture to WeChat moments")
            << int(ShareTypeWeixiTimeline) << true << Fields{} << ResponseState::Success << 0;
        QTest::newRow("person cancels") << int(ShareTypeQQ) << false << Fields{{"state", "cancel"}} << ResponseState::Cancel << 0;
        QTest::newRow("platform refuses") << int(ShareTypeQQSpace) << false
                                          << Fields{{"state", "fail"}, {"errorCode", "20019"}, {"errorDescription", "repeated"}}
                                          << ResponseState::Fail << 20019;
    }
    void sharesReachThePortal()
    {
        QFETCH(int, type);
        QFETCH(bool, withPicture);
        QFETCH(Fields, steering);
        QFETCH(ResponseState, state);
        QFETCH(int, errorCode);
        if (!steering.isEmpty())
            postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/sdk/share"), steering);

        ShareContent content;
        content.title = QStringLiteral("山河资源部发布新规");
        content.url = QStringLiteral("http://www.example.com/a/1.html");
        content.content = content.title + content.url;
        content.defaultContent = content.content;
        content.description = QStringLiteral("摘要");
        if (withPicture) {
            content.image = AppHome::cachesPath() + QStringLiteral("/photo.JPG");
            QFile picture(content.image);
            QVERIFY(picture.open(QIODevice::WriteOnly));
            picture.write("JPEGDATA");
            picture.close();
            content.mediaType = ShareContent::MediaType::News;
        }

        ShareClient client;
        connectAll(client, m_harness->portalUrl());
        bool answered = false;
        ResponseState answeredState = ResponseState::Fail;
        ShareError answeredError;
        client.shareContent(type, content, [&](int answeredType, ResponseState s, const ShareError &error) {
            QCOMPARE(answeredType, type);
            answered = true;
            answeredState = s;
            answeredError = error;
        });
        QVERIFY(Touch::waitFor([&] { return answered; }));
        QCOMPARE(answeredState, state);
        QCOMPARE(answeredError.errorCode, errorCode);

        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/sdk/share"));
        QCOMPARE(posted.size(), 1);
        const PostedRequest &share = posted.first();
        QCOMPARE(share.field(QStringLiteral("platform")), QString::number(type));
        QCOMPARE(share.field(QStringLiteral("title")), content.title);
        QCOMPARE(share.field(QStringLiteral("content")), content.content);
        QCOMPARE(share.field(QStringLiteral("url")), content.url);
        QCOMPARE(share.field(QStringLiteral("description")), content.description);
        QCOMPARE(share.field(QStringLiteral("type")), withPicture ? QStringLiteral("news") : QStringLiteral("text"));
        QCOMPARE(share.files.size(), withPicture ? 1 : 0);
        if (withPicture) {
            QCOMPARE(share.files.first().fileName, QStringLiteral("photo.JPG"));
            QCOMPARE(share.files.first().data, QByteArray("JPEGDATA"));
        }
    }

    void anUnregisteredClientSharesNothing()
    {
        ShareClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        client.connectSinaWeibo(sinaWeiboAppKey, sinaWeiboAppSecret, m_harness->portalUrl() + callbackPath);
        ShareError error;
        bool answered = false;
        client.shareContent(ShareTypeSinaWeibo, ShareContent{}, [&](int, ResponseState state, const ShareError &e) {
            QCOMPARE(state, ResponseState::Fail);
            error = e;
            answered = true;
        });
        QVERIFY2(!answered, "the answer comes later, never inside the call");
        QVERIFY(Touch::waitFor([&] { return answered; }));
        QCOMPARE(error.errorCode, int(ShareError::AppNotRegistered));
        QVERIFY(m_harness->portal().posted(QStringLiteral("/sdk/share")).isEmpty());
    }
};

PORTAL_TEST(ShareClientTest)
#include "ShareClientTest.moc"
