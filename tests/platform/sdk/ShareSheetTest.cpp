#include "TestApi.h"
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/sdk/ShareType.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

using Fields = QList<QPair<QString, QString>>;

struct Answer
{
    int type = -1;
    ResponseState state = ResponseState::Fail;
    ShareError error;
};

// The article's platforms, in its order.
const QList<int> articlePlatforms{ShareTypeSinaWeibo,     ShareTypeTencentWeibo, ShareTypeWeixiSession,
                                  ShareTypeWeixiTimeline, ShareTypeQQ,           ShareTypeQQSpace};

ShareOptions articleOptions()
{
    ShareOptions options;
    options.title = QStringLiteral("内容分享");
    options.oneKeyShareList = articlePlatforms;
    options.showKeyboardOnAppear = true;
    return options;
}

ShareContent sampleContent()
{
    ShareContent content;
    content.title = QStringLiteral("山河资源部召开例行新闻发布会");
    content.url = QStringLiteral("http://www.example.com/info/1001001.html");
    content.content = content.title + content.url;
    content.defaultContent = content.content;
    content.description = QStringLiteral("发布会通报第一季度工作");
    return content;
}

} // namespace

class ShareSheetTest : public HarnessTest
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    // The screen the sheet is shown over; owned by the window.
    View *m_screen = nullptr;
    std::unique_ptr<ShareClient> m_client;
    QList<Answer> m_answers;

    // A sheet over the screen whose answers are collected, slid into place.
    ShareSheet *showSheet(const QList<int> &platforms, const ShareOptions &options)
    {
        auto *sheet = new ShareSheet(*m_client, m_screen, platforms, sampleContent(), true, options,
                                     [this](int type, ResponseState state, const ShareError &error) {
                                         m_answers.append({type, state, error});
                                     });
        sheet->show();
        Touch::waitFor([&] { return sheet->panel() && sheet->panel()->frame().bottom() <= m_window->height(); });
        return sheet;
    }

    // Taps the panel's button with the title and waits for the edit view.
    static void pick(ShareSheet *sheet, const QString &title)
    {
        QWidget *button = ViewQuery::byText(sheet->panel(), title);
        QVERIFY2(button, qPrintable(title));
        Touch::tap(button);
        QVERIFY(Touch::waitFor([&] { return sheet->editView() && sheet->editView()->isVisible(); }));
    }

    static void tapInEditView(ShareSheet *sheet, const QString &title)
    {
        QWidget *button = ViewQuery::byText(sheet->editView(), title);
        QVERIFY2(button, qPrintable(title));
        Touch::tap(button);
    }

private slots:
    void init()
    {
        HarnessTest::init();
        m_window = std::make_unique<DeviceWindow>();
        m_screen = new View;
        m_window->setRootView(m_screen);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_client = std::make_unique<ShareClient>();
        m_client->setServerUrl(QUrl(m_harness->portalUrl()));
        m_client->registerApp(QStringLiteral("5ab91c7d2f8"));
        m_client->connectSinaWeibo(QStringLiteral("215460832"), QStringLiteral("a1f7d3029be85c4f"), QString());
        m_client->connectTencentWeibo(QStringLiteral("1193528417"), QStringLiteral("hQ4tLm9wPb2KvN7e"), QString());
        m_client->connectQZone(QStringLiteral("1187340269"), QStringLiteral("pT6yGc3RaoK8dWqs"));
        m_client->connectQQ(QStringLiteral("QQ5e07c3b8"));
        m_client->connectWeChat(QStringLiteral("wx3c9d07a2f58e16b4"));
        m_answers.clear();
    }

    void cleanup()
    {
        m_window.reset();
        m_client.reset();
        HarnessTest::cleanup();
    }

    void panelListsThePlatformsInOrderUnderTheTitle_data()
    {
        QTest::addColumn<QList<int>>("platforms");
        QTest::addColumn<bool>("clientAppsHidden");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("the article's six") << articlePlatforms << false
                                           << QStringList{"新浪微博", "腾讯微博", "微信好友", "微信朋友圈", "QQ", "QQ空间", "取消"};
        QTest::newRow("QQ and WeChat hidden")
            << articlePlatforms << true << QStringList{"新浪微博", "腾讯微博", "QQ空间", "取消"};
        QTest::newRow("order given, unknown number left out")
            << QList<int>{ShareTypeQQSpace, 99, ShareTypeSinaWeibo} << false << QStringList{"QQ空间", "新浪微博", "取消"};
    }
    void panelListsThePlatformsInOrderUnderTheTitle()
    {
        QFETCH(QList<int>, platforms);
        QFETCH(bool, clientAppsHidden);
        QFETCH(QStringList, buttons);
        ShareOptions options = articleOptions();
        options.qqButtonHidden = clientAppsHidden;
        options.wxSessionButtonHidden = clientAppsHidden;
        options.wxTimelineButtonHidden = clientAppsHidden;
        ShareSheet *sheet = showSheet(platforms, options);
        QVERIFY(sheet->panel());
        QVERIFY(sheet->panel()->isVisibleOnScreen());
        QCOMPARE(sheet->panel()->title(), QStringLiteral("内容分享"));
        QStringList titles;
        for (int index = 0; index < sheet->panel()->numberOfButtons(); ++index)
            titles.append(sheet->panel()->buttonTitleAtIndex(index));
        QCOMPARE(titles, buttons);
        QVERIFY(ViewQuery::visibleTexts(m_window.get()).contains(QStringLiteral("内容分享")));
    }

    void publishingSendsTheEditedShareAndAnswersOnce_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("type");
        QTest::addColumn<Fields>("steering");
        QTest::addColumn<ResponseState>("state");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Sina Weibo takes it") << "新浪微博" << int(ShareTypeSinaWeibo) << Fields{} << ResponseState::Success
                                             << 0 << "分享成功";
        QTest::newRow("WeChat moments takes it")
            << "微信朋友圈" << int(ShareTypeWeixiTimeline) << Fields{} << ResponseState::Success << 0 << "分享成功";
        QTest::newRow("QZone refuses")
            << "QQ空间" << int(ShareTypeQQSpace)
            << Fields{{"state", "fail"}, {"errorCode", "20019"}, {"errorDescription", "repeated content"}}
            << ResponseState::Fail << 20019 << "分享失败";
    }
    void publishingSendsTheEditedShareAndAnswersOnce()
    {
        QFETCH(QString, platform);
        QFETCH(int, type);
        QFETCH(Fields, steering);
        QFETCH(ResponseState, state);
        QFETCH(int, errorCode);
        QFETCH(QString, tip);
        if (!steering.isEmpty())
            postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/sdk/share"), steering);
        QPointer<ShareSheet> sheet = showSheet(articlePlatforms, articleOptions());
        pick(sheet, platform);

        // The edit view opens on the share text with the keyboard up; the person adds a word.
        TextView *text = sheet->textView();
        QCOMPARE(text->text(), sampleContent().content);
        QVERIFY(text->hasFocus());
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        Touch::type(text, QStringLiteral(" 推荐"));
        tapInEditView(sheet, QStringLiteral("发布"));
        QVERIFY(!sheet->editView() || !sheet->editView()->isVisible());
        QVERIFY(Touch::waitFor([&] { return !m_answers.isEmpty(); }));
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().type, type);
        QCOMPARE(m_answers.first().state, state);
        QCOMPARE(m_answers.first().error.errorCode, errorCode);
        if (errorCode)
            QCOMPARE(m_answers.first().error.errorDescription, QStringLiteral("repeated content"));
        QCOMPARE(ShareSheet::statusBarTip(), tip);
        QVERIFY(Touch::waitFor([&] { return sheet.isNull(); }));
        QCOMPARE(m_answers.size(), 1);

        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/sdk/share"));
        QCOMPARE(posted.size(), 1);
        const PostedRequest &share = posted.first();
        const ShareContent content = sampleContent();
        QCOMPARE(share.field(QStringLiteral("platform")), QString::number(type));
        QCOMPARE(share.field(QStringLiteral("content")), content.content + QStringLiteral(" 推荐"));
        QCOMPARE(share.field(QStringLiteral("defaultContent")), content.defaultContent);
        QCOMPARE(share.field(QStringLiteral("title")), content.title);
        QCOMPARE(share.field(QStringLiteral("url")), content.url);
        QCOMPARE(share.field(QStringLiteral("description")), content.description);
        QCOMPARE(share.field(QStringLiteral("type")), QStringLiteral("text"));
    }

    void oneKeyPlatformsPickedInTheEditViewAreSharedToo()
    {
        QPointer<ShareSheet> sheet = showSheet(articlePlatforms, articleOptions());
        pick(sheet, QStringLiteral("腾讯微博"));
        QStringList offered;
        for (Button *button : sheet->oneKeyButtons())
            offered.append(button->currentTitle());
        QCOMPARE(offered, (QStringList{"新浪微博", "微信好友", "微信朋友圈", "QQ", "QQ空间"}));
        tapInEditView(sheet, QStringLiteral("QQ"));
        tapInEditView(sheet, QStringLiteral("新浪微博"));
        tapInEditView(sheet, QStringLiteral("新浪微博"));
        tapInEditView(sheet, QStringLiteral("发布"));
        QVERIFY(Touch::waitFor([&] { return m_answers.size() == 2; }));
        QVERIFY(Touch::waitFor([&] { return sheet.isNull(); }));
        QCOMPARE(m_answers.size(), 2);
        QList<int> answered{m_answers.at(0).type, m_answers.at(1).type};
        std::sort(answered.begin(), answered.end());
        QCOMPARE(answered, (QList<int>{ShareTypeTencentWeibo, ShareTypeQQ}));
        // The shares travel side by side, as their answers do.
        QList<int> sentTo;
        for (const PostedRequest &share : m_harness->portal().posted(QStringLiteral("/sdk/share"))) {
            sentTo.append(share.field(QStringLiteral("platform")).toInt());
            QCOMPARE(share.field(QStringLiteral("content")), sampleContent().content);
        }
        std::sort(sentTo.begin(), sentTo.end());
        QCOMPARE(sentTo, (QList<int>{ShareTypeTencentWeibo, ShareTypeQQ}));
    }

    void cancellingAnswersCancelAndSendsNothing_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("type");
        QTest::newRow("on the panel") << QString() << 0;
        QTest::newRow("in the edit view") << "微信好友" << int(ShareTypeWeixiSession);
    }
    void cancellingAnswersCancelAndSendsNothing()
    {
        QFETCH(QString, platform);
        QFETCH(int, type);
        QPointer<ShareSheet> sheet = showSheet(articlePlatforms, articleOptions());
        if (platform.isEmpty()) {
            Touch::tap(ViewQuery::byText(sheet->panel(), QStringLiteral("取消")));
        } else {
            pick(sheet, platform);
            tapInEditView(sheet, QStringLiteral("取消"));
        }
        QVERIFY(Touch::waitFor([&] { return !m_answers.isEmpty(); }));
        QVERIFY(Touch::waitFor([&] { return sheet.isNull(); }));
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().type, type);
        QCOMPARE(m_answers.first().state, ResponseState::Cancel);
        QCOMPARE(m_answers.first().error.errorCode, int(ShareError::None));
        QVERIFY(ShareSheet::statusBarTip().isEmpty());
        QVERIFY(ViewQuery::byText(m_window.get(), QStringLiteral("发布")) == nullptr);
        QVERIFY(m_harness->portal().posted(QStringLiteral("/sdk/share")).isEmpty());
    }

    void aSheetWhoseScreenGoesAnswersNothing()
    {
        m_harness->portal().setBehaviour(QStringLiteral("/sdk/share"), RouteBehaviour::fromName(QStringLiteral("late"), 300));
        QPointer<ShareSheet> sheet = showSheet(articlePlatforms, articleOptions());
        pick(sheet, QStringLiteral("QQ"));
        tapInEditView(sheet, QStringLiteral("发布"));
        QCOMPARE(ShareSheet::statusBarTip(), QStringLiteral("分享中..."));
        QVERIFY(Touch::waitFor([&] { return !m_harness->portal().posted(QStringLiteral("/sdk/share")).isEmpty(); }));
        delete m_screen;
        m_screen = nullptr;
        QVERIFY(sheet.isNull());
        // The stand-in's late answer still comes; the client's own answer shows it has arrived.
        // The client outlives the case: its answer goes to a share of its own.
        const auto clientAnswered = std::make_shared<bool>(false);
        m_client->shareContent(ShareTypeQQ, sampleContent(), [clientAnswered](int, ResponseState, const ShareError &) { *clientAnswered = true; });
        QVERIFY(Touch::waitFor([&] { return *clientAnswered; }));
        QVERIFY(m_answers.isEmpty());
    }
};

PORTAL_TEST(ShareSheetTest)
#include "ShareSheetTest.moc"
