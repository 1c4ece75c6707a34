/*
 * Drives the report form the way a user would, by taps and typed text, and compares its buttons,
 * alerts and posted fields with what is expected. The form takes its attachments from files at
 * fixed names in SubmitLocalStorage, so the tests create a voice or video by writing a few bytes
 * there. Order matters: a new form clears recordings left behind, so files meant to be sent are
 * written after openForm(), and setBottomBtnState() is called when the buttons must catch up with
 * them. Submissions end in alerts, which are answered by message and button index, and the
 * portal's record then shows what was sent.
 */
#include "DatabaseTest.h"
#include "SubmitStage.h"
#include "TestRegistry.h"

#include "personal/LoginDao.h"
#include "platform/core/Device.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "reports/ClassificationView.h"
#include "reports/SubmitLocalStorage.h"
#include "reports/WhiteSomeViewController.h"
#include "widgets/TopView.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>

using platform::Button;
using platform::ImagePickerController;

namespace {

const QString submitFormAdd = QStringLiteral("/app/interfaces/broke/brokeadd.do");
const QString submitFormGroups = QStringLiteral("/app/interfaces/broke/group.do");

// Puts a file where the form looks for an attachment, replacing one of the same name. It is true
// only when all bytes were taken; the QFile closes as the function returns, so the caller finds
// the content on disk.
bool submitFormWrite(const QString &name, const QByteArray &bytes)
{
    QFile file(SubmitLocalStorage().pathOf(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The report form against the sample portal: its checks, the attachment rules over which files
// exist, and a submission from the first tap to the list's reload.
class SubmitFormTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Pushes a new form and waits until its categories have built the body.
    WhiteSomeViewController *openForm(SubmitStage &stage, int *refreshes = nullptr)
    {
        auto *form = new WhiteSomeViewController;
        form->setResourcename("随手拍");
        if (refreshes)
            form->setDelegate({[refreshes] { ++*refreshes; }});
        if (!stage.push(form) || !Touch::waitFor([form] { return form->contactText() != nullptr; }))
            return nullptr;
        return form;
    }

    // Picks the album's first picture or video through the form's own chooser.
    bool pick(SubmitStage &stage, WhiteSomeViewController *form, bool movie)
    {
        Touch::tap(movie ? form->audioBtn() : form->picBtn());
        // A hidden fontView() means the tap did not open the chooser, for instance because the
        // button is disabled.
        if (form->fontView()->isHidden())
            return false;
        Touch::tap(form->secondButton());
        ImagePickerController *picker = nullptr;
        // Being presented is not enough: the picker must also be on screen and have a cell for its
        // first item, or the tap below would have nothing to hit. The pointer is fetched anew on
        // each try, so a stale one is never used.
        if (!Touch::waitFor([&] {
                picker = qobject_cast<ImagePickerController *>(stage.root->presentedViewController());
                return picker && picker->isOnScreen() && picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0));
            }, 15000))
            return false;
        Touch::tap(picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0)));
        return Touch::waitFor([&stage] { return !stage.root->presentedViewController(); });
    }

private slots:
    void checksComeOneAtATimeInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message"); // empty: may be sent

        const QString empty = QStringLiteral("输入不能为空");
        const QString tooLong = QStringLiteral("最多输入250字");
        const QString badContact = QStringLiteral("请输入正确的联系方式");
        // 31 letters plus the 9 characters of "@mail.com" make exactly 40. One more letter in
        // front gives the address of 41 that is refused although its form is valid, so that row
        // can fail on length alone.
        const QString email40 = QString(31, 'a') + "@mail.com";
        QTest::newRow("the untouched placeholder") << WhiteSomeViewController::placeholderText() << "" << "" << empty;
        // The contact "01234" is refused by itself in a later row. Here and in the row of 251
        // characters the message is about the text, which shows that the text is checked first and
        // that one refusal comes at a time.
        QTest::newRow("nothing typed") << "" << "01234" << "" << empty;
        // The check lets white space through even though the submission strips blanks from both
        // ends of the text.
        QTest::newRow("white space is text") << "   \n" << "" << "" << "";
        QTest::newRow("250 characters") << QString(250, QChar(0x6c99)) << "" << "" << "";
        QTest::newRow("251 characters") << QString(251, QChar(0x6c99)) << "01234" << "提示" << tooLong;
        QTest::newRow("a contact of 40 characters") << "采砂" << email40 << "" << "";
        QTest::newRow("a valid address of 41 characters") << "采砂" << ("a" + email40) << "提示" << badContact;
        QTest::newRow("QQ 12345") << "采砂" << "12345" << "" << "";
        // Differs from the accepted 12345 by its leading zero.
        QTest::newRow("QQ 01234") << "采砂" << "01234" << "提示" << badContact;
        QTest::newRow("mobile") << "采砂" << "13900005678" << "" << "";
        QTest::newRow("mobile written with dashes") << "采砂" << "139-1234-5678" << "提示" << badContact;
        QTest::newRow("blank contact is none") << "采砂" << "   " << "" << "";
        QTest::newRow("e-mail") << "采砂" << "li.ming@example.cn" << "" << "";
    }

    void checksComeOneAtATimeInOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, contact);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Despite the name, a value in the result means the input was refused, and it carries the
        // alert's title and message; an empty optional lets the report go out.
        const auto refusal = WhiteSomeViewController::isYanZhengOk(text, contact);
        QCOMPARE(refusal.has_value(), !message.isEmpty());
        if (refusal)
            QCOMPARE(*refusal, (WhiteSomeViewController::Refusal{title, message}));
    }

    // Which files exist decides the buttons, the thumbnails and the files sent.
    void attachmentsFollowTheFiles_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("video");
        // The two lists use different orders: buttons are photo, video, voice, thumbnails are
        // photo, voice, video. The third place of one is the second of the other, so take care
        // when adding a row.
        QTest::addColumn<QList<bool>>("enabled"); // photo, video, voice buttons
        QTest::addColumn<QList<bool>>("thumbnails"); // photo, voice, video
        QTest::addColumn<QStringList>("sent");

        QTest::newRow("none") << false << false << false << QList<bool>{true, true, true} << QList<bool>{false, false, false} << QStringList();
        // Photo and voice may go together, so either one blocks just the video button; a video
        // blocks both of the others. A button stays enabled for a kind that is already attached.
        QTest::newRow("photo") << true << false << false << QList<bool>{true, false, true} << QList<bool>{true, false, false}
                               << QStringList{"imagepath"};
        QTest::newRow("voice") << false << true << false << QList<bool>{true, false, true} << QList<bool>{false, true, false}
                               << QStringList{"voicepath"};
        QTest::newRow("photo and voice") << true << true << false << QList<bool>{true, false, true} << QList<bool>{true, true, false}
                                         << QStringList{"imagepath", "voicepath"};
        // The submission's key for a video is "audiopath", while a voice goes under "voicepath".
        QTest::newRow("video") << false << false << true << QList<bool>{false, true, false} << QList<bool>{false, false, true}
                               << QStringList{"audiopath"};
        // With both files present no button is enabled and the thumbnail shown is the video's, yet
        // the submission takes the voice.
        QTest::newRow("video with a voice left over: the voice goes, not the video")
            << false << true << true << QList<bool>{false, false, false} << QList<bool>{false, false, true} << QStringList{"voicepath"};
    }

    void attachmentsFollowTheFiles()
    {
        QFETCH(bool, photo);
        QFETCH(bool, voice);
        QFETCH(bool, video);
        QFETCH(QList<bool>, enabled);
        QFETCH(QList<bool>, thumbnails);
        QFETCH(QStringList, sent);
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        WhiteSomeViewController *form = openForm(stage);
        QVERIFY(form);
        // The photo goes through the real picker because the form itself must save it; the end of
        // the test looks at the stored data. Voice and video are written straight to storage,
        // where a few bytes are enough since the form goes by the files' existence.
        if (photo)
            QVERIFY(pick(stage, form, false));
        if (voice)
            QVERIFY(submitFormWrite(SubmitLocalStorage::recordMp3, "ID3"));
        if (video)
            QVERIFY(submitFormWrite(SubmitLocalStorage::video, "ftyp"));
        // The form does not watch the directory, so it has to be told to look at the files again.
        form->setBottomBtnState();

        QCOMPARE((QList<bool>{form->picBtn()->isEnabled(), form->audioBtn()->isEnabled(), form->voiceBtn()->isEnabled()}), enabled);
        // A thumbnail that is not shown has an empty frame, so the frame is tested rather than a
        // hidden flag.
        QCOMPARE((QList<bool>{!form->photoView()->frame().isEmpty(), !form->voiceView()->frame().isEmpty(), !form->audioView()->frame().isEmpty()}),
                 thumbnails);
        const bool anyThumbnail = thumbnails.contains(true);
        QCOMPARE(form->leftView()->frame().isEmpty(), !anyThumbnail);
        // The column of thumbnails takes 81 points from the text: 320 - 81 = 239 with any
        // attachment, the full 320 without.
        QCOMPARE(form->textView()->frame().width(), anyThumbnail ? 320.0 - 81 : 320.0);
        QStringList keys;
        const QVariantMap params = form->submissionDictionary();
        // The keys are tried in a fixed order, the one used in the "sent" lists, so the comparison
        // does not depend on the map's own sorting.
        for (const QString &key : {QStringLiteral("imagepath"), QStringLiteral("voicepath"), QStringLiteral("audiopath")}) {
            if (params.contains(key))
                keys.append(key);
        }
        QCOMPARE(keys, sent);
        if (photo) {
            QCOMPARE(params.value("imagepath").toString(), SubmitLocalStorage().pathOf(SubmitLocalStorage::image));
            QFile saved(params.value("imagepath").toString());
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // JPEG data under the ".png" name.
            QVERIFY(saved.read(2) == QByteArray("\xff\xd8"));
        }
    }

    // A voice or video left by an earlier form is gone when a new form loads; deleting the
    // voice thumbnail, once confirmed, frees the video button again.
    void leftOversAreClearedAndDeletionsConfirmed()
    {
        QVERIFY(submitFormWrite(SubmitLocalStorage::recordCaf, "caf"));
        QVERIFY(submitFormWrite(SubmitLocalStorage::recordMp3, "mp3"));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        WhiteSomeViewController *form = openForm(stage);
        QVERIFY(form);
        const SubmitLocalStorage storage;
        // The storage object asks the disk at each call, so one const instance can follow the
        // files through the whole test.
        QVERIFY(!storage.exists(SubmitLocalStorage::recordCaf));
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3));
        QVERIFY(form->audioBtn()->isEnabled());

        QVERIFY(submitFormWrite(SubmitLocalStorage::recordMp3, "mp3"));
        form->setBottomBtnState();
        QVERIFY(!form->audioBtn()->isEnabled());
        Touch::tap(form->voiceView());
        // Button 0 cancels and the file must survive; the same tap answered with button 1 deletes
        // it. Afterwards the form updates its buttons and thumbnail itself, without a call to
        // setBottomBtnState() from here.
        QVERIFY(stage.answerAlert("确定要删除语音吗？", 0));
        QVERIFY(storage.exists(SubmitLocalStorage::recordMp3));
        Touch::tap(form->voiceView());
        QVERIFY(stage.answerAlert("确定要删除语音吗？", 1));
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3));
        QVERIFY(form->audioBtn()->isEnabled());
        QVERIFY(form->voiceView()->frame().isEmpty());
    }

    // A guest's report goes out under the vendor identifier, the same as "uuid"; a signed-in
    // user's under the login id. After success the form closes and the list reloads.
    void aSubmissionGoesOutAndClosesTheForm_data()
    {
        QTest::addColumn<QString>("loginid"); // empty: nobody signed in
        QTest::newRow("guest") << "";
        QTest::newRow("signed in") << "13900005678";
    }

    void aSubmissionGoesOutAndClosesTheForm()
    {
        QFETCH(QString, loginid);
        if (!loginid.isEmpty()) {
            LoginEntity login;
            login.loginid = loginid;
            QVERIFY(LoginDao().doInsert(login));
        }
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        int refreshes = 0;
        WhiteSomeViewController *form = openForm(stage, &refreshes);
        QVERIFY(form);
        QCOMPARE(form->classificationView()->buttonList().size(), 5);
        // The third of the five categories, index 2, is the one posted as classid "3".
        Touch::tap(form->classificationView()->buttonList().at(2));
        // The blanks at both ends must be gone from the posted "content".
        Touch::type(form->textView(), "  后山崖壁出现一道新裂缝  ");
        Touch::type(form->contactText(), "12345");
        // A new form starts out open, so one tap turns it off and "isopen" goes out as "0".
        Touch::tap(form->isOpenBtn());
        QVERIFY(!form->isOpenState());
        // Written after the form has loaded, or it would be cleared as a left-over. The buttons
        // are not refreshed here and the voice is still sent: the submission goes by the files
        // present when it starts.
        QVERIFY(submitFormWrite(SubmitLocalStorage::recordMp3, "ID3voice"));

        Touch::tap(form->navigationBar()->rightButton());
        QVERIFY(stage.answerAlert("提交成功", 0));
        QCOMPARE(refreshes, 1);
        // The form may already be deleted once it is closed, so its address is compared but
        // nothing is called on it.
        QVERIFY(Touch::waitFor([&stage, form] { return stage.top() != form; }));
        // value(0) gives an empty request when nothing was posted, so the field checks fail with a
        // message instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(submitFormAdd).value(0);
        const QString expectedLogin = loginid.isEmpty() ? platform::Device::currentDevice().identifierForVendor() : loginid;
        QCOMPARE(posted.field("loginid"), expectedLogin);
        QCOMPARE(posted.field("uuid"), platform::Device::currentDevice().identifierForVendor());
        QCOMPARE(posted.field("content"), QStringLiteral("后山崖壁出现一道新裂缝"));
        QCOMPARE(posted.field("classid"), QStringLiteral("3"));
        QCOMPARE(posted.field("isopen"), QStringLiteral("0"));
        QCOMPARE(posted.field("contact"), QStringLiteral("12345"));
        QCOMPARE(posted.files.size(), 1);
        // The voice travels as the file field "audiofile", a third name beside the "voicepath" and
        // "audiopath" of the submission's dictionary.
        QCOMPARE(posted.files.first().field, QStringLiteral("audiofile"));
        QVERIFY(!SubmitLocalStorage().exists(SubmitLocalStorage::recordMp3));
    }

    // isPressed keeps a second tap from sending a second report while one is in flight.
    void aSecondTapSendsNothingMore()
    {
        m_harness->portal().setBehaviour(submitFormAdd, RouteBehaviour::fromName("late", 600));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        WhiteSomeViewController *form = openForm(stage);
        QVERIFY(form);
        Touch::type(form->textView(), "河道夜间采砂");
        // The flag reads the other way round from its name: true means the button may be pressed,
        // false that a report is under way. The late reply keeps the first report in flight while
        // the second tap lands.
        QVERIFY(form->isPressed());
        Touch::tap(form->navigationBar()->rightButton());
        QVERIFY(!form->isPressed());
        Touch::tap(form->navigationBar()->rightButton());
        QVERIFY(stage.answerAlert("提交成功", 0));
        QCOMPARE(m_harness->portal().posted(submitFormAdd).size(), 1);
    }

    // A refusal or a failed upload keeps the text and files; a failed upload shows the
    // service's alert, then the form's.
    void aFailedSubmissionKeepsTheReport_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("refused") << "errorCode" << QStringList{"提交失败，请检查网络"};
        QTest::newRow("connection dropped") << "drop" << QStringList{"上传超时!", "提交失败，请检查网络"};
    }

    void aFailedSubmissionKeepsTheReport()
    {
        QFETCH(QString, behaviour);
        QFETCH(QStringList, alerts);
        m_harness->portal().setBehaviour(submitFormAdd, RouteBehaviour::fromName(behaviour));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        WhiteSomeViewController *form = openForm(stage);
        QVERIFY(form);
        Touch::type(form->textView(), "矿区废水直接排进了水渠");
        QVERIFY(submitFormWrite(SubmitLocalStorage::video, "ftyp"));
        Touch::tap(form->navigationBar()->rightButton());
        // The tap sets the flag to false at once, so seeing it true again means that the attempt
        // has ended and the form could be sent anew.
        QVERIFY(Touch::waitFor([&] { return form->isPressed(); }, 15000));
        // One alert at a time, in this order.
        for (const QString &message : std::as_const(alerts)) {
            // Waiting for exactly one alert proves that the second is held back until the first
            // has been answered; two at once would never satisfy it.
            QVERIFY(Touch::waitFor([&] { return stage.alerts().size() == 1; }));
            QCOMPARE(stage.alerts().constFirst()->message(), message);
            QVERIFY(stage.answerAlert(message, 0));
        }
        QVERIFY(stage.alerts().isEmpty());
        QCOMPARE(form->textView()->text(), QStringLiteral("矿区废水直接排进了水渠"));
        QVERIFY(SubmitLocalStorage().exists(SubmitLocalStorage::video));
    }

    // The report text has a bar over the keyboard while it edits; its "完成" puts the keyboard
    // away and brings the text back to its top.
    void theKeyboardBarPutsTheKeyboardAway()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        WhiteSomeViewController *form = openForm(stage);
        QVERIFY(form);
        platform::TextView *text = form->textView();
        auto *bar = qobject_cast<platform::Toolbar *>(text->inputAccessoryView());
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());

        Touch::tap(text);
        QTRY_VERIFY(text->isFirstResponder());
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->window(), stage.window.get());
        // The bar is 30 high and its lower edge meets the top of the keyboard, hence the screen's
        // height less the keyboard's and less 30.
        QCOMPARE(bar->geometry(), QRect(0, platform::Screen::height() - platform::Screen::keyboardHeight - 30, 320, 30));
        QStringList lines;
        for (int line = 1; line <= 30; ++line)
            lines.append(QStringLiteral("第%1行").arg(line));
        text->setText(lines.join(QLatin1Char('\n')));
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        // Thirty lines must really overflow the text view. Without this check, the final
        // comparison with 0 would also hold for a text that had never been scrolled.
        QVERIFY(text->verticalScrollBar()->value() > 0);

        // The button is the bar's second item. value(1) gives null when there is none, which the
        // cast passes on to the check below.
        auto *done = qobject_cast<Button *>(bar->itemViews().value(1));
        QVERIFY(done);
        QCOMPARE(done->titleForState(Button::State::Normal), QStringLiteral("完成"));
        Touch::tap(done);
        QVERIFY(!text->isFirstResponder());
        QVERIFY(!bar->isVisible());
        // The text may take a moment to scroll back, so the position is polled rather than read
        // once.
        QTRY_COMPARE(text->verticalScrollBar()->value(), 0);
        // The form below stays where it was.
        QCOMPARE(form->scrollview()->contentOffset(), QPointF(0, 0));
    }

    // Without categories the form offers only Back.
    void noCategoriesNoBody()
    {
        m_harness->portal().setBehaviour(submitFormGroups, RouteBehaviour::fromName("http500"));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        // openForm() is no help here, since it waits for a body that is never built. A hidden
        // right button is the sign that the failed category request has been handled.
        auto *form = new WhiteSomeViewController;
        QVERIFY(stage.push(form));
        QVERIFY(Touch::waitFor([form] { return form->navigationBar()->rightButton()->isHidden(); }));
        QVERIFY(!form->textView());
        QCOMPARE(form->navigationBar()->titleLabel()->text(), QStringLiteral("我要问"));
    }
};

// The .moc include has to follow the class, as Q_OBJECT stands in this .cpp and not in a header.
PORTAL_TEST(SubmitFormTest)
#include "SubmitFormTest.moc"
