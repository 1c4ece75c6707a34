#pragma once

#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareContent.h"
#include "platform/sdk/ShareOptions.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace platform {

// The sharing client's share sheet. A panel over the container's window holds the title, a
// button per platform in the order given and a cancel button. A picked platform opens the edit
// view: the share text, which the person may change, the platforms of the one-key list to share
// to at the same time, "取消" and "发布". Publishing hands the content, with the edited text,
// to the client once per platform. The result runs on the main thread once for each platform
// shared to, or once with the cancel state when the person cancels (the platform of the edit
// view, 0 from the panel). With status-bar tips the status bar tells that the share is under way
// and how it ended. The sheet belongs to the container: it goes once everything is answered, and
// when the container goes first its views go with it and nothing more is answered.
class ShareSheet : public QObject
{
    Q_OBJECT
public:
    ShareSheet(ShareClient &client, QWidget *container, const QList<int> &shareList, const ShareContent &content,
               bool statusBarTips, const ShareOptions &options, ShareClient::ShareResult result);
    ~ShareSheet() override;

    // Slides the panel up; once only.
    void show();

    // The panel once shown, the edit view while it is open; for those who look at the sheet.
    ActionSheet *panel() const { return m_panel; }
    View *editView() const { return m_editView; }
    TextView *textView() const { return m_textView; }
    // The edit view's one-key buttons, in list order; a selected one is shared to as well.
    QList<Button *> oneKeyButtons() const { return m_oneKeyButtons; }

    // The platforms of the list that get a button: those the options do not hide and that have a name.
    static QList<int> shownPlatforms(const QList<int> &shareList, const ShareOptions &options);
    // The platform's Chinese name; empty for a number the sheet does not know.
    static QString platformName(int type);
    // The tip the status bar shows now, or empty.
    static QString statusBarTip();

    static constexpr double tipSeconds = 2.0;

private:
    void panelDismissed(int buttonIndex);
    void openEditView(int type);
    void closeEditView();
    void publish(int type);
    void answer(int type, ResponseState state, const ShareError &error);
    static void showStatusBarTip(const QString &text);

    ShareClient &m_client;
    QPointer<QWidget> m_container;
    QList<int> m_platforms;
    ShareContent m_content;
    bool m_statusBarTips;
    ShareOptions m_options;
    ShareClient::ShareResult m_result;
    bool m_shown = false;
    int m_unanswered = 1;
    QPointer<ActionSheet> m_panel;
    QPointer<View> m_editView;
    QPointer<TextView> m_textView;
    QList<Button *> m_oneKeyButtons;
};

} // namespace platform
