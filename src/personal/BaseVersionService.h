#pragma once

#include "personal/VersionUpdateReply.h"
#include "util/Failure.h"
#include "platform/ui/AlertView.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QObject;

// The older version check, on a server address of its own: hasnew "true" with the download
// address and prompt inside updatemsg. Copies share one check; the check starts on creation
// and belongs to the owner: once the owner has gone nothing is shown.
class BaseVersionService
{
public:
    static constexpr double timeOutSeconds = 7.0;
    using Success = std::function<void(const VersionUpdateReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // showIsNew also tells the user when no update exists.
    BaseVersionService(QObject *owner, const QString &url, bool showIsNew);

    void checkVersionUpdate(const QString &url, bool showIsNew);
    // Either step may be empty.
    void requsetVersion(const QString &url, Success success, Failed failed);
    // "立即升级" (index 1) opens the download address; the other buttons only close.
    void clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex);

    platform::AlertView *alert() const { return m_check->alert; }
    QString appdownurl() const { return m_check->appdownurl; }
    void setAppdownurl(const QString &appdownurl) { m_check->appdownurl = appdownurl; }

private:
    struct Check
    {
        QPointer<platform::AlertView> alert;
        QString appdownurl;
    };

    void takeReply(const VersionUpdateReply &reply, bool showIsNew);
    void show(platform::AlertView *alert);

    QObject *m_owner;
    std::shared_ptr<Check> m_check;
};
