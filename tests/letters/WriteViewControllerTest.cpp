/*
 * Drives the letter form on a stage with a sample portal behind it, and compares what the person
 * sees, what is posted and what stays on the device. A form comes from openForm and is filled with
 * writeFill; then a tap on the bar's extra button runs the checks, or the "validateOK"
 * notification stands in for a finished phone verification and makes the form send its letter. A
 * code the portal should accept has to be fetched and stored before that notification, because the
 * letter takes it from the user defaults. Results are read from the portal's posted requests, the
 * stage's alerts, the messages in the form and LdxxLocalStorage.
 */
#include "LettersScreenTest.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/VerificationCodeViewController.h"
#include "letters/WritePhoneNumberViewController.h"
#include "letters/WriteViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "util/PentharUtil.h"
#include "widgets/BasePlaceholderTextView.h"
#include "widgets/MyToast.h"
#include "widgets/TopView.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace platform;

namespace {

// These strings select a route for setBehaviour and also pick its requests out of posted(), so
// both uses must share the same value.
const QString writePath = LdxxStage::path(QStringLiteral("/mailwrite.jsp"));
const QString phonePath = LdxxStage::path(QStringLiteral("/verifycodephone.jsp"));

// What a person's paste does: the whole text arrives in one change.
void writePaste(TextField *field, const QString &text)
{
    field->setFocus();
    // sendEvent delivers the event before it returns, so a caller can compare the field's text on
    // its next line without waiting.
    QInputMethodEvent paste;
    paste.setCommitString(text);
    QApplication::sendEvent(field, &paste);
}

// All five fields are written on every call: leaving out email or phone empties those two and does
// not keep what a login file had put there.
void writeFill(WriteViewController *form, const QString &title, const QString &name, const QString &content, const QString &email = {},
               const QString &phone = {})
{
    form->titleFeild()->setText(title);
    form->nameFeild()->setText(name);
    form->contentText()->setText(content);
    form->mailFeild()->setText(email);
    form->phoneFeild()->setText(phone);
}

// A code the interaction server has sent and not yet seen used, as the device keeps it.
QString writeSendCode(SamplePortal &portal, const QString &phone)
{
    // Two requests are put to the portal directly, without the form. The first makes it issue a
    // code for the phone and its reply is dropped; the second reads that code back through a test
    // route. A reply that is no JSON, or has no "code", gives an empty string and no error here.
    PostedRequest request;
    request.path = phonePath;
    // strphone is the MD5 of the very text in phone, so both fields must be built from one string.
    request.fields = {{QStringLiteral("phone"), phone}, {QStringLiteral("strphone"), PentharUtil::md5(phone)}};
    portal.replyFor(request);
    PostedRequest read;
    read.path = QStringLiteral("/__test__/interaction/code");
    read.fields = {{QStringLiteral("phone"), phone}};
    return QJsonDocument::fromJson(portal.replyFor(read).body).object().value(QStringLiteral("code")).toString();
}

// The form reacts before this returns, which is why theLetterSentOnVerification can check
// isSubmiting on the next line. Any code the letter needs must already be stored by then.
void writeVerified()
{
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("validateOK"));
}

} // namespace

// The letter form: its checks, its limits, the letter it sends once the phone is verified and
// what it does with the server's answer.
class WriteViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

    WriteViewController *openForm(const std::optional<QString> &groupid = std::nullopt)
    {
        // A push that fails gives null, so callers wrap the result in QVERIFY before they touch
        // the form. Without an argument the form gets no department at all, which is the nullopt
        // case of theLetterSentOnVerification_data.
        auto *form = new WriteViewController;
        form->setSysid(QStringLiteral("121"));
        form->setGroupid(groupid);
        return m_stage->push(form) ? form : nullptr;
    }

private slots:
    void theChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        // The test body compares against this same text to choose the expected box width. Change
        // both together, or the rows for missing fields will expect 140 instead of 200.
        const QString missing = QStringLiteral("请把带*号的内容填写完整");
        // Two things are wrong here, the empty title and the address "a@"; the expected message
        // shows that required fields are looked at before the e-mail.
        QTest::newRow("no title, bad e-mail") << "" << "张三" << "内容" << "a@" << "" << missing;
        // Blanks alone count as nothing entered, and so do blanks mixed with line ends in the
        // content of the next row.
        QTest::newRow("blank name") << "标题" << "  " << "内容" << "" << "" << missing;
        QTest::newRow("content of line ends") << "标题" << "张三" << "\n \n" << "" << "" << missing;
        QTest::newRow("e-mail before phone") << "标题" << "张三" << "内容" << "a@" << "123" << "邮箱的格式不正确";
        // The blank is not trimmed from an otherwise good address, so it fails. Only an e-mail
        // made wholly of blanks passes as left out, as the next row shows.
        QTest::newRow("e-mail with a leading blank") << "标题" << "张三" << "内容" << " li@example.cn" << "" << "邮箱的格式不正确";
        // The number has ten digits, one short of the eleven in the numbers used elsewhere in
        // these tests. An empty phone passes, as the last row shows.
        QTest::newRow("blank e-mail passes, bad phone") << "标题" << "张三" << "内容" << "   " << "1390000111" << "手机号码不正确";
        QTest::newRow("all good, phone left empty") << "标题" << "张三" << "内容" << "li@example.cn" << "" << "";
    }

    void theChecksComeInOrder()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        WriteViewController *form = openForm();
        QVERIFY(form);
        writeFill(form, title, name, content, email, phone);
        Touch::tap(form->navigationBar()->extraButton());
        // An empty message marks the row that passes the checks: the page for the phone number
        // opens and no message box is made.
        if (message.isEmpty()) {
            QVERIFY(m_stage->waitForTop<WritePhoneNumberViewController>());
            QVERIFY(!form->aView());
        } else {
            QTRY_VERIFY(form->aView());
            QCOMPARE(form->aView()->label()->text(), message);
            // The wider box is kept for the message of missing fields.
            QCOMPARE(form->aView()->grayView()->frame().width(), message == QStringLiteral("请把带*号的内容填写完整") ? 200.0 : 140.0);
            QCOMPARE(m_stage->top(), form);
        }
        // Nothing is posted on either branch. Passing the checks only opens the next page; the
        // letter itself waits for the verification.
        QVERIFY(m_harness->portal().posted(writePath).isEmpty());
        QVERIFY(m_harness->portal().posted(phonePath).isEmpty());
    }

    // A field takes changes that start before its 30th character, so a paste at the start is
    // taken whole and typing beyond stops; the content does the same at 200 and says so.
    void typingStopsAtTheLimits()
    {
        WriteViewController *form = openForm();
        QVERIFY(form);
        // The first 30 letters start at positions 0 to 29 and are taken; the 31st would start at
        // position 30, so it and the four after it are refused.
        Touch::type(form->titleFeild(), QString(35, QLatin1Char('t')));
        QCOMPARE(form->titleFeild()->text().size(), 30);
        // The field has to be empty so that the paste starts at position 0; only then are all 40
        // characters taken.
        form->nameFeild()->clear();
        writePaste(form->nameFeild(), QString(40, QLatin1Char('n')));
        QCOMPARE(form->nameFeild()->text().size(), 40);
        // This letter would start at position 40, past the limit, so the 40 pasted characters stay
        // as they are.
        Touch::type(form->nameFeild(), QStringLiteral("x"));
        QCOMPARE(form->nameFeild()->text(), QString(40, QLatin1Char('n')));

        form->contentText()->setFocus();
        // One insertion at position 0 passes the limit of 200 with 250 characters and without an
        // alert. The key that follows starts at position 250, so it is refused and brings the
        // alert.
        form->contentText()->insertPlainText(QString(250, QChar(u'字')));
        QCOMPARE(form->contentText()->text().size(), 250);
        QVERIFY(m_stage->alerts().isEmpty());
        QTest::keyClicks(form->contentText(), QStringLiteral("x"));
        QCOMPARE(form->contentText()->text().size(), 250);
        // The alert names the limit of 200, not the 250 characters the text really holds.
        QVERIFY(m_stage->waitForAlert(QStringLiteral("您已输入200个字")));
        QCOMPARE(m_stage->alerts().last()->title(), QStringLiteral("提示"));
        QCOMPARE(m_stage->alerts().last()->buttonTitleAtIndex(0), QStringLiteral("返回"));
    }

    void theLoginFileFillsTheForm_data()
    {
        QTest::addColumn<QVariantMap>("login");
        // The expected texts stand in the order name, phone, e-mail, the order in which the test
        // body gathers them.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QVariantMap() << QStringList{"", "", ""};
        QTest::newRow("all kept") << QVariantMap{{"name", "样例用户"}, {"phone", "13900001234"}, {"email", "li@example.cn"}}
                                  << QStringList{"样例用户", "13900001234", "li@example.cn"};
        // A login can hold the word "null" as text. For phone and e-mail the form must show an
        // empty field then, not the word.
        QTest::newRow("null texts") << QVariantMap{{"name", "样例用户"}, {"phone", "null"}, {"email", "null"}} << QStringList{"样例用户", "", ""};
        QTest::newRow("blank e-mail") << QVariantMap{{"name", "样例用户"}, {"email", "  "}} << QStringList{"样例用户", "", ""};
    }

    void theLoginFileFillsTheForm()
    {
        QFETCH(QVariantMap, login);
        QFETCH(QStringList, shown);
        if (!login.isEmpty())
            QVERIFY(LdxxStage::writeLogin(login));
        WriteViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE((QStringList{form->nameFeild()->text(), form->phoneFeild()->text(), form->mailFeild()->text()}), shown);
        // Every row expects "1", so the login has no say in it. This is the value sent as ispublic
        // unless unPuplicBtn is tapped, which turns it to "0".
        QCOMPARE(form->puplic(), QStringLiteral("1"));
    }

    // An earlier letter's recording goes when a form opens; the report recorder's stays.
    void aLeftoverRecordingIsRemoved()
    {
        const QString upload = LdxxLocalStorage().localUploadPath();
        const QString report = upload + QStringLiteral("/blLogin.plist");
        // Despite its ending, blLogin.plist is a folder here. It lies inside the upload folder, so
        // this one call creates both.
        QVERIFY(QDir().mkpath(report));
        // Both folders get a file of the same name, so a removal that went by name through the
        // subfolders would show up. Each file is closed at the end of its turn, before the form
        // opens.
        for (const QString &folder : {upload, report}) {
            QFile take(folder + QStringLiteral("/recordTest.caf"));
            QVERIFY(take.open(QIODevice::WriteOnly));
            take.write("caff");
        }
        QVERIFY(openForm());
        QVERIFY(!QFileInfo::exists(upload + QStringLiteral("/recordTest.caf")));
        QVERIFY(QFileInfo::exists(report + QStringLiteral("/recordTest.caf")));
    }

    // The letter carries the form's values, the verified code from the user defaults, and only
    // the optional values that are there.
    void theLetterSentOnVerification_data()
    {
        QTest::addColumn<std::optional<QString>>("groupid");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("notPublic");
        // The order here must match the list of field names in the test body: ispublic, title,
        // name, mphone, email, content, filepath, groupid.
        QTest::addColumn<QStringList>("values");
        QTest::newRow("department, public") << std::optional<QString>(QStringLiteral("103")) << "" << false
                                            << QStringList{"1", "标题", "张三", "", "", "内容", "", "103"};
        QTest::newRow("no department, phone, not public") << std::optional<QString>() << "13900001234" << true
                                                          << QStringList{"0", "标题", "张三", "13900001234", "", "内容", "", ""};
    }

    void theLetterSentOnVerification()
    {
        QFETCH(std::optional<QString>, groupid);
        QFETCH(QString, phone);
        QFETCH(bool, notPublic);
        QFETCH(QStringList, values);
        WriteViewController *form = openForm(groupid);
        QVERIFY(form);
        writeFill(form, QStringLiteral("标题"), QStringLiteral("张三"), QStringLiteral("内容"), QString(), phone);
        if (notPublic)
            Touch::tap(form->unPuplicBtn());
        // The code belongs to 13900005555 while the letter carries an empty mphone or 13900001234:
        // the verified phone and the phone in the form are independent of each other.
        const QString code = writeSendCode(m_harness->portal(), QStringLiteral("13900005555"));
        LdxxStage::storeCode(code);
        writeVerified();
        // The flag is up before any reply can arrive. It is what keeps a second verification from
        // sending another letter meanwhile.
        QVERIFY(form->isSubmiting());
        QTRY_COMPARE(m_harness->portal().posted(writePath).size(), 1);
        const PostedRequest letter = m_harness->portal().posted(writePath).first();
        QStringList sent;
        for (const char *field : {"ispublic", "title", "name", "mphone", "email", "content", "filepath", "groupid"})
            sent.append(letter.field(QString::fromLatin1(field)));
        QCOMPARE(sent, values);
        QCOMPARE(letter.field("code"), code);
        // The expected value is "1" although openForm passes "121" to setSysid, so the posted
        // sysid does not follow that setter.
        QCOMPARE(letter.field("sysid"), QStringLiteral("1"));
        QTRY_VERIFY(!m_stage->alerts().isEmpty());
        // Only the start of the message is compared, because the portal makes up the acceptance
        // number and query code that follow it.
        QVERIFY(m_stage->alerts().first()->message().startsWith(QStringLiteral("提交成功\n受理编号为：")));
        QCOMPARE(LdxxLocalStorage().mailQuery().size(), 1);
    }

    void theAnswerDecides_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariantMap>("pairs");
        // The earlier pair maps an acceptance number to its query code. An accepted letter must
        // add its own pair beside it, and every other answer must leave it alone.
        const QVariantMap earlier{{"201501010001", "999999"}};
        QVariantMap merged = earlier;
        merged.insert("201506120009", "735102");
        QTest::newRow("accepted, pair merged") << QByteArray(R"({"result":"success","transactno":"201506120009","querycode":"735102"})") << ""
                                               << "提交成功\n受理编号为：201506120009\n查询码为：735102" << "" << merged;
        // Without transactno the letter still counts as accepted and the alert shows an empty
        // number, but there is no key to keep the query code under, so the stored pairs stay
        // unchanged.
        QTest::newRow("accepted without an acceptance number")
            << QByteArray(R"({"result":"success","querycode":"735102"})") << "" << "提交成功\n受理编号为：\n查询码为：735102" << "" << earlier;
        // Only "verifyfail" shows the server's own message. In the next row the server's "x" is
        // replaced by the form's general text, which an answer that is no JSON gets too.
        QTest::newRow("code refused") << QByteArray(R"({"result":"verifyfail","message":"验证码错误或已失效"})") << "" << ""
                                      << "验证码错误或已失效" << earlier;
        QTest::newRow("other refusal") << QByteArray(R"({"result":"fail","message":"x"})") << "" << "" << "提交失败" << earlier;
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << "" << "" << "提交失败" << earlier;
        QTest::newRow("dropped") << QByteArray() << "drop" << "" << "请求超时" << earlier;
        // An error page is no acceptance, whatever its body holds.
        QTest::newRow("server error page")
            << QByteArray(R"({"result":"success","transactno":"201506120009","querycode":"735102"})") << "http500" << "" << "请求超时"
            << earlier;
        // An answer with no body is reported like a dropped connection, not like an unreadable
        // one.
        QTest::newRow("empty answer") << QByteArray() << "empty" << "" << "请求超时" << earlier;
    }

    void theAnswerDecides()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(QString, alert);
        QFETCH(QString, message);
        QFETCH(QVariantMap, pairs);
        QVERIFY(LdxxLocalStorage().storeMailQuery(QStringLiteral("201501010001"), QStringLiteral("999999")));
        // Rows without a body leave the route's reply alone and rely on the behaviour alone.
        // answerWith takes the short path, whereas setBehaviour needs the one built by
        // LdxxStage::path.
        if (!body.isEmpty())
            m_stage->answerWith(QStringLiteral("/mailwrite.jsp"), body);
        m_harness->portal().setBehaviour(writePath, RouteBehaviour::fromName(behaviour));
        // An accepted letter takes the form off the stack and may delete it. The QPointer turns
        // null in that case, so the wait below can accept either state.
        QPointer<WriteViewController> form = openForm();
        QVERIFY(form);
        writeFill(form, QStringLiteral("标题"), QStringLiteral("张三"), QStringLiteral("内容"));
        writeVerified();
        if (!alert.isEmpty()) {
            QVERIFY(m_stage->waitForAlert(alert));
            QTRY_VERIFY(!form || m_stage->top() != form);
        } else {
            QVERIFY(ShownMessages::waitFor(form->view(), message, ShownMessages::Phase::Showing, 8000));
            QCOMPARE(m_stage->top(), form.data());
            QVERIFY(!form->isSubmiting());
            // What was typed survives a failed letter, so the person can send it again without
            // filling the form anew.
            QCOMPARE(form->titleFeild()->text(), QStringLiteral("标题"));
        }
        QCOMPARE(LdxxLocalStorage().mailQuery(), pairs);
        // One tap, one letter: a dropped connection is not the transport's to retry.
        QCOMPARE(m_harness->portal().posted(writePath).size(), 1);
    }

    // After a refused letter the form still listens: a second verification sends it again.
    void aRefusedLetterIsSentAgainAfterASecondVerification()
    {
        WriteViewController *form = openForm();
        QVERIFY(form);
        writeFill(form, QStringLiteral("标题"), QStringLiteral("张三"), QStringLiteral("内容"));
        // The portal has not sent this code to anyone, so its own check refuses the letter; no
        // answer is prepared in this test.
        LdxxStage::storeCode(QStringLiteral("000000"));
        writeVerified();
        QVERIFY(ShownMessages::waitFor(form->view(), QStringLiteral("验证码错误或已失效"), ShownMessages::Phase::Showing, 8000));
        // The second verification has to wait until the flag is down, because one that comes
        // during sending is ignored.
        QTRY_VERIFY(!form->isSubmiting());

        LdxxStage::storeCode(writeSendCode(m_harness->portal(), QStringLiteral("13900006666")));
        writeVerified();
        // The count is two because the refused letter stays in the portal's list; only the
        // accepted one leaves a stored pair.
        QTRY_COMPARE(m_harness->portal().posted(writePath).size(), 2);
        QTRY_COMPARE(LdxxLocalStorage().mailQuery().size(), 1);
    }

    // A verification that comes while a letter is on its way sends no second letter, and a form
    // that has gone hears none.
    void verificationsWhileSendingOrAfterTheFormAreIgnored()
    {
        // The late answer keeps the first letter under way while the second notification arrives,
        // which is the situation under test.
        m_harness->portal().setBehaviour(writePath, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        QPointer<WriteViewController> form = openForm();
        QVERIFY(form);
        writeFill(form, QStringLiteral("标题"), QStringLiteral("张三"), QStringLiteral("内容"));
        writeVerified();
        writeVerified();
        // Either ending will do, a form that has gone or one that has stopped sending, as this
        // test cares only for the number of letters.
        QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isSubmiting(), 10000);
        QCOMPARE(m_harness->portal().posted(writePath).size(), 1);

        m_stage->root->popToRootViewController(false);
        // The form must really be gone before the next notification, or the test would reach a
        // living form and prove nothing about a deleted one.
        QTRY_VERIFY(!form);
        writeVerified();
        QCoreApplication::processEvents();
        QCOMPARE(m_harness->portal().posted(writePath).size(), 1);
    }

    // A photo is kept as image.png in the letters' photo folder and the voice take as
    // recordTest.caf; each can be deleted after a question.
    void attachmentsAreKeptAndDeleted()
    {
        WriteViewController *form = openForm();
        QVERIFY(form);
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ImagePickerController picker;
        // The delegate method is called directly, so no picker has to be shown; the local picker
        // only fills the sender argument.
        form->imagePickerControllerDidFinishPickingMediaWithInfo(
            &picker, {{ImagePickerController::mediaTypeKey(), ImagePickerController::mediaTypeImage()},
                                        {ImagePickerController::originalImageKey(), photo}});
        const QString saved = LdxxLocalStorage().tempImagePath() + QStringLiteral("/image.png");
        QCOMPARE(form->mutiDictionary().value("image").toString(), saved);
        // An image that cannot be read has Format_Invalid, so this proves that the file holds a
        // picture and not merely that it exists.
        QVERIFY(QImage(saved).format() != QImage::Format_Invalid);
        QVERIFY(!form->photoView()->image().isNull());

        const QString askDelete = QStringLiteral("确定要删除图片吗？");
        form->photoDelet();
        // Button 0 keeps the photo and button 1 deletes it. The question is raised again for the
        // second answer, and deleting clears the dictionary entry along with the file.
        QVERIFY(m_stage->answerAlert(askDelete, 0));
        QVERIFY(QFileInfo::exists(saved));
        form->photoDelet();
        QVERIFY(m_stage->answerAlert(askDelete, 1));
        QVERIFY(!QFileInfo::exists(saved));
        QVERIFY(form->mutiDictionary().isEmpty());

        // The take is written by hand, and only after openForm, because opening a form removes an
        // earlier recording. showUploadFilePaths then makes the form pick it up.
        QFile take(LdxxLocalStorage().recordPath());
        QVERIFY(take.open(QIODevice::WriteOnly));
        take.write("caff");
        take.close();
        form->showUploadFilePaths();
        QVERIFY(!form->voiceView()->image().isNull());
        // The alert's handler is called directly here, with no question on the stage to answer.
        form->alertViewClickedButtonAtIndex(2, 1);
        QVERIFY(!QFileInfo::exists(LdxxLocalStorage().recordPath()));

        // The number of entries decides, not the files: five copies of a made-up path are enough
        // to have the next upload refused.
        form->setUploadFilePaths(QStringList(5, QStringLiteral("/a")));
        form->upLoadImageAction();
        QVERIFY(m_stage->waitForAlert(QStringLiteral("您已上传5个附件，不能上传啦~")));
    }

    // The captcha answer sets the picture's address, asked for with a random fraction.
    void theCaptchaAddress()
    {
        WriteViewController *form = openForm();
        QVERIFY(form);
        // This answer carries an address too, but its result is "fail", so the address must not be
        // taken over.
        form->responceTestImage({QStringLiteral("responceTestImage"), QVariantMap{{"result", "fail"}, {"imgurl", "http://x/a"}}, {}});
        QVERIFY(form->testImageUrl().isEmpty());
        form->responceTestImage({QStringLiteral("responceTestImage"), QVariantMap{{"result", "success"}, {"imgurl", "http://x/c.jsp?id=1"}}, {}});
        QCOMPARE(form->testImageUrl(), QStringLiteral("http://x/c.jsp?id=1"));
        // The address already has a query, so the fraction is joined with "&". The pattern wants
        // "0." and exactly six digits, whatever their value.
        const QString asked = form->refreshTestImage().toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^http://x/c\\.jsp\\?id=1&random=0\\.\\d{6}$")).match(asked).hasMatch(), qPrintable(asked));
    }
};

PORTAL_TEST(WriteViewControllerTest)
#include "WriteViewControllerTest.moc"
