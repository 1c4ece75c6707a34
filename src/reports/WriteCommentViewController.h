#pragma once

#include "reports/SurveyListEntity.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// The opinion form ("提交意见") on one solicitation: e-mail, name and the opinion, checked in
// that order and sent with the solicitation's id. The form stays filled after a send.
class WriteCommentViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WriteCommentViewController(QObject *parent = nullptr);

    const SurveyListEntity &dataObject() const { return m_dataObject; }
    void setDataObject(const SurveyListEntity &dataObject) { m_dataObject = dataObject; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::TextField *emailLable() const { return m_emailLable; }
    platform::TextField *nameLable() const { return m_nameLable; }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    platform::Label *contentLable() const { return m_contentLable; }
    platform::ProgressHud *HUD() const { return m_HUD; }

    // Checks the fields and sends the opinion.
    void extraButtonAction();
    void leftButtonAction();
    // Ends the opinion's editing and scrolls the form back to its top.
    void dismissKeyBoard();

    // Whether the whole text is an e-mail address.
    static bool CheckInput(const QString &text);
    // The message of the first field that fails its check, in the order e-mail, e-mail form,
    // name, opinion; none when all pass.
    static std::optional<QString> firstFault(const QString &email, const QString &name, const QString &content);
    // What is sent: the three texts as typed and the solicitation's id when it has one.
    static QVariantMap submission(const QString &email, const QString &name, const QString &content,
                                  const std::optional<QString> &solicitationId);

protected:
    void viewDidLoad() override;

private:
    platform::TextField *makeField(double y, const QString &placeholder);
    void showMessage(const QString &text);
    void answered(const QString &message);

    SurveyListEntity m_dataObject;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::TextField> m_emailLable;
    QPointer<platform::TextField> m_nameLable;
    QPointer<platform::TextView> m_contentTextView;
    QPointer<platform::Label> m_contentLable;
    QPointer<platform::ProgressHud> m_HUD;
};
