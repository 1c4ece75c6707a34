#pragma once

#include "personal/VersionReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {
class AlertView;
}

// Asks the portal through version.do whether a newer client exists and prompts the user to
// download it. Copies share one check, and a shown prompt keeps its check alive until it is
// answered, so the caller may drop the service once the request is under way; the request
// belongs to the owner, and once the owner has gone nothing is asked or shown.
class MoreService
{
public:
    static constexpr double timeOutSeconds = 7.0;
    using Success = std::function<void(const VersionReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The tags of the update prompts before system 8.
    static constexpr int optionalUpdateTag = 100;
    static constexpr int requiredUpdateTag = 101;

    explicit MoreService(QObject *owner);

    // params["promptBox"] "yes" also tells the user when no update exists. success gets the
    // reply once its prompt is up; failed (may be empty) runs on a transport failure, an
    // "errorCode" reply or one that is no JSON object, which prompt nothing.
    void requsetCheckVersion(const std::optional<QVariantMap> &params, Success success, Failed failed = {});
    // The prompt for the reply's "hasnew": "0" only with promptBox "yes", "1" optional update,
    // "2" required update, anything else none.
    void appearPromptBox(const QString &hasnew);
    // The prompt's answer before system 8: "确定" of an update prompt opens the download address.
    void clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex);
    // Two requests that nothing sends: they ask nothing and never call back.
    void requestCheckVersion(const QVariantMap &params, Success success);
    void requestMesaagerCenter(const QVariantMap &params, Success success);

    QString appdownurl() const { return m_check->appdownurl; }
    QVariantMap updatemsg() const { return m_check->updatemsg; }
    std::optional<QString> promptBox() const { return m_check->promptBox; }

private:
    struct Check
    {
        QString appdownurl;
        QVariantMap updatemsg;
        std::optional<QString> promptBox;
    };

    void takeReply(const VersionReply &reply);
    void openDownload() const;
    enum class Prompt { UpToDate, OptionalUpdate, RequiredUpdate };
    void showAlertController(Prompt prompt, const QString &title, const QString &message);
    void showAlertView(Prompt prompt, const QString &title, const QString &message);

    QObject *m_owner;
    std::shared_ptr<Check> m_check;
};
