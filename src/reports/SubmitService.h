#pragma once

#include "reports/PostAnswerReply.h"
#include "reports/SubmitClassReply.h"
#include "reports/SubmitDetailReply.h"
#include "reports/SubmitListReply.h"
#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The report protocol on the portal server (broke/*.do): the reports of a column, one's own
// reports, the categories, one report's detail and the upload of a new report with its files.
// Every reply is read here. It keeps no state; make one per request.
class SubmitService
{
public:
    using Failed = std::function<void(const Failure &failure)>;
    using Reports = std::function<void(const SubmitListReply &reply)>;
    using Classes = std::function<void(const SubmitClassReply &reply)>;
    using Detail = std::function<void(const SubmitDetailReply &reply)>;
    using Answered = std::function<void(const PostAnswerReply &reply)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit SubmitService(QObject *owner)
        : m_owner(owner)
    {
    }

    // The reading requests post the common parameters, then their own fields in a fixed order,
    // each empty when missing; success runs only for a reply with text, failed may be empty. A
    // reply fails when it is a refusal or does not parse.
    //
    // "pagesize", "maxid" (from "max_id"), "classid".
    void requestAllList(const QVariantMap &params, Reports success, Failed failed);
    // "pagesize", "maxid" (from "max_id"), "loginid".
    void requestMyList(const QVariantMap &params, Reports success, Failed failed);
    // No own field.
    void requestClass(const QVariantMap &params, Classes success, Failed failed);
    // "infoid".
    void requestContent(const QVariantMap &params, Detail success, Failed failed);
    // A multipart post: "title", "loginid", "content", "classid", "isopen", "contact", then the
    // files "imagepath" as "picfile", "voicepath" as "audiofile" and "audiopath" as "videofile",
    // each only when its path is not blank. A failed request (an empty answer among them) first
    // shows "上传超时!"; an answer that is a refusal or does not parse goes to failed without it.
    void requestSubmitContent(const QVariantMap &params, Answered success, Failed failed);

    // Who files and comments: the signed-in login id, else this device's vendor identifier.
    static QString filerId();

    static constexpr double timeOutSeconds = 7.0;
    static QString uploadFailedMessage() { return QStringLiteral("上传超时!"); }

private:
    void post(const QString &resource, const QStringList &fields, const QVariantMap &params, PortalFormPost::Success success,
              Failed failed);

    QObject *m_owner;
};
