#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CommentComposer;

namespace platform {
class ProgressHud;
}

// One citizen report as a page it composes itself: the filer, the text, the official reply and
// the first comments, with a comment box under it. The report and its comments are asked for
// at once and the page is composed when the report comes, and again when comments come after
// it. "更多>>" of ten or more comments opens the comment screen of the report.
class SubmitContentViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SubmitContentViewController(QObject *parent = nullptr);

    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }
    QString titleId() const { return m_titleId; }
    void setTitleId(const QString &titleId) { m_titleId = titleId; }
    QString userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }
    QString userImage() const { return m_userImage; }
    void setUserImage(const QString &userImage) { m_userImage = userImage; }
    QString lgname() const { return m_lgname; }
    const QVariantMap &contentTextDic() const { return m_contentTextDic; }
    const QList<QVariantMap> &commentListArray() const { return m_commentListArray; }
    // The page last composed; empty before the report came.
    QString page() const { return m_page; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::WebView *webview() const { return m_webview; }
    CommentComposer *composer() const { return m_composer; }

    void requestText();
    void requestCommentList();
    void createText(const QVariantMap &detail);
    void determineButtonAction();
    void actionComment();
    void actionBack();

signals:
    // The composed page was handed to the web view.
    void pageComposed();

protected:
    void viewDidLoad() override;

private:
    void showMessage(const QString &text);
    void hideHudSoon();

    QString m_resourceid;
    QString m_titleId;
    QString m_userName;
    QString m_userImage;
    QString m_lgname;
    QVariantMap m_contentTextDic;
    QList<QVariantMap> m_commentListArray;
    QString m_page;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::WebView> m_webview;
    QPointer<platform::ProgressHud> m_hud;
    CommentComposer *m_composer = nullptr;
};
