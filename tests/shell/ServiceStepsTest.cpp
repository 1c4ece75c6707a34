/*
 * Sends a table of service calls, posts that change data as well as reads, through the real
 * services to the harness's sample portal and counts which of its two callbacks each call runs. A
 * case picks a row by name; send() sets the portal's behaviour for that row's path, makes the call
 * and waits for the first step. The case then compares the counts and, for dropped connections and
 * empty answers, how many posts the portal recorded for the path. The counters are held by shared
 * pointer, so a late answer still finds them after the case has ended.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/TopicService.h"
#include "letters/InterActiveService.h"
#include "lookups/HMTCXService.h"
#include "personal/BaseFeedService.h"
#include "personal/LoginService.h"
#include "personal/SubscribeService.h"
#include "reading/ArticleCommentService.h"
#include "reading/PraiseService.h"
#include "reports/OnlineServer.h"
#include "reports/SubmitService.h"
#include "reports/SurveyServer.h"
#include "shell/ServiceKeys.h"
#include "weather/WeatherServer.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Which of its two steps a service call took, whatever the steps' arguments, so that services of
// different shapes fit one table.
struct Steps
{
    // Counts and not flags, so that a step that has run twice by the time of the check reads 2 and
    // fails the comparison with 1.
    int successes = 0;
    int failures = 0;
};

using StepsPtr = std::shared_ptr<Steps>;

// The generic lambda takes any argument list and drops it, so it fits a success step with a typed
// reply as well as one without. It holds the counters by value of the pointer, which keeps them
// alive as long as the service keeps the callback.
auto succeeded(const StepsPtr &steps)
{
    return [steps](const auto &...) { ++steps->successes; };
}

// The error a service passes is dropped as well: the cases check that the failure step ran, not
// what it was told.
auto failed(const StepsPtr &steps)
{
    return [steps](const auto &...) { ++steps->failures; };
}

// The step an outside service's answer takes; its client goes with it.
auto answered(const StepsPtr &steps, QObject *client)
{
    // This runs inside a callback of the client itself, so the client is given up with
    // deleteLater(); a direct delete would destroy an object whose code is still on the stack.
    return [steps, client](bool succeeded) {
        ++(succeeded ? steps->successes : steps->failures);
        client->deleteLater();
    };
}

// An outside service's client of its own, which lives until its answer.
platform::ShareClient *shareClient()
{
    // Parented to the application, so a client whose answer never comes is still deleted when the
    // application ends.
    auto *client = new platform::ShareClient(qApp);
    client->setServerUrl(ServiceKeys::shareServerUrl());
    client->registerApp(ServiceKeys::shareAppKey());
    client->connectSinaWeibo(ServiceKeys::sinaWeiboAppKey(), ServiceKeys::sinaWeiboAppSecret(), ServiceKeys::sinaWeiboRedirectUri());
    return client;
}

// One service operation: the path it posts to and the call through the real service.
struct Operation
{
    // Used twice: to set the portal's behaviour before the call and to count the posts after it.
    // It must be the path the call really posts to, or the behaviour would not apply to the
    // request.
    QString path;
    // The home directory is for the rows that upload a file; the others ignore it.
    std::function<void(const StepsPtr &steps, const QString &home)> call;
};

const QString interfaces = QStringLiteral("/app/interfaces/");
const QString letters = QStringLiteral("/zarp3.3.9/interface/transactinfo/");

// Writes a small picture file and returns its path, also when the file could not be opened. The
// QFile closes as the function returns, so the bytes are on disk before a service reads them. Each
// call overwrites the same photo.jpg.
QString attachment(const QString &home)
{
    const QString path = home + QStringLiteral("/photo.jpg");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("\xFF\xD8jpeg");
    return path;
}

// Gives the table of all operations by row name. The data functions take their rows from its keys
// or from changingPosts, and send() looks the chosen row up again by the same name.
const QHash<QString, Operation> &operations()
{
    // Built at the first call, by which time the path prefixes above, being constants at namespace
    // scope, have been initialised. The lambdas capture nothing, so addresses and keys are read
    // when a row is called and not when the table is built.
    static const QHash<QString, Operation> table{
        // Posts that change something on a server.
        {QStringLiteral("letter"),
         {letters + QStringLiteral("mailwrite.jsp"),
          [](const StepsPtr &s, const QString &) {
              // The service is a temporary and is destroyed at the end of this statement, while
              // send() only then begins to wait. A step that runs during the wait therefore must
              // not need the service object to be alive.
              InterActiveService(qApp).sendWriteRequest({{"title", "来信标题"}, {"content", "来信内容"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("letter files"),
         {letters + QStringLiteral("upfile.jsp"),
          [](const StepsPtr &s, const QString &home) {
              // attachment() runs while the argument list is being built, so the file exists
              // before the service is asked to send it.
              InterActiveService(qApp).submitsendFile({{"imagepath", attachment(home)}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("letter grade"),
         {letters + QStringLiteral("evaluate.jsp"),
          [](const StepsPtr &s, const QString &) {
              InterActiveService(qApp).sendEvaluationRequest({{"transactid", "88"}, {"grade", "1"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("letters sign-in"),
         {letters + QStringLiteral("landed.jsp"),
          [](const StepsPtr &s, const QString &) {
              InterActiveService(qApp).requestLogin({{"userName", "shanhe01"}, {"passWord", "123456"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("letters SMS code"),
         {letters + QStringLiteral("verifycodephone.jsp"),
          [](const StepsPtr &s, const QString &) {
              InterActiveService(qApp).sendPhoneNumberRequest({{"phone", "13900005555"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("report with its files"),
         {interfaces + QStringLiteral("broke/brokeadd.do"),
          [](const StepsPtr &s, const QString &home) {
              // Text and picture go in one call here, unlike the letter, whose text and files are
              // two rows with a path each.
              SubmitService(nullptr).requestSubmitContent({{"title", "举报标题"}, {"content", "举报内容"}, {"imagepath", attachment(home)}},
                                                   succeeded(s), failed(s));
          }}},
        {QStringLiteral("opinion"),
         {interfaces + QStringLiteral("weather.do"),
          [](const StepsPtr &s, const QString &) {
              // Five rows post to weather.do: this one, the questionnaire and its form, the
              // solicitation text and the weather. Behaviour and post count go by path alone, so a
              // case can tell them apart only because it sends a single operation.
              SurveyServer(nullptr).requestSubmit({{"solicitationId", "10559"}, {"content", "意见"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("questionnaire"),
         {interfaces + QStringLiteral("weather.do"),
          [](const StepsPtr &s, const QString &) {
              OnlineServer(nullptr).requestOnlineSubmit({{"result", "1001011:1"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("comment"),
         {interfaces + QStringLiteral("commentadd.do"),
          [](const StepsPtr &s, const QString &) {
              ArticleCommentService(nullptr).requestArticleCommenSubmit({{"context", "写得好"}, {"titleid", "101003"}, {"lgname", "shanhe01"}},
                                                                 succeeded(s), failed(s));
          }}},
        {QStringLiteral("praise"),
         {interfaces + QStringLiteral("goodadd.do"),
          [](const StepsPtr &s, const QString &) {
              PraiseService(nullptr).requestPraise({{"titleid", "101003"}, {"type", "1"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("feedback"),
         {interfaces + QStringLiteral("feedback/uploadfeed.do"),
          [](const StepsPtr &s, const QString &) {
              BaseFeedService(nullptr).requsetSubmitFeed({{"content", "很好用"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("registration"),
         {interfaces + QStringLiteral("regist.do"),
          [](const StepsPtr &s, const QString &) {
              LoginService(nullptr).requestRegistered({{"loginid", "13900005555"}, {"password", "secret12"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("sign-in"),
         {interfaces + QStringLiteral("login.do"),
          [](const StepsPtr &s, const QString &) {
              LoginService(nullptr).requestLogin({{"loginid", "13900005555"}, {"password", "secret12"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("sign-in SMS code"),
         {interfaces + QStringLiteral("sendcode.do"),
          [](const StepsPtr &s, const QString &) { LoginService(nullptr).requestCode({{"phone", "13900005555"}}, succeeded(s), failed(s)); }}},
        {QStringLiteral("subscribe"),
         {interfaces + QStringLiteral("mybookcates.do"),
          [](const StepsPtr &s, const QString &) {
              SubscribeService(nullptr).requestMybookcates({{"resourceid", "3001"}, {"loginid", "shanhe01"}, {"type", "1"}}, succeeded(s),
                                                    failed(s));
          }}},
        {QStringLiteral("unsubscribe"),
         {interfaces + QStringLiteral("mybookcates.do"),
          [](const StepsPtr &s, const QString &) {
              // Differs from the subscribe row in type alone, 2 against 1; both go to the same
              // path.
              SubscribeService(nullptr).requestMybookcates({{"resourceid", "3001"}, {"loginid", "shanhe01"}, {"type", "2"}}, succeeded(s),
                                                    failed(s));
          }}},
        {QStringLiteral("share"),
         {QStringLiteral("/sdk/share"),
          [](const StepsPtr &s, const QString &) {
              platform::ShareClient *client = shareClient();
              const auto step = answered(s, client);
              client->shareContent(platform::ShareTypeSinaWeibo, {.content = QStringLiteral("山河资源部发布新规")},
                                   [step](int, platform::ResponseState state, const platform::ShareError &) {
                                       // Any state other than Success counts as a failure. The
                                       // step also schedules the client's deletion, so this
                                       // handler is meant for one final answer.
                                       step(state == platform::ResponseState::Success);
                                   });
          }}},
        {QStringLiteral("authorisation"),
         {QStringLiteral("/sdk/authorize"),
          [](const StepsPtr &s, const QString &) {
              platform::ShareClient *client = shareClient();
              const auto step = answered(s, client);
              client->getUserInfo(platform::ShareTypeSinaWeibo, [step](platform::ResponseState state, const platform::SocialUser &,
                                                                       const platform::ShareError &) {
                  step(state == platform::ResponseState::Success);
              });
          }}},
        {QStringLiteral("push registration"),
         {QStringLiteral("/sdk/push/register"),
          [](const StepsPtr &s, const QString &) {
              auto *client = new platform::PushClient(qApp);
              client->setServerUrl(ServiceKeys::pushServerUrl());
              // Connected before the registration is sent, so its end cannot be missed. The client
              // is also the context object, which ends the connection together with the client.
              // The server address is set first, because the registration has to go to the sample
              // portal.
              QObject::connect(client, &platform::PushClient::registrationEnded, client, answered(s, client));
              client->startApp(ServiceKeys::pushAccessId(), ServiceKeys::pushAppKey());
              client->registerDevice(platform::PushClient::deviceToken());
          }}},
        // Reads, one or more of each service family.
        {QStringLiteral("comment list"),
         {interfaces + QStringLiteral("commentlist.do"),
          [](const StepsPtr &s, const QString &) {
              ArticleCommentService(nullptr).requestArticleCommenList({{"titleid", "101003"}, {"page", "10"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("feedback list"),
         {interfaces + QStringLiteral("feedback/list.do"),
          [](const StepsPtr &s, const QString &) { BaseFeedService(nullptr).requsetFeedList({}, succeeded(s), failed(s)); }}},
        {QStringLiteral("report list"),
         {interfaces + QStringLiteral("broke/list.do"),
          [](const StepsPtr &s, const QString &) { SubmitService(nullptr).requestAllList({{"pagesize", "10"}}, succeeded(s), failed(s)); }}},
        {QStringLiteral("letters departments"),
         {letters + QStringLiteral("subObject.jsp"),
          [](const StepsPtr &s, const QString &) { InterActiveService(qApp).requestDepartment({}, succeeded(s), failed(s)); }}},
        {QStringLiteral("hotline directory"),
         {QStringLiteral("/Interface/HMT/HMTCX.jsp"),
          [](const StepsPtr &s, const QString &) {
              HMTCXService(qApp).requestHMTCXInterface({{"resourceid", "1"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("topics"),
         {QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"),
          [](const StepsPtr &s, const QString &) {
              // The url argument repeats the row's path. Keep the two alike, since the portal's
              // behaviour is set for the row's path.
              TopicService(nullptr).requestTopicListWithPara({{"url", "/Interface/BaseTopic/BaseTopic.jsp"}, {"resId", "1"}},
                                                             succeeded(s), failed(s));
          }}},
        {QStringLiteral("weather"),
         {interfaces + QStringLiteral("weather.do"),
          [](const StepsPtr &s, const QString &) {
              WeatherServer(nullptr).requestWeather({{"cityname", "山河市"}, {"cityid", "101"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("solicitation text"),
         {interfaces + QStringLiteral("weather.do"),
          [](const StepsPtr &s, const QString &) {
              SurveyServer(nullptr).requestSurveyArticle({{"solicitationId", "10559"}}, succeeded(s), failed(s));
          }}},
        {QStringLiteral("questionnaire form"),
         {interfaces + QStringLiteral("weather.do"),
          [](const StepsPtr &s, const QString &) { OnlineServer(nullptr).requestOnlineHTML({{"surveyId", "1001011"}}, succeeded(s), failed(s)); }}},
    };
    return table;
}

// The rows that must not be sent twice, 19 of the table's 28; the other nine are reads. Nothing
// derives this list from the table, so a new changing operation has to be added in both places,
// under the same name.
const QStringList changingPosts{"letter",      "letter files", "letter grade", "letters sign-in", "letters SMS code",
                                "report with its files", "opinion", "questionnaire", "comment", "praise", "feedback",
                                "registration", "sign-in", "sign-in SMS code", "subscribe", "unsubscribe", "share",
                                "authorisation", "push registration"};

} // namespace

// Every service, whatever its server: a request ends in exactly one of its two steps, and a
// post that changes something reaches its server at most once.
class ServiceStepsTest : public DatabaseTest
{
    Q_OBJECT

    StepsPtr send(const QString &name, const QString &behaviour)
    {
        // operator[] on a const QHash returns a copy, and the reference keeps that copy alive to
        // the end of the function. An unknown name would give an empty path and an empty
        // std::function, whose call throws, so each name has to be a key of the table.
        const Operation &operation = operations()[name];
        // Set before the call, so that the first request for the path already meets it.
        m_harness->portal().setBehaviour(operation.path, RouteBehaviour::fromName(behaviour));
        auto steps = std::make_shared<Steps>();
        operation.call(steps, m_harness->homePath());
        // Ends at the first step, whichever it is. The result is ignored on purpose of the check
        // that follows: if the wait runs out, both counts are still 0 and the caller's comparison
        // with 1 fails.
        Touch::waitFor([steps] { return steps->successes + steps->failures > 0; }, 20000);
        return steps;
    }

private slots:
    // The server acts on the post, then the connection drops: the transport must not send it
    // again, and the user is told it failed.
    void aChangeReachesItsServerOnce_data()
    {
        QTest::addColumn<QString>("operation");
        for (const QString &name : changingPosts)
            QTest::newRow(qPrintable(name)) << name;
    }

    void aChangeReachesItsServerOnce()
    {
        QFETCH(QString, operation);
        const StepsPtr steps = send(operation, QStringLiteral("drop"));
        QCOMPARE(steps->failures, 1);
        QCOMPARE(steps->successes, 0);
        // The failure step alone would also come from a request that was never sent. A count of
        // exactly 1 rules out both that and a second post after the drop.
        QCOMPARE(m_harness->portal().posted(operations()[operation].path).size(), 1);
    }

    // A status of 500 or above is a failure, whichever server sent it and whatever its body.
    void aServerErrorPageFails_data()
    {
        QTest::addColumn<QString>("operation");
        QStringList names = operations().keys();
        // QHash gives its keys in no fixed order; sorting them makes the rows run and report in
        // the same order each time.
        names.sort();
        for (const QString &name : std::as_const(names))
            QTest::newRow(qPrintable(name)) << name;
    }

    void aServerErrorPageFails()
    {
        QFETCH(QString, operation);
        const StepsPtr steps = send(operation, QStringLiteral("http500"));
        QCOMPARE(steps->failures, 1);
        QCOMPARE(steps->successes, 0);
    }

    // A 200 with an empty body after the server acted: the failure step, except for the
    // solicitation and questionnaire services, which hand on their sample reply (read into its
    // typed reply, so a success is a sample that read).
    void anEmptyAnswerEndsInAStep_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("sample"); // empty: the failure step
        // These rows expect a success for an empty answer. The opinion row becomes ("opinion",
        // "opinion") and expects 1 success and 0 failures; the weather row, though it posts to the
        // same path, becomes ("weather", "") and expects 0 and 1.
        const QStringList sampled{"opinion", "questionnaire", "solicitation text", "questionnaire form"};
        QStringList names = operations().keys();
        names.sort();
        for (const QString &name : std::as_const(names))
            QTest::newRow(qPrintable(name)) << name << (sampled.contains(name) ? name : QString());
    }

    void anEmptyAnswerEndsInAStep()
    {
        QFETCH(QString, operation);
        QFETCH(QString, sample);
        const StepsPtr steps = send(operation, QStringLiteral("empty"));
        // Both counts are compared, so a service that hands on its sample and reports a failure as
        // well does not pass.
        QCOMPARE(steps->successes, sample.isEmpty() ? 0 : 1);
        QCOMPARE(steps->failures, sample.isEmpty() ? 1 : 0);
        // Holds for the sampled rows too: the sample follows a real post and does not replace it,
        // and an empty body must not prompt a second one.
        QCOMPARE(m_harness->portal().posted(operations()[operation].path).size(), 1);
    }
};

PORTAL_TEST(ServiceStepsTest)
#include "ServiceStepsTest.moc"
