/*
 * Runs the report service against the harness's portal and checks both ends of a call: the request
 * the portal recorded and the step through which the caller is released. The different requests
 * are wrapped in one function type, so a table row can carry a call as data, and a shared runner
 * performs it and returns an outcome filled in by the callbacks. A route's behaviour has to be set
 * before the call is run, and the recorded request is read after the call has ended. The alert
 * test calls the service directly, because it has to look at the window from inside the failure
 * step.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/ui/AlertView.h"
#include "platform/core/Values.h"
#include "platform/ui/DeviceWindow.h"
#include "reports/SubmitService.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// The route prefix; a test appends the resource name, and the same full path selects the behaviour
// to set and the recorded request to read.
const QString submitServiceBroke = QStringLiteral("/app/interfaces/broke/");
// The fields expected at the front of a posted request, in this order; a test appends the
// request's own names before comparing.
const QStringList submitServiceCommon{"uuid", "siteid", "clienttype", "version"};

// What one call came to. Counters instead of a flag show a step that ran twice before the wait
// returned, since the tests compare them with exactly 1. The text is set by the success step alone
// and the failure by the failure step alone, so each means something only when its counter is
// above zero.
struct SubmitServiceOutcome
{
    int successes = 0;
    int failures = 0;
    QString reply;
    Failure failure;
    bool ended() const { return successes + failures > 0; }
};

// A call through the real service; its success step tells what it got as text.
using SubmitServiceCall =
    std::function<void(SubmitService &service, const QVariantMap &params, std::function<void(const QString &got)> got, SubmitService::Failed failed)>;

// Whether the reply held entries, then how many reports: "entries|10".
SubmitServiceCall submitServiceList(void (SubmitService::*call)(const QVariantMap &, SubmitService::Reports, SubmitService::Failed))
{
    // The member pointer is captured by value, so the returned function can be stored in a table
    // row and run after this one has returned.
    return [call](SubmitService &service, const QVariantMap &params, auto got, auto failed) {
        (service.*call)(
            params,
            [got](const SubmitListReply &reply) {
                // The flag and the count are written separately, so a reply that claims entries
                // but lists nothing reads "entries|0" and differs from "none|0".
                got(QString(reply.hasEntries ? "entries|" : "none|") + QString::number(reply.reports.size()));
            },
            failed);
    };
}

// The call with a report column among its fields.
SubmitServiceCall submitServiceInColumn(const SubmitServiceCall &call, const QString &classid)
{
    return [call, classid](SubmitService &service, const QVariantMap &params, auto got, auto failed) {
        // The insert works on a copy and replaces a classid already there, so the caller's map
        // stays as it was.
        QVariantMap inColumn = params;
        inColumn.insert("classid", classid);
        call(service, inColumn, got, failed);
    };
}

// The categories' names, joined by "|".
const SubmitServiceCall submitServiceClasses = [](SubmitService &service, const QVariantMap &params, auto got, auto failed) {
    service.requestClass(
        params,
        [got](const SubmitClassReply &reply) {
            // Names keep the order of the reply, so comparing the joined text also checks the
            // order of the categories.
            QStringList names;
            for (const QVariantMap &category : reply.classes)
                names.append(platform::Values::textOf(category, "classname"));
            got(names.join('|'));
        },
        failed);
};

// The detail's title.
const SubmitServiceCall submitServiceDetail = [](SubmitService &service, const QVariantMap &params, auto got, auto failed) {
    service.requestContent(params, [got](const SubmitDetailReply &reply) { got(platform::Values::textOf(reply.detail, "title")); }, failed);
};

// The answer's result.
const SubmitServiceCall submitServiceUpload = [](SubmitService &service, const QVariantMap &params, auto got, auto failed) {
    service.requestSubmitContent(params, [got](const PostAnswerReply &reply) { got(reply.result); }, failed);
};

// Performs one call and waits up to ten seconds for either step. The wait's own result is dropped:
// on a timeout both counters are still 0, and the caller's comparison reports it.
std::shared_ptr<SubmitServiceOutcome> submitServiceRun(const SubmitServiceCall &call, const QVariantMap &params)
{
    // Shared with both callbacks, so an answer arriving after the wait gave up still writes to a
    // live object.
    auto outcome = std::make_shared<SubmitServiceOutcome>();
    SubmitService service(nullptr);
    call(
        service, params, [outcome](const QString &text) { ++outcome->successes, outcome->reply = text; },
        [outcome](const Failure &failure) { ++outcome->failures, outcome->failure = failure; });
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    return outcome;
}

} // namespace

// Lets QTest columns and QFETCH carry the function type; the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(SubmitServiceCall)

// The report protocol against the sample portal: what each request posts, in which order.
class SubmitServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // A row gives the caller's parameters, then the names and values expected after the common
    // ones. A QVariantMap iterates by key, classid before pagesize, so the expected order
    // pagesize, maxid, classid cannot come from walking the map.
    void readingRequestsPostTheirFieldsInOrder_data()
    {
        QTest::addColumn<SubmitServiceCall>("call");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");

        QTest::newRow("list, first page: maxid empty after pagesize")
            << submitServiceList(&SubmitService::requestAllList) << QVariantMap{{"pagesize", "10"}, {"classid", "36"}} << "list.do"
            << QStringList{"pagesize", "maxid", "classid"} << QStringList{"10", "", "36"};
        // The caller's key is max_id but the posted field is maxid: 5016 goes in under the first
        // name and is expected under the second.
        QTest::newRow("list, more: the anchor goes out as maxid")
            << submitServiceList(&SubmitService::requestAllList) << QVariantMap{{"pagesize", "10"}, {"max_id", "5016"}, {"classid", "261"}} << "list.do"
            << QStringList{"pagesize", "maxid", "classid"} << QStringList{"10", "5016", "261"};
        QTest::newRow("own reports") << submitServiceList(&SubmitService::requestMyList) << QVariantMap{{"loginid", "13900003333"}, {"pagesize", "10"}}
                                     << "mylist.do" << QStringList{"pagesize", "maxid", "loginid"} << QStringList{"10", "", "13900003333"};
        // The classid given here must not be sent, so the expected list is empty and only the
        // common names may appear.
        QTest::newRow("categories: common parameters only")
            << submitServiceClasses << QVariantMap{{"classid", "ignored"}} << "group.do" << QStringList() << QStringList();
        QTest::newRow("detail") << submitServiceDetail << QVariantMap{{"infoid", "5003"}} << "detail.do"
                                << QStringList{"infoid"} << QStringList{"5003"};
    }

    void readingRequestsPostTheirFieldsInOrder()
    {
        QFETCH(SubmitServiceCall, call);
        QFETCH(QVariantMap, params);
        QFETCH(QString, resource);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        const auto outcome = submitServiceRun(call, params);
        QCOMPARE(outcome->successes, 1);
        const PostedRequest posted = m_harness->portal().posted(submitServiceBroke + resource).value(0);
        QCOMPARE(posted.fieldNames(), submitServiceCommon + fields);
        // The name comparison works on parsed fields; this looks at the raw body, which must begin
        // directly with the first field.
        QVERIFY(posted.body.startsWith("uuid="));
        // Values are collected in the order of the expected names, so position i in one list
        // belongs to position i in the other.
        QStringList sent;
        for (const QString &field : fields)
            sent.append(posted.field(field));
        QCOMPARE(sent, values);
    }

    // The reading requests release the caller through the failure block.
    void readingRequestsFailOnTransportErrors_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::newRow("dropped") << "drop" << 0 << 1;
        QTest::newRow("server error") << "http500" << 0 << 1;
    }

    void readingRequestsFailOnTransportErrors()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, successes);
        QFETCH(int, failures);
        m_harness->portal().setBehaviour(submitServiceBroke + "list.do", RouteBehaviour::fromName(behaviour));
        const auto outcome = submitServiceRun(submitServiceList(&SubmitService::requestAllList), {{"classid", "36"}});
        // A call that never ended would leave 0 and 0, so the expected single failure also proves
        // that the caller was released.
        QCOMPARE(outcome->successes, successes);
        QCOMPARE(outcome->failures, failures);
    }

    // The attached names stand in the order imagepath, voicepath, audiopath, but the part names
    // follow their own scheme: voicepath is sent as audiofile and audiopath as videofile. That is
    // why the video alone row fills the third place.
    void uploadPostsTextFieldsThenFileParts_data()
    {
        QTest::addColumn<QStringList>("attached"); // imagepath, voicepath, audiopath: a file name or blank text
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("fileNames");
        QTest::newRow("picture and voice") << QStringList{"image.png", "recordTest.mp3", ""} << QStringList{"picfile", "audiofile"}
                                           << QStringList{"image.png", "recordTest.mp3"};
        QTest::newRow("video alone") << QStringList{"", "", "video.mp4"} << QStringList{"videofile"} << QStringList{"video.mp4"};
        QTest::newRow("all three, in order") << QStringList{"image.png", "recordTest.mp3", "video.mp4"}
                                             << QStringList{"picfile", "audiofile", "videofile"}
                                             << QStringList{"image.png", "recordTest.mp3", "video.mp4"};
        // Text made only of spaces, tabs or line breaks counts as no attachment, so no part is
        // expected.
        QTest::newRow("blank paths add none") << QStringList{"  ", "\n", " \t"} << QStringList() << QStringList();
    }

    void uploadPostsTextFieldsThenFileParts()
    {
        QFETCH(QStringList, attached);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, fileNames);
        const QString folder = m_harness->homePath() + "/upload";
        QVERIFY(QDir().mkpath(folder));
        // The contact is empty and the title is missing on purpose: both field names are still
        // expected in the request below.
        QVariantMap params{{"loginid", "guest"}, {"content", "河道夜间采砂"}, {"classid", "2"}, {"isopen", "1"}, {"contact", ""}};
        const QStringList keys{"imagepath", "voicepath", "audiopath"};
        for (int i = 0; i < keys.size(); ++i) {
            const QString name = attached.at(i);
            if (name.trimmed().isEmpty()) {
                // Blank text is passed on unchanged, so that the service itself has to recognise
                // it.
                params.insert(keys.at(i), name);
                continue;
            }
            // The file is closed when this pass of the loop ends, so its content is written out
            // before the upload reads it.
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The content is the file's own name, which lets the check below notice a part that
            // carries another file's data.
            file.write(name.toUtf8());
            params.insert(keys.at(i), file.fileName());
        }
        const auto outcome = submitServiceRun(submitServiceUpload, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply, QStringLiteral("true"));
        const PostedRequest posted = m_harness->portal().posted(submitServiceBroke + "brokeadd.do").value(0);
        QCOMPARE(posted.fieldNames(), submitServiceCommon + QStringList({"title", "loginid", "content", "classid", "isopen", "contact"}));
        // The title must be present with empty text although the parameters hold none; checking
        // the value alone would not show that the field was sent.
        QVERIFY(posted.hasField("title"));
        QCOMPARE(posted.field("title"), QString());
        QStringList sentParts;
        QStringList sentNames;
        for (const PostedFile &file : posted.files) {
            sentParts.append(file.field);
            sentNames.append(file.fileName);
            QCOMPARE(file.data, file.fileName.toUtf8());
        }
        QCOMPARE(sentParts, parts);
        QCOMPARE(sentNames, fileNames);
    }

    // A failed upload says so itself whatever the cause, then releases the caller.
    void failedUploadAlertsThenFails_data()
    {
        // The first two rows break the route, while the third names a picture that was never
        // created.
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("missingFile");
        QTest::newRow("dropped connection") << "drop" << false;
        QTest::newRow("server error") << "http500" << false;
        QTest::newRow("attachment gone before sending") << "" << true;
    }

    void failedUploadAlertsThenFails()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, missingFile);
        // The alerts are searched for in this window, so it has to be shown before the upload
        // starts.
        platform::DeviceWindow window;
        window.show();
        m_harness->portal().setBehaviour(submitServiceBroke + "brokeadd.do", RouteBehaviour::fromName(behaviour));
        QVariantMap params{{"content", "山体裂缝"}};
        if (missingFile)
            params.insert("imagepath", m_harness->homePath() + "/nothing-here.png");
        // Minus one means the failure step never ran, which differs from a step that ran and found
        // no alert.
        int alertsAtFailure = -1;
        auto outcome = std::make_shared<SubmitServiceOutcome>();
        QObject owner;
        // The service is a temporary that is gone after this statement, while the answer is
        // awaited below, so the request must not need it alive. The owner, the window and the
        // alert count are locals that outlive the wait.
        SubmitService(&owner).requestSubmitContent(
            params, [outcome](const PostAnswerReply &) { ++outcome->successes; },
            [outcome, &window, &alertsAtFailure](const Failure &) {
                ++outcome->failures;
                // Counted inside the failure step, so a 1 proves the alert was already up when the
                // caller was released.
                alertsAtFailure = int(ViewQuery::allOf<platform::AlertView>(&window, false).size());
            });
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended(), 15000);
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(alertsAtFailure, 1);
        platform::AlertView *alert = ViewQuery::first<platform::AlertView>(&window, false);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("上传超时!"));
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    }

    // An answer that reads reaches the success step, a refusal of the form included; the caller
    // reads the result.
    void refusedUploadStillSucceeds()
    {
        // An empty content makes the portal answer "false", which counts as a success here because
        // the answer could be read.
        const auto outcome = submitServiceRun(submitServiceUpload, {{"content", ""}});
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply, QStringLiteral("false"));
    }

    // Every answer is read here: whatever reads as no reply ends in the failure step with its
    // reason, and only a request that got no answer says "上传超时!".
    void readRepliesFailWithTheirReason_data()
    {
        // Failing rows leave the last column unused, since the test compares it only when the
        // reason is negative.
        QTest::addColumn<SubmitServiceCall>("call");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // a Failure::Reason, or -1 for a success
        QTest::addColumn<QString>("got");

        const SubmitServiceCall list = submitServiceList(&SubmitService::requestAllList);
        const SubmitServiceCall own = submitServiceList(&SubmitService::requestMyList);
        // Only this list row names a column, because its count of ten depends on it; the error
        // rows use the bare call.
        QTest::newRow("list") << submitServiceInColumn(list, "36") << "list.do" << "" << -1 << "entries|10";
        QTest::newRow("list, errorCode") << list << "list.do" << "errorCode" << int(Failure::Reason::ErrorCode) << "";
        QTest::newRow("list, broken JSON") << list << "list.do" << "brokenJson" << int(Failure::Reason::Unparseable) << "";
        QTest::newRow("list, empty body") << list << "list.do" << "empty" << int(Failure::Reason::Unparseable) << "";
        QTest::newRow("own reports, errorCode") << own << "mylist.do" << "errorCode" << int(Failure::Reason::ErrorCode) << "";
        QTest::newRow("own reports, broken JSON") << own << "mylist.do" << "brokenJson" << int(Failure::Reason::Unparseable) << "";
        QTest::newRow("categories") << submitServiceClasses << "group.do" << "" << -1 << "违法占地|违法采矿|地质灾害隐患|环境污染|其他";
        QTest::newRow("categories, errorCode") << submitServiceClasses << "group.do" << "errorCode" << int(Failure::Reason::ErrorCode) << "";
        QTest::newRow("categories, broken JSON") << submitServiceClasses << "group.do" << "brokenJson" << int(Failure::Reason::Unparseable) << "";
        QTest::newRow("categories, empty body") << submitServiceClasses << "group.do" << "empty" << int(Failure::Reason::Unparseable) << "";
        // A dropped connection and a server error are told apart: this row expects Transport,
        // while the detail row with http500 expects ServerError.
        QTest::newRow("categories, dropped") << submitServiceClasses << "group.do" << "drop" << int(Failure::Reason::Transport) << "";
        QTest::newRow("detail, errorCode") << submitServiceDetail << "detail.do" << "errorCode" << int(Failure::Reason::ErrorCode) << "";
        QTest::newRow("detail, server error") << submitServiceDetail << "detail.do" << "http500" << int(Failure::Reason::ServerError) << "";
        QTest::newRow("upload, errorCode") << submitServiceUpload << "brokeadd.do" << "errorCode" << int(Failure::Reason::ErrorCode) << "";
        QTest::newRow("upload, broken JSON") << submitServiceUpload << "brokeadd.do" << "brokenJson" << int(Failure::Reason::Unparseable) << "";
    }

    void readRepliesFailWithTheirReason()
    {
        QFETCH(SubmitServiceCall, call);
        QFETCH(QString, resource);
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        QFETCH(QString, got);
        platform::DeviceWindow window;
        window.show();
        m_harness->portal().setBehaviour(submitServiceBroke + resource, RouteBehaviour::fromName(behaviour));
        // One parameter map serves the different calls: infoid is there for the detail and content
        // for the upload.
        const auto outcome = submitServiceRun(call, {{"infoid", "5003"}, {"content", "山体裂缝"}});
        // Without this check a timed-out call would pass the next comparison in a failing row,
        // since its successes are 0 as well.
        QVERIFY(outcome->ended());
        QCOMPARE(outcome->successes, reason < 0 ? 1 : 0);
        if (reason < 0)
            QCOMPARE(outcome->reply, got);
        else
            QCOMPARE(int(outcome->failure.reason), reason);
        // No row may raise an alert. The upload rows did get an answer, even if an unusable one,
        // and the reading requests stay silent even when the connection is dropped.
        QVERIFY(ViewQuery::allOf<platform::AlertView>(&window, false).isEmpty());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// after the class definition.
PORTAL_TEST(SubmitServiceTest)
#include "SubmitServiceTest.moc"
