#pragma once

#include "letters/InterActiveReply.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "widgets/MyToast.h"
#include "platform/ui/ViewController.h"

#include <QByteArray>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class BasePlaceholderTextView;
class TopView;

namespace platform {
class Button;
class ImagePickerController;
class ProgressHud;
class ScrollView;
class TextField;
struct Notification;
}

// The letter form: public choice, title, name, phone, e-mail and content, checked in that order
// on submit, then the phone verification; on its "validateOK" the letter goes to mailwrite.jsp
// with the verified code, and an accepted letter's acceptance number and query code are shown
// and kept in the query-code list before the form closes. The form listens for "validateOK" as
// long as it lives, so a refused letter can be verified and sent again; a verification that
// arrives while a letter is being sent is ignored. The photo and voice attachments and the
// captcha picture are kept for the day the server takes them; no control of the form opens them.
class WriteViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WriteViewController(QObject *parent = nullptr);
    ~WriteViewController() override;

    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    std::optional<QString> groupid() const { return m_groupid; }
    void setGroupid(const std::optional<QString> &groupid) { m_groupid = groupid; }
    QString puplic() const { return m_puplic; }
    bool isSubmiting() const { return m_isSubmiting; }
    QVariantMap mutiDictionary() const { return m_mutiDictionary; }
    QStringList uploadFilePaths() const { return m_uploadFilePaths; }
    void setUploadFilePaths(const QStringList &paths) { m_uploadFilePaths = paths; }
    QString testImageUrl() const { return m_testImageUrl; }
    QString comeFrom() const { return m_comeFrom; }
    void setComeFrom(const QString &comeFrom) { m_comeFrom = comeFrom; }
    QRectF selfCGRct() const { return m_selfCGRct; }
    bool isEditing() const { return m_isEditing; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextField *titleFeild() const { return m_titleFeild; }
    platform::TextField *nameFeild() const { return m_nameFeild; }
    platform::TextField *phoneFeild() const { return m_phoneFeild; }
    platform::TextField *mailFeild() const { return m_mailFeild; }
    BasePlaceholderTextView *contentText() const { return m_contentText; }
    platform::Button *puplicBtn() const { return m_puplicBtn; }
    platform::Button *unPuplicBtn() const { return m_unPuplicBtn; }
    platform::ImageView *puplicImage() const { return m_puplicImage; }
    platform::ImageView *unPuplicImage() const { return m_unPuplicImage; }
    platform::ScrollView *scroll() const { return m_scroll; }
    MyToast *aView() const { return m_aView; }
    platform::ProgressHud *hud() const { return m_hud; }
    platform::View *leftView() const { return m_leftView; }
    platform::ImageView *photoView() const { return m_photoView; }
    platform::ImageView *voiceView() const { return m_voiceView; }
    QString meesageStr() const { return m_meesageStr; }

    void requestImage();
    void responceTestImage(const platform::Notification &notification);
    // Loads the captcha picture's address with a random fraction; answers the address asked for.
    QUrl refreshTestImage();
    void puplicBtnAction(platform::Button *button);
    void submitBtnAciton();
    void setLoadingViewText(const QString &text);
    void hideLoading();
    void alertViewClickedButtonAtIndex(int tag, int buttonIndex);
    void responceError(const platform::Notification &notification);
    void actionback();
    void returnTextFeild();
    bool textFieldShouldReturn(platform::TextField *field);

    void upLoadImageAction();
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker);
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController *picker, const QVariantMap &info);
    bool saveData(const QByteArray &data, const QString &name, const QString &key);
    void setLookState();
    void upLoadAudioAction();
    void showUploadFilePaths();
    void photoDelet();
    void voiceDelet();

    void validateNotificationOK();
    void validateOK();
    void responceWrite(const InterActiveReply &reply);

    static constexpr int fieldLimit = 30;
    static constexpr int contentLimit = 200;
    static constexpr int attachmentLimit = 5;

protected:
    void viewDidLoad() override;

private:
    void contentView();
    platform::TextField *makeField(const QString &caption, double y, int tag);
    platform::Button *makeChoice(const QRectF &frame, int tag, const QString &image, const QString &caption,
                                 platform::ImageView *&icon);
    void textFieldDidBeginEditing(platform::TextField *field);
    void textViewDidBeginEditing();
    void moveContentTo(double offset);
    void askToDelete(int tag, const QString &message);
    void openPicker(int sourceType);
    QString recordPath() const;

    QString m_sysid;
    std::optional<QString> m_groupid;
    QString m_puplic;
    bool m_isSubmiting = false;
    QVariantMap m_mutiDictionary;
    QStringList m_uploadFilePaths;
    QString m_testImageUrl;
    QString m_comeFrom;
    QRectF m_selfCGRct;
    bool m_isEditing = false;

    TopView *m_navigationBar = nullptr;
    platform::TextField *m_titleFeild = nullptr;
    platform::TextField *m_nameFeild = nullptr;
    platform::TextField *m_phoneFeild = nullptr;
    platform::TextField *m_mailFeild = nullptr;
    BasePlaceholderTextView *m_contentText = nullptr;
    platform::Button *m_puplicBtn = nullptr;
    platform::Button *m_unPuplicBtn = nullptr;
    platform::ImageView *m_puplicImage = nullptr;
    platform::ImageView *m_unPuplicImage = nullptr;
    platform::ScrollView *m_scroll = nullptr;
    QPointer<MyToast> m_aView;
    platform::ProgressHud *m_hud = nullptr;
    QPointer<platform::View> m_leftView;
    QPointer<platform::ImageView> m_photoView;
    QPointer<platform::ImageView> m_voiceView;
    QString m_meesageStr;
};
