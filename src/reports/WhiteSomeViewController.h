#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "reports/ClassificationView.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform {
class ImagePickerController;
}

// The opener, told to reload after a successful submission; an empty slot does not answer.
struct WhiteSomeViewControllerDelegate
{
    std::function<void()> refreshSubmitTable;
};

// The report form: a category, a text of at most 250 characters, a contact, a photo with or
// without a voice recording or a video alone, and whether the report is public. Attachments are
// files of the attachment folder and nothing else: every rule of the form tests which exist.
class WhiteSomeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WhiteSomeViewController(QObject *parent = nullptr);
    ~WhiteSomeViewController() override;

    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &resourcename) { m_resourcename = resourcename; }
    void setDelegate(const WhiteSomeViewControllerDelegate &delegate) { m_delegate = delegate; }
    const QList<QVariantMap> &dataArray() const { return m_dataArray; }
    std::optional<QString> classid() const { return m_classid; }
    const QVariantMap &mutiDictionary() const { return m_mutiDictionary; }
    bool isPressed() const { return m_isPressed; }
    bool isOpenState() const { return m_isOpenState; }
    int lastLetterNum() const { return m_lastLetterNum; }

    TopView *navigationBar() const { return m_navigationBar; }
    ClassificationView *classificationView() const { return m_classificationView; }
    platform::TextView *textView() const { return m_textView; }
    platform::TextField *contactText() const { return m_contactText; }
    platform::Label *lastLetter() const { return m_lastLetter; }
    platform::Button *picBtn() const { return m_picBtn; }
    platform::Button *audioBtn() const { return m_audioBtn; }
    platform::Button *voiceBtn() const { return m_voiceBtn; }
    platform::Button *isOpenBtn() const { return m_isOpenBtn; }
    platform::View *leftView() const { return m_leftView; }
    platform::Button *photoView() const { return m_photoView; }
    platform::Button *voiceView() const { return m_voiceView; }
    platform::Button *audioView() const { return m_audioView; }
    platform::View *fontView() const { return m_fontView; }
    platform::Button *firstButton() const { return m_firstButton; }
    platform::Button *secondButton() const { return m_secondButton; }
    platform::ScrollView *scrollview() const { return m_scrollview; }

    void buttonDidClicked(int index);
    void choosePic();
    void chooseAudio();
    void chooseVoice();
    void actionRecordAudio();
    void actionLocalPhoto();
    void actionLocalVideo();
    void actionTakePhoto();
    void actionTakeVideo();
    void setBottomBtnState();
    void setLookState();
    void chooseIsOpen();
    void actionSubmit();
    void actionBack();
    void deleteFile();
    void photoDelet();
    void voiceDelet();
    void audioDelet();

    // The first check the text and contact fail, as the alert's title and message; none when
    // they may be sent.
    struct Refusal
    {
        QString title;
        QString message;
        bool operator==(const Refusal &) const = default;
    };
    static std::optional<Refusal> isYanZhengOk(const QString &text, const QString &contact);
    static bool validateEmail(const QString &text);
    static bool validateQQ(const QString &text);
    static bool validateMobile(const QString &text);
    // What a submission of the form's state posts.
    QVariantMap submissionDictionary() const;

    static QString placeholderText() { return QStringLiteral("在这里说点什么"); }
    static constexpr int mostLetters = 250;
    static constexpr int mostContactLetters = 40;
    // How long "完成" takes to bring the report text back to its top.
    static constexpr double doneScrollSeconds = 0.3;

signals:
    // A submission's reply or failure was handled.
    void submitted(bool accepted);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setData();
    // The form under its categories, once they are known.
    void buildBody(const QList<QVariantMap> &classes);
    void addScrollView();
    void addTextView();
    void addBottomView();
    void textViewFram();
    void leftViewFram();
    void addChooseWhatAreYouDo();
    void showFontView();
    void hideFontView();
    void toggleFontView();
    void setUpOptions(const QString &firstTitle, const QString &secondTitle, void (WhiteSomeViewController::*first)(),
                      void (WhiteSomeViewController::*second)(), double height);
    void presentPicker(bool camera, bool movie);
    void pickedMedia(platform::ImagePickerController *picker, const QVariantMap &info);
    void textViewDidChange();
    void actionTap();
    // "完成" over the keyboard: the text view gives it up and its text goes back to the top.
    void dismissKeyBoard();
    void resignKeyboards();
    void showAlert(const QString &title, const QString &message, int tag, const QStringList &otherButtons = {});
    void clickedButtonAtIndex(int tag, int buttonIndex);
    void submissionAnswered(bool accepted);
    QString photoPath() const;
    bool fileExists(const QString &name) const;

    QString m_resourcename;
    WhiteSomeViewControllerDelegate m_delegate;
    QList<QVariantMap> m_dataArray;
    std::optional<QString> m_classid;
    QVariantMap m_mutiDictionary;
    bool m_isPressed = true;
    bool m_isOpenState = true;
    int m_lastLetterNum = mostLetters;
    bool m_bodyBuilt = false;

    QPointer<TopView> m_navigationBar;
    QPointer<ClassificationView> m_classificationView;
    QPointer<platform::ScrollView> m_scrollview;
    QPointer<platform::TextView> m_textView;
    QPointer<platform::Label> m_lastLetter;
    QPointer<platform::TextField> m_contactText;
    QPointer<platform::Button> m_picBtn;
    QPointer<platform::Button> m_audioBtn;
    QPointer<platform::Button> m_voiceBtn;
    QPointer<platform::Button> m_isOpenBtn;
    QPointer<platform::View> m_leftView;
    QPointer<platform::Button> m_photoView;
    QPointer<platform::Button> m_voiceView;
    QPointer<platform::Button> m_audioView;
    QPointer<platform::View> m_audioViewLayer;
    QPointer<platform::Button> m_background;
    QPointer<platform::View> m_fontView;
    QPointer<platform::Button> m_firstButton;
    QPointer<platform::Button> m_secondButton;
    QPointer<platform::Label> m_firstlable;
    QPointer<platform::Label> m_secondlable;
};
