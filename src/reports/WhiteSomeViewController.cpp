/*
 * Runs a report form from opening to submission. Loading clears leftover attachment files, asks
 * the service for the categories and puts up the navigation bar and a hidden option sheet; the
 * form itself is built when the reply comes, and m_bodyBuilt then lets the state methods touch its
 * widgets. Photo, video and voice arrive through a picker or recorder as files, and
 * setBottomBtnState and setLookState derive buttons, thumbnails and layout from which files exist.
 * Submitting validates, waits for the voice conversion and posts submissionDictionary. Note that
 * "audio" in member names and in the posted key means the video, while "voice" means the
 * recording.
 */
#include "reports/WhiteSomeViewController.h"

#include "scaffold/RootNavigation.h"
#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/ImageRepresentation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "reports/ClassificationView.h"
#include "reports/KeyboardDoneBar.h"
#include "reports/RecorderConversion.h"
#include "reports/RecorderViewController.h"
#include "reports/SubmitLocalStorage.h"
#include "reports/SubmitService.h"
#include "util/FileUtil.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

using namespace platform;

namespace {

const QColor panelGrey(229, 229, 229);
// Keys of m_mutiDictionary. The image entry holds the path of the stored JPEG, the movie entry the
// picker's URL as text.
const QString imageKey = QStringLiteral("image");
const QString movieKey = QStringLiteral("movie");
// Alert tag of a successful submission. It must differ from 0, used for plain notices, and from 1,
// 2 and 3, which confirm deleting the photo, voice and video.
constexpr int succeededTag = 200;

// Anchors the pattern at both ends, so a valid run inside a longer text does not count: "x12345"
// contains a number that validateQQ accepts but is itself refused.
bool matchesWhole(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Height shared by the text view and the attachment panel beside it: 110 on a screen 480 high, 200
// on others. The contact field and button row are placed below it, so a change here moves them
// too.
double bodyHeight()
{
    return Screen::height() == 480 ? 110 : 200;
}

// The chooser's options span its sheet between margins of 10, as on a 320-point screen.
double optionWidth()
{
    return Screen::width() - 20;
}

} // namespace

WhiteSomeViewController::WhiteSomeViewController(QObject *parent)
    : ViewController(parent)
{
    // A recording may finish converting after the form is back on screen, so the state is read
    // again when the MP3 is there. Before the form is built the call returns at once.
    connect(&RecorderConversion::shared(), &RecorderConversion::converted, this, [this] { setBottomBtnState(); });
}

WhiteSomeViewController::~WhiteSomeViewController() = default;

void WhiteSomeViewController::viewDidLoad()
{
    // Attachments live under fixed names, so files left by an earlier form would otherwise show up
    // as attachments of this one.
    deleteFile();
    // The reply handlers use m_navigationBar, which is created further down, so they count on the
    // reply arriving after this method has moved on.
    setData();
    m_isOpenState = true;
    m_isPressed = true;
    view()->setBackgroundColor(Qt::white);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), QStringLiteral("voiceyes"), std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->rightButton()->setFrame(Screen::width() - 50, 25, 40, 40);
    m_navigationBar->titleLabel()->setText(StringUtil::isEmpty(m_resourcename, true) ? QStringLiteral("我要问") : m_resourcename);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &WhiteSomeViewController::actionBack);
    connect(m_navigationBar->rightButton(), &Button::touchUpInside, this, &WhiteSomeViewController::actionSubmit);
    view()->addSubview(m_navigationBar);

    // The sheet is created before the form, whose views are later added above it; showFontView
    // raises it for that reason.
    addChooseWhatAreYouDo();
    auto *tap = new TapGestureRecognizer(view());
    connect(tap, &GestureRecognizer::triggered, this, &WhiteSomeViewController::actionTap);
}

// Coming back from the recorder or picker passes through here, so files made meanwhile are
// reflected in the buttons and thumbnails.
void WhiteSomeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setBottomBtnState();
}

// Asks for the categories and builds the form from the answer. When the failure is not an unusable
// reply, no form is built: the submit button is hidden and m_bodyBuilt stays false, which also
// makes actionSubmit return early.
void WhiteSomeViewController::setData()
{
    SubmitService(this).requestClass(
        {}, [this](const SubmitClassReply &reply) { buildBody(reply.classes); },
        [this](const Failure &failure) {
            // The server answered, if with nothing usable: the form comes without categories.
            if (failure.isUnusableReply())
                buildBody({});
            else
                m_navigationBar->rightButton()->setHidden(true);
        });
}

// The order matters: the text view goes into the scroll view, and the bottom row is measured from
// the text view's frame. The first category is chosen up front, so a user who taps none still
// submits one if there are any.
void WhiteSomeViewController::buildBody(const QList<QVariantMap> &classes)
{
    m_navigationBar->rightButton()->setHidden(false);
    m_dataArray = classes;
    m_classificationView = new ClassificationView;
    m_classificationView->buildScrollViewButtonsWithDataSource(m_dataArray, 0);
    m_classificationView->setDelegate({[this](int index) { buttonDidClicked(index); }});
    view()->addSubview(m_classificationView);
    buttonDidClicked(0);
    addScrollView();
    addTextView();
    addBottomView();
    // Set once the widgets exist, because setBottomBtnState and setLookState dereference them
    // unchecked after testing this flag.
    m_bodyBuilt = true;
    setBottomBtnState();
}

// Remembers the chosen category's id for submission. With no categories m_classid stays unset and
// the post carries no classid; an index out of range reads from an empty map instead of failing.
void WhiteSomeViewController::buttonDidClicked(int index)
{
    if (!m_dataArray.isEmpty())
        m_classid = Values::textOf(m_dataArray.value(index), QStringLiteral("classid"));
}

void WhiteSomeViewController::addScrollView()
{
    const double w = Screen::width();
    const double h = Screen::height() - 104;
    m_scrollview = new ScrollView(QRectF(0, 104, w, h));
    m_scrollview->setContentSize(QSizeF(w, h));
    m_scrollview->setBackgroundColor(Qt::white);
    m_scrollview->setBounces(false);
    m_scrollview->setShowsHorizontalScrollIndicator(false);
    auto *tap = new TapGestureRecognizer(m_scrollview);
    connect(tap, &GestureRecognizer::triggered, this, &WhiteSomeViewController::actionTap);
    view()->addSubview(m_scrollview);
}

void WhiteSomeViewController::addTextView()
{
    m_leftView = new View(QRectF());
    m_leftView->setBackgroundColor(panelGrey);
    m_scrollview->addSubview(m_leftView);
    // The thumbnails get no frame here; setLookState sizes those whose files exist. A tap on one
    // asks whether to delete that attachment.
    m_photoView = new Button(m_leftView);
    connect(m_photoView, &Button::touchUpInside, this, &WhiteSomeViewController::photoDelet);
    m_voiceView = new Button(m_leftView);
    connect(m_voiceView, &Button::touchUpInside, this, &WhiteSomeViewController::voiceDelet);
    m_audioViewLayer = new View(m_leftView);
    m_audioViewLayer->layer()->setBorderWidth(1);
    m_audioViewLayer->layer()->setBorderColor(QColor(222, 222, 222));
    m_audioView = new Button(m_leftView);
    m_audioView->setClipsToBounds(true);
    connect(m_audioView, &Button::touchUpInside, this, &WhiteSomeViewController::audioDelet);

    m_textView = new TextView;
    m_textView->setBackgroundColor(panelGrey);
    m_textView->setFont(Font::systemFontOfSize(14));
    m_textView->layer()->setBorderWidth(1);
    m_textView->layer()->setBorderColor(Qt::transparent);
    m_textView->setBottomContentInset(20);
    m_textView->setInputAccessoryView(KeyboardDoneBar::make([this] { dismissKeyBoard(); }));
    // The hint is ordinary text in grey, not a property of the view. Editing clears it, and
    // isYanZhengOk has to treat it as empty, so both compare with the same placeholderText.
    m_textView->setText(placeholderText());
    m_textView->setTextColor(Qt::lightGray);
    m_textView->setDidBeginEditing([this](TextView *textView) {
        if (textView->text() == placeholderText())
            textView->setText(QString());
        textView->setTextColor(Qt::black);
    });
    m_textView->setDidChange([this](TextView *) { textViewDidChange(); });
    m_scrollview->addSubview(m_textView);
    // The panel is framed first because textViewFram takes its left edge from the panel's right
    // one.
    leftViewFram();
    textViewFram();

    const QRectF text = m_textView->frame();
    m_lastLetter = new Label(QRectF(text.width() - 105, text.bottom() - 20, 100, 15));
    m_lastLetter->setFont(Font::systemFontOfSize(12));
    m_lastLetter->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lastLetter->setBackgroundColor(Qt::transparent);
    m_lastLetter->setText(QStringLiteral("还可以输入%1字").arg(mostLetters));
    m_scrollview->addSubview(m_lastLetter);
}

void WhiteSomeViewController::addBottomView()
{
    const double w = Screen::width();
    // Vertical gap that scales with the screen width: 10 at 320 wide, 12.5 at 400. With a text
    // view 200 high and a width of 320, the contact field spans 210 to 245 and the buttons start
    // at 255.
    const double unit = w / 320 * 10;
    const double textBottom = m_textView->frame().bottom();
    m_contactText = new TextField(QRectF(20, textBottom + unit, w - 40, 35));
    m_contactText->layer()->setBorderWidth(0.5);
    m_contactText->layer()->setBorderColor(Qt::lightGray);
    m_contactText->layer()->setCornerRadius(5);
    m_contactText->setFont(Font::systemFontOfSize(15));
    m_contactText->setBackgroundColor(Qt::white);
    m_contactText->setPlaceholder(QStringLiteral("可在此留下您的QQ/邮箱/手机号"));
    // Scrolls the form up by 100 while the contact is edited, making room for the keyboard. Return
    // scrolls it back here, and a tap outside does so in actionTap.
    m_contactText->setDidBeginEditing([this](TextField *) {
        m_scrollview->setContentOffset(QPointF(0, 100), true);
        setLookState();
    });
    m_contactText->setShouldReturn([this](TextField *field) {
        m_scrollview->setContentOffset(QPointF(0, 0), true);
        setLookState();
        field->resignFirstResponder();
        return true;
    });
    m_scrollview->addSubview(m_contactText);

    const double row = m_contactText->frame().bottom() + unit;
    // Makes one attachment button; the row differs just in position, images and the sheet each
    // button opens.
    const auto makeButton = [this](const QRectF &frame, const QString &image, const QString &selected, void (WhiteSomeViewController::*action)()) {
        auto *button = new Button(frame);
        button->setImageNamed(image);
        button->setImageNamed(selected, Button::State::Selected);
        connect(button, &Button::touchUpInside, this, action);
        m_scrollview->addSubview(button);
        return button;
    };
    m_picBtn = makeButton(QRectF(10, row, 40, 27.5), QStringLiteral("photo_btn"), QStringLiteral("photo_btn_selected"), &WhiteSomeViewController::choosePic);
    m_audioBtn = makeButton(QRectF(60, row, 40, 27.5), QStringLiteral("audio_btn"), QStringLiteral("audio_btn_selected"), &WhiteSomeViewController::chooseAudio);
    m_voiceBtn = makeButton(QRectF(110, row, 40, 27.5), QStringLiteral("voice_btn"), QStringLiteral("voice_btn_selected"), &WhiteSomeViewController::chooseVoice);
    m_isOpenBtn = new Button(QRectF(w - 68, row, 58, 32.5));
    m_isOpenBtn->setShowsTouchWhenHighlighted(true);
    m_isOpenBtn->setImageNamed(QStringLiteral("isOpen_selected"));
    connect(m_isOpenBtn, &Button::touchUpInside, this, &WhiteSomeViewController::chooseIsOpen);
    m_scrollview->addSubview(m_isOpenBtn);
}

void WhiteSomeViewController::leftViewFram()
{
    m_leftView->setFrame(0, 0, 80, bodyHeight());
}

void WhiteSomeViewController::textViewFram()
{
    const double left = m_leftView->frame().right() + 1;
    m_textView->setFrame(left, 0, Screen::width() - left, bodyHeight());
}

// Builds the dimming background and the sheet once, both hidden, the sheet just below the screen's
// lower edge. Titles and actions stay empty until setUpOptions fills them for the button tapped.
void WhiteSomeViewController::addChooseWhatAreYouDo()
{
    const double w = Screen::width();
    m_background = new Button(QRectF(0, 0, w, Screen::height()), view());
    m_background->setBackgroundColor(Qt::black);
    m_background->setAlpha(0);
    m_background->setHidden(true);
    connect(m_background, &Button::touchUpInside, this, &WhiteSomeViewController::hideFontView);
    m_fontView = new View(QRectF(0, Screen::height(), w, 110), view());
    m_fontView->setBackgroundColor(Qt::white);
    m_fontView->setHidden(true);
    const auto option = [this](double y, QPointer<Button> &button, QPointer<Label> &label) {
        button = new Button(QRectF(10, y, optionWidth(), 45), m_fontView);
        label = new Label(QRectF(0, 0, optionWidth(), 45), button);
        label->setFont(Font::systemFontOfSize(16));
        label->setTextAlignment(Qt::AlignCenter);
        label->setTextColor(QColor(10, 96, 255));
        label->setBackgroundColor(Qt::transparent);
        label->layer()->setBorderWidth(0.5);
        label->layer()->setBorderColor(Qt::gray);
        // The label covers its whole button, so it must let touches through for the button to
        // receive them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    option(8, m_firstButton, m_firstlable);
    option(57, m_secondButton, m_secondlable);
}

// Prepares the shared sheet for one kind of attachment and toggles it. A null first action means a
// single option: the first button is hidden and the second moves up from 57 to 10, to fit the
// lower sheet of 65 instead of 110.
void WhiteSomeViewController::setUpOptions(const QString &firstTitle, const QString &secondTitle, void (WhiteSomeViewController::*first)(),
                                           void (WhiteSomeViewController::*second)(), double height)
{
    resignKeyboards();
    // Puts the sheet back under the screen at its new height. showFontView moves it relative to
    // its current place, so a stale position would leave it at the wrong height on screen.
    m_fontView->setFrame(0, Screen::height(), Screen::width(), height);
    // The buttons are reused, and connections add up: without this, picking a video after opening
    // the photo sheet would also start the photo action.
    m_firstButton->disconnect(this);
    m_secondButton->disconnect(this);
    m_firstlable->setText(firstTitle);
    m_secondlable->setText(secondTitle);
    if (first) {
        m_firstButton->setHidden(false);
        // Needed after the voice sheet, which leaves this button at the top, where it would cover
        // the first one.
        m_secondButton->setFrame(10, 57, optionWidth(), 45);
        connect(m_firstButton, &Button::touchUpInside, this, first);
    } else {
        m_firstButton->setHidden(true);
        m_secondButton->setFrame(10, 10, optionWidth(), 45);
    }
    connect(m_secondButton, &Button::touchUpInside, this, second);
    toggleFontView();
}

void WhiteSomeViewController::toggleFontView()
{
    if (m_fontView->isHidden())
        showFontView();
    else
        hideFontView();
}

void WhiteSomeViewController::choosePic()
{
    setUpOptions(QStringLiteral("  拍照"), QStringLiteral("  在相册中选择"), &WhiteSomeViewController::actionTakePhoto,
                 &WhiteSomeViewController::actionLocalPhoto, 110);
}

// Offers the video choices, in spite of the name; the files and thumbnail it leads to are those of
// SubmitLocalStorage::video.
void WhiteSomeViewController::chooseAudio()
{
    setUpOptions(QStringLiteral("  拍视频"), QStringLiteral("  在视频库中选择"), &WhiteSomeViewController::actionTakeVideo,
                 &WhiteSomeViewController::actionLocalVideo, 110);
}

void WhiteSomeViewController::chooseVoice()
{
    setUpOptions(QString(), QStringLiteral("  点击录音"), nullptr, &WhiteSomeViewController::actionRecordAudio, 65);
    setBottomBtnState();
}

// Moves the sheet up by its own height: on a screen 568 high, a sheet of 110 goes from 568 to 458.
// It expects the sheet to be hidden and below the edge, as setUpOptions leaves it.
void WhiteSomeViewController::showFontView()
{
    m_background->setHidden(false);
    m_fontView->setHidden(false);
    // Background first, sheet second, so that both cover the form and the sheet ends up above the
    // dimming.
    m_background->raise();
    m_fontView->raise();
    QRectF sheet = m_fontView->frame();
    sheet.moveTop(sheet.top() - sheet.height());
    m_fontView->setFrame(sheet);
    m_background->setAlpha(0.3);
}

// Undoes showFontView by the same distance, 458 back to 568. Callers outside the toggle test
// isHidden first, since a second call would push the sheet further down.
void WhiteSomeViewController::hideFontView()
{
    m_background->setHidden(true);
    m_fontView->setHidden(true);
    QRectF sheet = m_fontView->frame();
    sheet.moveTop(sheet.top() + sheet.height());
    m_fontView->setFrame(sheet);
    m_background->setAlpha(0);
}

void WhiteSomeViewController::actionTakePhoto()
{
    presentPicker(true, false);
}

void WhiteSomeViewController::actionLocalPhoto()
{
    presentPicker(false, false);
}

void WhiteSomeViewController::actionTakeVideo()
{
    presentPicker(true, true);
}

void WhiteSomeViewController::actionLocalVideo()
{
    presentPicker(false, true);
}

// Opens the camera or library for a photo or a movie. The sheet is closed if it is open, as the
// public actions that lead here can also be called without it.
void WhiteSomeViewController::presentPicker(bool camera, bool movie)
{
    if (!m_fontView->isHidden())
        hideFontView();
    auto *picker = new ImagePickerController;
    picker->setSourceType(camera ? ImagePickerController::SourceType::Camera : ImagePickerController::SourceType::PhotoLibrary);
    picker->setMediaTypes({movie ? ImagePickerController::mediaTypeMovie() : ImagePickerController::mediaTypeImage()});
    picker->setAllowsEditing(true);
    if (camera && movie)
        picker->setVideoQuality(ImagePickerController::VideoQuality::Low);
    // The picker's callbacks may run after this form is gone. The weak pointer turns that case
    // into a plain dismissal of the picker.
    QPointer<WhiteSomeViewController> self(this);
    picker->setDelegate({[self](ImagePickerController *picked, const QVariantMap &info) {
                             if (self)
                                 self->pickedMedia(picked, info);
                             else
                                 picked->dismissViewController(false);
                         },
                         [](ImagePickerController *cancelled) { cancelled->dismissViewController(true); }});
    RootNavigation::present(picker);
}

// Stores the pick under the fixed name of its kind, replacing an earlier one, then refreshes the
// form before the picker closes. Whatever is not an image is handled as a movie.
void WhiteSomeViewController::pickedMedia(ImagePickerController *picker, const QVariantMap &info)
{
    const SubmitLocalStorage storage;
    if (info.value(ImagePickerController::mediaTypeKey()).toString() == ImagePickerController::mediaTypeImage()) {
        const QString path = storage.pathOf(SubmitLocalStorage::image);
        FileUtil::writeFile(path, ImageRepresentation::JPEGRepresentation(info.value(ImagePickerController::editedImageKey()).value<QImage>(), 0.1));
        // Replaces the whole map, so it holds one entry at a time. The photo is later found
        // through this path, whereas video and voice are found by file name.
        m_mutiDictionary = {{imageKey, path}};
    } else {
        const QUrl movie = info.value(ImagePickerController::mediaURLKey()).toUrl();
        FileUtil::writeFile(storage.pathOf(SubmitLocalStorage::video), FileUtil::readFileToData(movie.toLocalFile()).value_or(QByteArray()));
        m_mutiDictionary = {{movieKey, movie.toString()}};
    }
    setBottomBtnState();
    picker->dismissViewController(false);
}

// Opens the recorder over the form. Its result comes back as files, not through a callback: the
// form notices them on reappearing or when the conversion signals its end.
void WhiteSomeViewController::actionRecordAudio()
{
    if (!m_fontView->isHidden())
        hideFontView();
    m_textView->resignFirstResponder();
    auto *recorder = new RecorderViewController;
    recorder->setIsFrom(QStringLiteral("write"));
    RootNavigation::present(recorder);
}

QString WhiteSomeViewController::photoPath() const
{
    return Values::textOf(m_mutiDictionary, imageKey);
}

bool WhiteSomeViewController::fileExists(const QString &name) const
{
    return SubmitLocalStorage().exists(name);
}

// Keeps the attachment rule by disabling buttons: a video excludes photo and voice, and either of
// those excludes a video, while photo and voice may go together.
void WhiteSomeViewController::setBottomBtnState()
{
    if (!m_bodyBuilt)
        return;
    const bool video = fileExists(SubmitLocalStorage::video);
    const bool voice = fileExists(SubmitLocalStorage::recordMp3);
    const bool photo = FileUtil::isExsit(photoPath(), false);
    if (video) {
        m_picBtn->setEnabled(false);
        m_voiceBtn->setEnabled(false);
    }
    if (voice || photo)
        m_audioBtn->setEnabled(false);
    // Buttons are enabled again when nothing is left. With photo and voice attached, deleting the
    // photo keeps the video button off; deleting the voice as well brings all three back.
    if (!video && !voice && !photo) {
        m_picBtn->setEnabled(true);
        m_audioBtn->setEnabled(true);
        m_voiceBtn->setEnabled(true);
    }
    setLookState();
}

// Lays out the panel beside the text from the existing files. The photo is tested first, with the
// voice under it when present, then the video, then the voice alone.
void WhiteSomeViewController::setLookState()
{
    if (!m_bodyBuilt)
        return;
    const bool video = fileExists(SubmitLocalStorage::video);
    const bool voice = fileExists(SubmitLocalStorage::recordMp3);
    const QString photo = photoPath();
    const auto voiceThumbnail = [this](double y) {
        m_voiceView->setFrame(10, y, 64, 36);
        m_voiceView->setImageNamed(QStringLiteral("submit_videostop"));
    };
    // Empty frames hide the thumbnails of the previous state, so each branch has to place just its
    // own.
    m_photoView->setFrame(QRectF());
    m_voiceView->setFrame(QRectF());
    m_audioView->setFrame(QRectF());
    m_audioViewLayer->setFrame(QRectF());
    if (FileUtil::isExsit(photo, false)) {
        leftViewFram();
        textViewFram();
        m_photoView->setFrame(10, 10, 64, 36);
        m_photoView->setImage(QPixmap(photo));
        // The photo ends at 46, so the voice starts at 56 after a gap of 10 and ends at 92, which
        // still fits the smaller body height of 110.
        if (voice)
            voiceThumbnail(56);
    } else if (video) {
        leftViewFram();
        textViewFram();
        // The bordered square leaves 5 around the button on each side, and a radius of 30 on a 60
        // by 60 button makes it round.
        m_audioViewLayer->setFrame(5, 5, 70, 70);
        m_audioView->setFrame(10, 10, 60, 60);
        m_audioView->layer()->setCornerRadius(30);
        m_audioView->setImageNamed(QStringLiteral("submit_play"));
    } else if (voice) {
        leftViewFram();
        textViewFram();
        voiceThumbnail(10);
    } else {
        // With nothing attached the panel collapses and the text view takes the full width.
        m_leftView->setFrame(QRectF());
        m_textView->setFrame(0, 0, Screen::width(), bodyHeight());
    }
}

// This and the next two methods merely ask; the deletion happens in clickedButtonAtIndex, which
// recognises the attachment by the tag 1, 2 or 3.
void WhiteSomeViewController::photoDelet()
{
    showAlert(QStringLiteral("提示"), QStringLiteral("确定要删除图片吗？"), 1, {QStringLiteral("确定")});
}

void WhiteSomeViewController::voiceDelet()
{
    showAlert(QStringLiteral("提示"), QStringLiteral("确定要删除语音吗？"), 2, {QStringLiteral("确定")});
}

void WhiteSomeViewController::audioDelet()
{
    showAlert(QStringLiteral("提示"), QStringLiteral("确定要删除视频吗？"), 3, {QStringLiteral("确定")});
}

// A conversion still under way is cancelled first, so that it cannot bring a deleted MP3 back.
void WhiteSomeViewController::deleteFile()
{
    RecorderConversion::shared().cancelAndJoin();
    const SubmitLocalStorage storage;
    for (const QString &file : {SubmitLocalStorage::recordCaf, SubmitLocalStorage::recordMp3}) {
        if (storage.exists(file))
            FileUtil::removeFile(storage.pathOf(file));
    }
    if (storage.exists(SubmitLocalStorage::video)) {
        FileUtil::removeFile(storage.pathOf(SubmitLocalStorage::video));
        m_mutiDictionary.remove(movieKey);
    }
    // photoPath reads the map, so the file has to go before its entry does.
    if (FileUtil::isExsit(photoPath(), false)) {
        FileUtil::removeFile(photoPath());
        m_mutiDictionary.remove(imageKey);
    }
}

// Toggles whether the report is public. The flag decides the button image here and the "1" or "0"
// posted as isopen.
void WhiteSomeViewController::chooseIsOpen()
{
    m_textView->resignFirstResponder();
    m_isOpenState = !m_isOpenState;
    m_isOpenBtn->setImageNamed(m_isOpenState ? QStringLiteral("isOpen_selected") : QStringLiteral("isOpen_normal"));
}

bool WhiteSomeViewController::validateEmail(const QString &text)
{
    return matchesWhole(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"), text);
}

// At least five digits, the first of them not zero: "10000" passes, "01234" and "1234" do not.
bool WhiteSomeViewController::validateQQ(const QString &text)
{
    return matchesWhole(QStringLiteral("[1-9][0-9]{4,}"), text);
}

// In the 15 branch the class admits a digit other than 4, so 150 to 159 pass except 154. Eight
// digits must follow the three of the prefix, eleven in all.
bool WhiteSomeViewController::validateMobile(const QString &text)
{
    return matchesWhole(QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"), text);
}

// Checks the text before the contact and returns at the first failure, so one alert is shown at a
// time. The contact is optional; when given, it has to pass one of the three format checks.
std::optional<WhiteSomeViewController::Refusal> WhiteSomeViewController::isYanZhengOk(const QString &text, const QString &contact)
{
    if (text.isEmpty() || text == placeholderText())
        return Refusal{QString(), QStringLiteral("输入不能为空")};
    // QString counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // takes two of the 250. A size of 250 passes and 251 is refused.
    if (text.size() > mostLetters)
        return Refusal{QStringLiteral("提示"), QStringLiteral("最多输入250字")};
    const Refusal badContact{QStringLiteral("提示"), QStringLiteral("请输入正确的联系方式")};
    if (contact.size() > mostContactLetters)
        return badContact;
    if (!StringUtil::isEmpty(contact, true) && !validateEmail(contact) && !validateQQ(contact) && !validateMobile(contact))
        return badContact;
    return std::nullopt;
}

// Gathers the post from the widgets, flags and files as they are at this moment. The null checks
// let it run before the form is built, giving an empty content and contact.
QVariantMap WhiteSomeViewController::submissionDictionary() const
{
    QVariantMap params{{QStringLiteral("content"), StringUtil::trim(m_textView ? m_textView->text() : QString())},
                       {QStringLiteral("isopen"), m_isOpenState ? QStringLiteral("1") : QStringLiteral("0")},
                       {QStringLiteral("loginid"), SubmitService::filerId()}};
    if (m_classid)
        params.insert(QStringLiteral("classid"), *m_classid);
    const QString contact = m_contactText ? m_contactText->text() : QString();
    params.insert(QStringLiteral("contact"), StringUtil::isEmpty(contact, true) ? QString() : contact);
    const SubmitLocalStorage storage;
    if (!StringUtil::isEmpty(photoPath(), true))
        params.insert(QStringLiteral("imagepath"), photoPath());
    if (storage.exists(SubmitLocalStorage::recordMp3))
        params.insert(QStringLiteral("voicepath"), storage.pathOf(SubmitLocalStorage::recordMp3));
    // Photo and voice take precedence: a video is posted when neither is, under the key audiopath.
    if (!params.contains(QStringLiteral("imagepath")) && !params.contains(QStringLiteral("voicepath")) && storage.exists(SubmitLocalStorage::video))
        params.insert(QStringLiteral("audiopath"), storage.pathOf(SubmitLocalStorage::video));
    return params;
}

// m_isPressed reads the other way round from its name: true means ready for a tap. It is false
// from here until the refusal or the answer has been handled, so a second tap meanwhile sends
// nothing twice.
void WhiteSomeViewController::actionSubmit()
{
    if (!m_isPressed || !m_bodyBuilt)
        return;
    m_isPressed = false;
    m_scrollview->setContentOffset(QPointF(0, 0), true);
    resignKeyboards();
    if (const std::optional<Refusal> refusal = isYanZhengOk(m_textView->text(), m_contactText->text())) {
        showAlert(refusal->title, refusal->message, 0);
        // No request was made, so no answer will set this again; without it the button would stay
        // dead after a refusal.
        m_isPressed = true;
        return;
    }
    // The voice goes out only once its conversion is whole.
    RecorderConversion::shared().waitForDone();
    // The dictionary is built after the wait because it includes the voice by testing for the MP3.
    // Only the text "true" counts as accepted; other results are handled like a failed request.
    SubmitService(this).requestSubmitContent(
        submissionDictionary(),
        [this](const PostAnswerReply &reply) { submissionAnswered(reply.result == QLatin1String("true")); },
        [this](const Failure &) { submissionAnswered(false); });
}

// Success empties the form and its attachments, so the same report is not left to be sent again.
// Failure leaves text and files in place for another try.
void WhiteSomeViewController::submissionAnswered(bool accepted)
{
    if (accepted) {
        showAlert(QStringLiteral("提示"), QStringLiteral("提交成功"), succeededTag);
        deleteFile();
        m_textView->setText(QString());
        m_contactText->setText(QString());
        m_lastLetterNum = mostLetters;
        m_lastLetter->setText(QStringLiteral("还可以输入%1字").arg(mostLetters));
        setBottomBtnState();
    } else {
        showAlert(QString(), QStringLiteral("提交失败，请检查网络"), 0);
    }
    // Set before the signal, so a listener finds the form ready for the next submission.
    m_isPressed = true;
    emit submitted(accepted);
}

// With further buttons, index 0 is "取消" and index 1 is "确定"; without them the single "确定" is index
// 0. clickedButtonAtIndex depends on this numbering.
void WhiteSomeViewController::showAlert(const QString &title, const QString &message, int tag, const QStringList &otherButtons)
{
    const bool confirms = !otherButtons.isEmpty();
    auto *alert = new AlertView(title, message, confirms ? QStringLiteral("取消") : QStringLiteral("确定"), otherButtons);
    alert->setTag(tag);
    // The alert can be answered after the form is gone; the click is then ignored.
    QPointer<WhiteSomeViewController> self(this);
    alert->setClickedButtonAtIndex([self, tag](AlertView *, int buttonIndex) {
        if (self)
            self->clickedButtonAtIndex(tag, buttonIndex);
    });
    alert->show();
}

// Handles every alert of the form by tag and button. Index 1 with tag 1, 2 or 3 confirms a
// deletion, index 0 with succeededTag leaves the form, and other combinations delete nothing.
void WhiteSomeViewController::clickedButtonAtIndex(int tag, int buttonIndex)
{
    if (m_textView) {
        m_textView->setEditable(true);
        m_textView->becomeFirstResponder();
    }
    const SubmitLocalStorage storage;
    if (buttonIndex == 1 && tag == 1) {
        if (FileUtil::isExsit(photoPath(), false))
            FileUtil::removeFile(photoPath());
        m_mutiDictionary.remove(imageKey);
    } else if (buttonIndex == 1 && tag == 2) {
        RecorderConversion::shared().cancelAndJoin();
        // Both the recording and its converted form go, as either may exist depending on how far
        // the conversion got.
        for (const QString &file : {SubmitLocalStorage::recordCaf, SubmitLocalStorage::recordMp3}) {
            if (storage.exists(file))
                FileUtil::removeFile(storage.pathOf(file));
        }
    } else if (buttonIndex == 1 && tag == 3) {
        if (storage.exists(SubmitLocalStorage::video))
            FileUtil::removeFile(storage.pathOf(SubmitLocalStorage::video));
        m_mutiDictionary.remove(movieKey);
    } else if (buttonIndex == 0 && tag == succeededTag) {
        // Copied to the stack because actionBack pops this controller, which may end its life. The
        // opener is told after the pop through the copy, and the return keeps members from being
        // touched afterwards.
        const WhiteSomeViewControllerDelegate delegate = m_delegate;
        actionBack();
        if (delegate.refreshSubmitTable)
            delegate.refreshSubmitTable();
        return;
    }
    // Runs after a cancelled deletion too, which changes nothing, as the state is simply read from
    // the files again.
    if (tag >= 1 && tag <= 3)
        setBottomBtnState();
}

// Leaving discards the attachments, whether by the back button or after a success. The pop comes
// last since the controller may not outlive it.
void WhiteSomeViewController::actionBack()
{
    deleteFile();
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

// Shows how many characters remain, held at zero: 240 typed leave 10, and 260 show 0. Typing
// itself is not stopped; isYanZhengOk refuses the excess on submission.
void WhiteSomeViewController::textViewDidChange()
{
    const int left = mostLetters - int(m_textView->text().size());
    m_lastLetterNum = left < 1 ? 0 : left;
    m_lastLetter->setText(QStringLiteral("还可以输入%1字").arg(m_lastLetterNum));
}

// Also connected to the outer view, where a tap can come before the form exists, hence the check
// for the scroll view.
void WhiteSomeViewController::actionTap()
{
    if (m_scrollview)
        m_scrollview->setContentOffset(QPointF(0, 0), true);
    resignKeyboards();
}

void WhiteSomeViewController::dismissKeyBoard()
{
    m_textView->resignFirstResponder();
    m_textView->scrollToTop(doneScrollSeconds);
}

// Either field may be missing, since the taps that lead here work before the form has been built.
void WhiteSomeViewController::resignKeyboards()
{
    if (m_textView)
        m_textView->resignFirstResponder();
    if (m_contactText)
        m_contactText->resignFirstResponder();
}
