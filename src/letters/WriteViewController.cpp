/*
 * Builds the letter form, checks what was typed and sends it once the phone has been verified.
 * submitBtnAciton only checks and opens the phone screen; validateOK puts the letter together,
 * from what the fields hold when the "validateOK" notification comes in. m_isSubmiting is set from
 * then until a reply or failure, and holds off both a second submit and a second notification. The
 * attachment methods work beside this path, on m_mutiDictionary and on the recording file.
 * viewDidLoad must have run before a submit or a verification, since both use its views without
 * checking them.
 */
#include "letters/WriteViewController.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxLook.h"
#include "letters/LdxxRecorderViewController.h"
#include "letters/WritePhoneNumberViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/ImageRepresentation.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "util/FileUtil.h"
#include "util/PentharUtil.h"
#include "util/PortalReply.h"
#include "util/RequestParams.h"
#include "util/StringUtil.h"
#include "widgets/BasePlaceholderTextView.h"
#include "widgets/MyToast.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

using namespace platform;

WriteViewController::WriteViewController(QObject *parent)
    : ViewController(parent)
{
}

WriteViewController::~WriteViewController()
{
    // The attachment strip and the voice indicator were never put on screen, so nothing else owns them.
    delete m_voiceView;
    // The photo view was made with the strip as its parent and needs no delete of its own. If the
    // view never loaded, both pointers are null and deleting them does nothing.
    delete m_leftView;
}

// The form keeps no flag for a voice: a file at this path means there is one, and setLookState,
// voiceDelet and the delete answer all test for it.
QString WriteViewController::recordPath() const
{
    return LdxxLocalStorage().recordPath();
}

void WriteViewController::viewDidLoad()
{
    m_meesageStr = QStringLiteral("");
    m_mutiDictionary.clear();
    // No voice survives from an earlier form.
    if (QFileInfo::exists(recordPath()))
        FileUtil::removeFile(recordPath());
    NotificationCenter &centre = NotificationCenter::defaultCenter();
    // Heard while the phone and code screens lie above this form, so the letter can go out without
    // the form being on top.
    centre.addObserver(this, QStringLiteral("validateOK"), nullptr, [this](const Notification &) { validateNotificationOK(); });
    // Paths given through setUploadFilePaths before the view loads are dropped here; set them
    // afterwards.
    m_uploadFilePaths.clear();
    m_selfCGRct = view()->frame();

    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("我要写信"), QStringLiteral("onlineSubmit.png"));
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &WriteViewController::actionback);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &WriteViewController::submitBtnAciton);

    // Must come before the tap recognizer, which is attached to the m_scroll made in there.
    contentView();
    auto *tap = new TapGestureRecognizer(m_scroll);
    connect(tap, &GestureRecognizer::triggered, this, [this] { returnTextFeild(); });
    centre.addObserver(this, QStringLiteral("responceError"), nullptr, [this](const Notification &notification) { responceError(notification); });
    m_hud = LdxxLook::addHud(*this);
}

// Makes one half of the public choice. The tag is also data: puplicBtnAction turns it into the
// text sent as "ispublic", so 1 has to stay public and 0 not public. The icon is handed back
// through the reference because a tap on either button changes the pictures of both.
Button *WriteViewController::makeChoice(const QRectF &frame, int tag, const QString &image, const QString &caption, ImageView *&icon)
{
    auto *button = new Button(frame, m_scroll);
    button->setTag(tag);
    icon = new ImageView(QRectF(0, 0, 30, 30), button);
    icon->setImageNamed(image);
    auto *label = new Label(QRectF(30, 0, frame.width() - 30, 30), button);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Palette::letterFormText());
    label->setText(caption);
    connect(button, &Button::touchUpInside, this, [this, button] { puplicBtnAction(button); });
    return button;
}

// Makes a caption and its field on one row; the caption ends at 20 + 52 = 72, where the field
// starts. The tag tells textFieldDidBeginEditing how far to lift the form, and 0 means no tag is
// set and no lift is made.
TextField *WriteViewController::makeField(const QString &caption, double y, int tag)
{
    auto *label = new Label(QRectF(20, y, 52, 22), m_scroll);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Palette::letterFormText());
    label->setText(caption);
    auto *field = new TextField(QRectF(72, y, 228, 22), m_scroll);
    field->setBackgroundColor(Qt::transparent);
    field->setTextColor(Palette::letterFormText());
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    if (tag)
        field->setTag(tag);
    // Typing stops at the thirtieth character; a change from there on is refused.
    field->setShouldChangeCharactersInRange([](TextField *, TextRange range, const QString &) { return range.location < fieldLimit; });
    field->setDidBeginEditing([this](TextField *edited) { textFieldDidBeginEditing(edited); });
    field->setShouldReturn([this](TextField *edited) { return textFieldShouldReturn(edited); });
    return field;
}

void WriteViewController::contentView()
{
    const std::optional<QVariantMap> login = LdxxLocalStorage().userHavaLogin();
    const double width = Screen::width();
    const double height = Screen::height();
    m_scroll = new ScrollView(QRectF(0, 64, width, height - 44), view());
    m_scroll->setBounces(false);

    auto *publicCaption = new Label(QRectF(20, 15, 90, 22), m_scroll);
    publicCaption->setBackgroundColor(Qt::transparent);
    publicCaption->setTextColor(Palette::letterFormText());
    publicCaption->setText(QStringLiteral("* 是否公开"));
    m_puplicBtn = makeChoice(QRectF(120, 11, 80, 30), 1, QStringLiteral("isOn.png"), QStringLiteral("公开"), m_puplicImage);
    m_unPuplicBtn = makeChoice(QRectF(210, 11, 90, 30), 0, QStringLiteral("isNo.png"), QStringLiteral("不公开"), m_unPuplicImage);
    // Starts as "1", in step with the "isOn.png" picture given to the public button above.
    // Changing the default means changing both pictures and this line.
    m_puplic = QStringLiteral("%1").arg(m_puplicBtn->tag());

    // The lines are 52 apart and each field starts 16 below one: the title at 52 + 16 = 68, the
    // name at 104 + 16 = 120.
    for (const double y : {52, 104, 156, 208, 260}) {
        auto *line = new View(QRectF(0, y, 320, 1), m_scroll);
        line->setBackgroundColor(QColor(214, 214, 214, qRound(0.8 * 255)));
    }

    m_titleFeild = makeField(QStringLiteral("* 标题"), 68, 0);
    m_nameFeild = makeField(QStringLiteral("* 姓名"), 120, 0);
    // Tags 3 and 4 are the ones textFieldDidBeginEditing looks for; these two fields sit low
    // enough for the keyboard to matter.
    m_phoneFeild = makeField(QStringLiteral("  手机"), 172, 3);
    m_mailFeild = makeField(QStringLiteral("  邮箱"), 224, 4);
    // A stored login only prefills the fields; the user can change them, and submit checks them
    // like typed text.
    if (login) {
        m_nameFeild->setText(Values::textOf(*login, QStringLiteral("name")));
        const QString phone = Values::textOf(*login, QStringLiteral("phone"));
        // The stored value can be the word "null", which would otherwise appear in the field as if
        // it were a number. The e-mail below is treated the same way.
        if (phone != QStringLiteral("null"))
            m_phoneFeild->setText(phone);
        const QString email = Values::textOf(*login, QStringLiteral("email"));
        if (!StringUtil::isEmpty(email, true) && email != QStringLiteral("null"))
            m_mailFeild->setText(email);
    }

    m_contentText = new BasePlaceholderTextView(QRectF(20, 273, 280, 100), m_scroll);
    m_contentText->setPlaceholder(QStringLiteral("*在此输入内容..."));
    m_contentText->setPlaceholderColor(Palette::letterFormText());
    m_contentText->setBackgroundColor(Qt::transparent);
    m_contentText->setTextColor(Palette::letterFormText());
    m_contentText->setFont(Font::systemFontOfSize(14));
    // The location is where the change starts, counted from 0: a change at 199 goes in, one at 200
    // is refused and brings up the alert.
    m_contentText->setShouldChangeTextInRange([this](TextView *, TextRange range, const QString &) {
        if (range.location < contentLimit)
            return true;
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("您已输入200个字"), QStringLiteral("返回"));
        alert->show();
        return false;
    });
    m_contentText->setDidBeginEditing([this](TextView *) { textViewDidBeginEditing(); });

    // The strip is made but never shown: no attachment reaches the letter.
    m_leftView = new View(QRectF(10, m_contentText->frame().bottom() + 5, 300, 42));
    m_leftView->setBackgroundColor(Qt::transparent);
    m_photoView = new ImageView(QRectF(20, 0, 95, 42), m_leftView);
    m_photoView->setBackgroundColor(Qt::transparent);
    connect(new TapGestureRecognizer(m_photoView), &GestureRecognizer::triggered, this, [this] { photoDelet(); });
    // Made without a parent, although its frame would fit the strip beside the photo (185 + 95 =
    // 280 of 300). That is why the destructor deletes it separately.
    m_voiceView = new ImageView(QRectF(185, 0, 95, 42));
    m_voiceView->setBackgroundColor(Qt::white);
    connect(new TapGestureRecognizer(m_voiceView), &GestureRecognizer::triggered, this, [this] { voiceDelet(); });
}

// Makes the scrollable area taller, then moves the form up if the tagged field would end up too
// low. textFieldShouldReturn and returnTextFeild undo both.
void WriteViewController::textFieldDidBeginEditing(TextField *field)
{
    m_isEditing = true;
    const double height = Screen::height();
    m_scroll->setContentSize(QSizeF(Screen::width(), height + 200));
    const int tag = field->tag();
    if (tag != 3 && tag != 4 && tag != 5)
        return;
    // The field's distance from the visible top of the scroll view. With nothing scrolled, the
    // phone field at 172 leaves 480 - 172 = 308 on a 480-high screen, under 310, so the form
    // moves; on a 568-high screen 396 are left and it stays.
    const double distance = field->frame().y() - m_scroll->contentOffset().y();
    if (tag == 5 || height - distance < 310) {
        // The scroll view is made 44 shorter than the screen, so the offset comes to lift + 44:
        // 124 for the phone field and 164 for the e-mail.
        const double lift = tag == 4 ? 120 : tag == 3 ? 80 : 200;
        moveContentTo(height + lift - m_scroll->frame().height());
    }
}

// Moves the form without measuring, unlike the fields: the text starts at 273, so an offset of 200
// leaves it 73 below the top of the scroll view.
void WriteViewController::textViewDidBeginEditing()
{
    m_isEditing = true;
    m_scroll->setContentSize(QSizeF(Screen::width(), Screen::height() + 200));
    moveContentTo(200);
}

void WriteViewController::moveContentTo(double offset)
{
    m_scroll->setContentOffset(QPointF(0, offset), true);
}

bool WriteViewController::textFieldShouldReturn(TextField *field)
{
    moveContentTo(0);
    m_scroll->setContentSize(QSizeF(Screen::width(), Screen::height() + 44));
    field->resignFirstResponder();
    return true;
}

// Puts the form back to rest. It takes the focus from each input in turn, so callers need not know
// which one is being edited; the tap on the form, submit and both attachment actions rely on that.
void WriteViewController::returnTextFeild()
{
    moveContentTo(0);
    m_scroll->setContentSize(QSizeF(Screen::width(), Screen::height() + 44));
    for (TextField *field : {m_titleFeild, m_nameFeild, m_phoneFeild, m_mailFeild})
        field->resignFirstResponder();
    m_contentText->resignFirstResponder();
}

// Sets both pictures and the value from the tapped button's tag alone, so tapping the chosen
// button again changes nothing.
void WriteViewController::puplicBtnAction(Button *button)
{
    const bool isPublic = button->tag() == 1;
    m_puplicImage->setImageNamed(isPublic ? QStringLiteral("isOn.png") : QStringLiteral("isNo.png"));
    m_unPuplicImage->setImageNamed(isPublic ? QStringLiteral("isNo.png") : QStringLiteral("isOn.png"));
    m_puplic = QStringLiteral("%1").arg(button->tag());
}

// Sends nothing itself. The first failed check ends it with a toast, so one message shows at a
// time: the required fields, then the e-mail, then the phone.
void WriteViewController::submitBtnAciton()
{
    if (m_isSubmiting)
        return;
    returnTextFeild();
    const QString email = m_mailFeild->text();
    const QString phone = m_phoneFeild->text();
    if (StringUtil::isEmpty(m_titleFeild->text(), true) || StringUtil::isEmpty(m_nameFeild->text(), true)
        || StringUtil::isEmpty(m_contentText->text(), true))
        return setLoadingViewText(LdxxLook::missingFieldsMessage);
    // E-mail and phone are optional: a blank one passes, and only a filled one has to have the
    // right form.
    if (!StringUtil::isEmpty(email, true) && !PentharUtil::isAvailableEmail(email))
        return setLoadingViewText(QStringLiteral("邮箱的格式不正确"));
    if (!StringUtil::isEmpty(phone, true) && !PentharUtil::isMobileNumber(phone))
        return setLoadingViewText(QStringLiteral("手机号码不正确"));
    LdxxLook::push(*this, new WritePhoneNumberViewController);
}

void WriteViewController::setLoadingViewText(const QString &text)
{
    m_aView = LdxxLook::showToast(*this, text);
}

// Clears m_aView before the fade starts, so a second call finds nothing to hide and a toast shown
// meanwhile is not mixed up with the fading one. The lambda holds its own pointer and deletes the
// toast when the fade ends.
void WriteViewController::hideLoading()
{
    if (!m_aView)
        return;
    MyToast *toast = m_aView;
    m_aView = nullptr;
    ViewAnimation::fade(toast, 0, MyToast::fadeSeconds, [toast](bool) { toast->deleteLater(); });
}

void WriteViewController::validateNotificationOK()
{
    // A verification that arrives while a letter is on its way is not a second letter.
    if (m_isSubmiting)
        return;
    validateOK();
}

// Reads the fields now, not at submit time, and does not check them again. It has no guard of its
// own against a second send; validateNotificationOK holds that.
void WriteViewController::validateOK()
{
    QVariantMap letter{{QStringLiteral("ispublic"), m_puplic},
                       {QStringLiteral("title"), m_titleFeild->text()},
                       {QStringLiteral("name"), m_nameFeild->text()},
                       {QStringLiteral("content"), m_contentText->text()}};
    // Tests for null, not for blank: a sysid that was set to an empty text is still sent. The
    // entries below are left out when blank, and an unset groupid counts as blank.
    if (!m_sysid.isNull())
        letter.insert(QStringLiteral("sysid"), m_sysid);
    RequestParams::putUnlessBlank(letter, QStringLiteral("filepath"), m_meesageStr);
    RequestParams::putUnlessBlank(letter, QStringLiteral("mphone"), m_phoneFeild->text());
    RequestParams::putUnlessBlank(letter, QStringLiteral("email"), m_mailFeild->text());
    RequestParams::putUnlessBlank(letter, QStringLiteral("groupid"), m_groupid.value_or(QString()));
    // Set before the request starts, so that a reply can only come after it. Both callbacks and
    // responceError clear it; a new way out of the request has to do so too, or the form would
    // refuse further submits.
    m_isSubmiting = true;
    // showOutcome puts its messages on this same HUD, so mode and text are set afresh for each
    // send.
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->setLabelText(QString());
    m_hud->show(true);
    InterActiveService(this).sendWriteRequest(
        letter,
        [this](const InterActiveReply &reply) {
            responceWrite(reply);
            m_isSubmiting = false;
        },
        [this](const Failure &failure) {
            // A reply that does not read is no acceptance.
            const bool unreadable = PortalReply::isUnusableAnswer(failure);
            LdxxLook::showOutcome(m_hud, unreadable ? QStringLiteral("提交失败") : QStringLiteral("请求超时"));
            m_isSubmiting = false;
        });
}

// Sorts the reply three ways: "success" shows and keeps the numbers and closes the form,
// "verifyfail" shows the server's own message, and any other result shows a general failure. The
// last two leave the form open with its text, ready for another try.
void WriteViewController::responceWrite(const InterActiveReply &reply)
{
    if (reply.result == QStringLiteral("success")) {
        const QString transactno = reply.text(QStringLiteral("transactno"));
        const QString querycode = reply.text(QStringLiteral("querycode"));
        // The two-argument arg fills both places in one pass, so a "%2" inside the acceptance
        // number would not be taken for a place to fill.
        auto *alert = new AlertView(QString(), QStringLiteral("提交成功\n受理编号为：%1\n查询码为：%2").arg(transactno, querycode),
                                    QStringLiteral("确定"));
        alert->setTag(0);
        alert->show();
        // Without both halves there is no pair to look the matter up by.
        if (!transactno.isEmpty() && !querycode.isEmpty())
            LdxxLocalStorage().storeMailQuery(transactno, querycode);
        m_hud->hide(true, LdxxLook::outcomeSeconds);
        NavigationController *navigation = navigationController();
        // Popping removes whatever screen is on top, so this is done only when that is the form;
        // otherwise another screen would close in its place.
        if (navigation && navigation->topViewController() == this)
            navigation->popViewController(true);
        return;
    }
    if (reply.result == QStringLiteral("verifyfail"))
        return LdxxLook::showOutcome(m_hud, reply.message);
    LdxxLook::showOutcome(m_hud, QStringLiteral("提交失败"));
}

// Ends a send that is reported as failed by notification: hides the HUD, frees the form for
// another submit and shows the text under "fail" in the notification's map.
void WriteViewController::responceError(const Notification &notification)
{
    m_hud->hide(true, LdxxLook::outcomeSeconds);
    m_isSubmiting = false;
    auto *alert = new AlertView(QString(), Values::textOf(notification.object.toMap(), QStringLiteral("fail")), QStringLiteral("确定"));
    alert->show();
}

void WriteViewController::actionback()
{
    LdxxLook::pop(*this);
}

void WriteViewController::requestImage()
{
    InterActiveService(this).requestTestImage();
}

// Takes over the address only from a "success" reply; after any other the earlier address stays.
void WriteViewController::responceTestImage(const Notification &notification)
{
    const QVariantMap reply = notification.object.toMap();
    if (Values::textOf(reply, QStringLiteral("result")) != QStringLiteral("success"))
        return;
    m_testImageUrl = QStringLiteral("%1").arg(Values::textOf(reply, QStringLiteral("imgurl")));
    refreshTestImage();
}

// Adds the fraction with six decimals, as in "&random=0.250000", so the address differs from call
// to call. It begins with "&", which fits an address that already carries a query.
QUrl WriteViewController::refreshTestImage()
{
    // The captcha picture was never put on the form, so the address is only asked for.
    return QUrl(m_testImageUrl + QStringLiteral("&random=%1").arg(QRandomGenerator::global()->generateDouble(), 0, 'f', 6));
}

void WriteViewController::upLoadImageAction()
{
    // With four paths the sheet still opens; with five the alert shows and nothing else happens.
    if (m_uploadFilePaths.size() >= attachmentLimit) {
        auto *alert = new AlertView(QString(), QStringLiteral("您已上传5个附件，不能上传啦~"), QStringLiteral("知道了"));
        alert->show();
        return;
    }
    returnTextFeild();
    auto *sheet = new ActionSheet(QStringLiteral("上传图片"), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("拍照"), QStringLiteral("在相册中选择")});
    sheet->setTag(1);
    // The sheet's callback can run after the form is gone. The QPointer is null by then and the
    // choice is dropped; the picker, recorder and delete alerts are guarded in the same way.
    const QPointer<WriteViewController> self(this);
    sheet->setClickedButtonAtIndex([self](ActionSheet *, int buttonIndex) {
        if (self)
            self->actionSheetClickedButtonAtIndex(buttonIndex);
    });
    sheet->showInView(view());
}

// The indexes follow the order of the titles given to the sheet: 0 is the camera, 1 the album. Any
// other, such as cancel, does nothing.
void WriteViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex == 0)
        openPicker(int(ImagePickerController::SourceType::Camera));
    else if (buttonIndex == 1)
        openPicker(int(ImagePickerController::SourceType::PhotoLibrary));
}

// Takes the source as an int because the header only forward-declares ImagePickerController, and
// an enum nested in it cannot be named there.
void WriteViewController::openPicker(int sourceType)
{
    auto *picker = new ImagePickerController;
    picker->setSourceType(ImagePickerController::SourceType(sourceType));
    picker->setAllowsEditing(false);
    picker->setMediaTypes({ImagePickerController::mediaTypeImage()});
    const QPointer<WriteViewController> self(this);
    picker->setDelegate({[self](ImagePickerController *picked, const QVariantMap &info) {
                             if (self)
                                 self->imagePickerControllerDidFinishPickingMediaWithInfo(picked, info);
                         },
                         [self](ImagePickerController *picked) {
                             if (self)
                                 self->imagePickerControllerDidCancel(picked);
                         }});
    presentViewController(picker, true);
}

void WriteViewController::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

// Closes the picker before looking at the result, so it goes away even when the choice is not an
// image and is ignored.
void WriteViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker, const QVariantMap &info)
{
    picker->dismissViewController(true);
    if (Values::textOf(info, ImagePickerController::mediaTypeKey()) != ImagePickerController::mediaTypeImage())
        return;
    const QImage image = info.value(ImagePickerController::originalImageKey()).value<QImage>();
    // The name is fixed, so a new photo overwrites the last one. The key "image" is the one
    // setLookState and the delete answer look up.
    saveData(ImageRepresentation::JPEGRepresentation(image, 0.1), QStringLiteral("image.png"), QStringLiteral("image"));
}

// Writes the bytes to the temporary folder and notes the path under the key. The answer is true
// only if the file opened and took every byte.
bool WriteViewController::saveData(const QByteArray &data, const QString &name, const QString &key)
{
    const QString path = LdxxLocalStorage().tempImagePath() + QLatin1Char('/') + name;
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    // Closed before setLookState, which reads the picture back from the same path; bytes still in
    // the buffer would be missing from it.
    file.close();
    m_mutiDictionary.insert(key, path);
    setLookState();
    return written;
}

// Only ever puts pictures in, for files that exist; taking them out is left to
// alertViewClickedButtonAtIndex.
void WriteViewController::setLookState()
{
    const QString photo = Values::textOf(m_mutiDictionary, QStringLiteral("image"));
    if (!photo.isEmpty() && QFileInfo::exists(photo))
        m_photoView->setImage(QPixmap(photo));
    if (QFileInfo::exists(recordPath()))
        m_voiceView->setImageNamed(QStringLiteral("submit_videostop"));
}

void WriteViewController::upLoadAudioAction()
{
    returnTextFeild();
    auto *recorder = new LdxxRecorderViewController;
    recorder->setUploadFilePaths(m_uploadFilePaths);
    const QPointer<WriteViewController> self(this);
    recorder->setDelegate({[self] {
        if (self)
            self->showUploadFilePaths();
    }});
    // The recorder was made without a parent. With no navigation controller to present it, nothing
    // would take it over, so it is deleted at once.
    if (NavigationController *navigation = navigationController())
        navigation->presentViewController(recorder, true);
    else
        delete recorder;
}

void WriteViewController::showUploadFilePaths()
{
    setLookState();
}

// Asks before deleting. The tag travels in the lambda to alertViewClickedButtonAtIndex, where 1
// means the photo and 2 the voice.
void WriteViewController::askToDelete(int tag, const QString &message)
{
    auto *alert = new AlertView(QStringLiteral("提示"), message, QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setTag(tag);
    const QPointer<WriteViewController> self(this);
    alert->setClickedButtonAtIndex([self, tag](AlertView *, int buttonIndex) {
        if (self)
            self->alertViewClickedButtonAtIndex(tag, buttonIndex);
    });
    alert->show();
}

void WriteViewController::photoDelet()
{
    if (!m_mutiDictionary.isEmpty())
        askToDelete(1, QStringLiteral("确定要删除图片吗？"));
}

void WriteViewController::voiceDelet()
{
    if (QFileInfo::exists(recordPath()))
        askToDelete(2, QStringLiteral("确定要删除语音吗？"));
}

void WriteViewController::alertViewClickedButtonAtIndex(int tag, int buttonIndex)
{
    // Index 0 is cancel and 1 the confirming button, so only 1 goes on to delete.
    if (buttonIndex != 1)
        return;
    if (tag == 1) {
        const QString photo = Values::textOf(m_mutiDictionary, QStringLiteral("image"));
        if (!photo.isEmpty() && QFileInfo::exists(photo))
            FileUtil::removeFile(photo);
        // The path is forgotten along with the file, so photoDelet has nothing left to ask about.
        // The voice below has no entry to remove; deleting its file is enough.
        m_mutiDictionary.remove(QStringLiteral("image"));
        m_photoView->setImage(QPixmap());
    } else if (tag == 2) {
        if (QFileInfo::exists(recordPath()))
            FileUtil::removeFile(recordPath());
        m_voiceView->setImage(QPixmap());
    }
}
