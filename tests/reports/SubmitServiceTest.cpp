#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "ViewQuery.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "reports/SubmitService.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QString submitServiceBroke = QStringLiteral("/app/interfaces/broke/");
const QStringList submitServiceCommon{"uuid", "siteid", "clienttype", "version"};

struct SubmitServiceOutcome
{
    int successes = 0;
    int failures = 0;
    QString reply;
    bool ended() const { return successes + failures > 0; }
};

using SubmitServiceCall = void (SubmitService::*)(const QVariantMap &, SubmitService::Success, SubmitService::Failed);

std::shared_ptr<SubmitServiceOutcome> submitServiceRun(SubmitServiceCall call, const QVariantMap &params)
{
    auto outcome = std::make_shared<SubmitServiceOutcome>();
    SubmitService service;
    (service.*call)(
        params, [outcome](const QString &text) { ++outcome->successes, outcome->reply = text; },
        [outcome](const Failure &) { ++outcome->failures; });
    (void)QTest::qWaitFor([outcome] { return outcome->ended(); }, 10000);
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(SubmitServiceCall)

// The report protocol against the sample portal: what each request posts, in which order.
class SubmitServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void readingRequestsPostTheirFieldsInOrder_data()
    {
        QTest::addColumn<SubmitServiceCall>("call");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");

        QTest::newRow("list, first page: maxid empty after pagesize")
            << &SubmitService::requestAllList << QVariantMap{{"pagesize", "10"}, {"classid", "36"}} << "list.do"
            << QStringList{"pagesize", "maxid", "classid"} << QStringList{"10", "", "36"};
        QTest::newRow("list, more: the anchor goes out as maxid")
            << &SubmitService::requestAllList << QVariantMap{{"pagesize", "10"}, {"max_id", "5016"}, {"classid", "261"}} << "list.do"
            << QStringList{"pagesize", "maxid", "classid"} << QStringList{"10", "5016", "261"};
        QTest::newRow("own reports") << &SubmitService::requestMyList << QVariantMap{{"loginid", "13900003333"}, {"pagesize", "10"}}
                                     << "mylist.do" << QStringList{"pagesize", "maxid", "loginid"} << QStringList{"10", "", "13900003333"};
        QTest::newRow("categories: common parameters only")
            << &SubmitService::requestClass << QVariantMap{{"classid", "ignored"}} << "group.do" << QStringList() << QStringList();
        QTest::newRow("detail") << &SubmitService::requestContent << QVariantMap{{"infoid", "5003"}} << "detail.do"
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
        QVERIFY(posted.body.startsWith("uuid="));
        QStringList sent;
        for (const QString &field : fields)
            sent.append(posted.field(field));
        QCOMPARE(sent, values);
    }

    // The reading requests release the caller through the failure block; a reply without text
    // reaches neither.
    void readingRequestsFailOnTransportErrors_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::newRow("dropped") << "drop" << 0 << 1;
        QTest::newRow("server error") << "http500" << 0 << 1;
        QTest::newRow("broken JSON is still text") << "brokenJson" << 1 << 0;
    }

    void readingRequestsFailOnTransportErrors()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, successes);
        QFETCH(int, failures);
        m_harness->portal().setBehaviour(submitServiceBroke + "list.do", RouteBehaviour::fromName(behaviour));
        const auto outcome = submitServiceRun(&SubmitService::requestAllList, {{"classid", "36"}});
        QCOMPARE(outcome->successes, successes);
        QCOMPARE(outcome->failures, failures);
    }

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
        QTest::newRow("blank paths add none") << QStringList{"  ", "\n", " \t"} << QStringList() << QStringList();
    }

    void uploadPostsTextFieldsThenFileParts()
    {
        QFETCH(QStringList, attached);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, fileNames);
        const QString folder = m_harness->homePath() + "/upload";
        QVERIFY(QDir().mkpath(folder));
        QVariantMap params{{"loginid", "guest"}, {"content", "河道夜间采砂"}, {"classid", "2"}, {"isopen", "1"}, {"contact", ""}};
        const QStringList keys{"imagepath", "voicepath", "audiopath"};
        for (int i = 0; i < keys.size(); ++i) {
            const QString name = attached.at(i);
            if (name.trimmed().isEmpty()) {
                params.insert(keys.at(i), name);
                continue;
            }
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
            params.insert(keys.at(i), file.fileName());
        }
        const auto outcome = submitServiceRun(&SubmitService::requestSubmitContent, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply, QStringLiteral(R"({"result":"true"})"));
        const PostedRequest posted = m_harness->portal().posted(submitServiceBroke + "brokeadd.do").value(0);
        QCOMPARE(posted.fieldNames(), submitServiceCommon + QStringList({"title", "loginid", "content", "classid", "isopen", "contact"}));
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
        platform::DeviceWindow window;
        window.show();
        m_harness->portal().setBehaviour(submitServiceBroke + "brokeadd.do", RouteBehaviour::fromName(behaviour));
        QVariantMap params{{"content", "山体裂缝"}};
        if (missingFile)
            params.insert("imagepath", m_harness->homePath() + "/nothing-here.png");
        int alertsAtFailure = -1;
        auto outcome = std::make_shared<SubmitServiceOutcome>();
        SubmitService().requestSubmitContent(
            params, [outcome](const QString &) { ++outcome->successes; },
            [outcome, &window, &alertsAtFailure](const Failure &) {
                ++outcome->failures;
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

    // Any answer reaches the success block; the caller reads the refusal.
    void refusedUploadStillSucceeds()
    {
        const auto outcome = submitServiceRun(&SubmitService::requestSubmitContent, {{"content", ""}});
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply, QStringLiteral(R"({"result":"false"})"));
    }
};

PORTAL_TEST(SubmitServiceTest)
#include "SubmitServiceTest.moc"
