#pragma once

#include "lookups/LookupPageReply.h"
#include "util/Failure.h"
#include "util/PortalReply.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// One request to an interface of the lookup server, the way all seven lookup services make it:
// the network test, the address ("url" or the member's built-in path), a form of the common
// request parameters and the member's fields, a 7-second time-out. The reply, read once into the
// member's reply type, goes to the success step. Offline, on a time-out or transport failure, on
// an answer with a status of 400 or above and on an empty answer, an alert "提示" is shown and
// then the failure step runs once, so a waiting screen always hears back. The alert always says
// something: an error answer's own "errorMsg", else "请求超时！". An "errorCode" reply and one
// that does not read go to the failure step without an alert: the screen tells them. Either step
// may be empty. The request is its owner's: neither step runs once the owner is gone.
class LookupService
{
public:
    template<typename Reply>
    using Success = std::function<void(const Reply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // A dictionary key the member reads and the form field it is posted as.
    struct Field
    {
        QString readAs;
        QString postedAs;
    };

    static constexpr double timeOutSeconds = 7.0;
    static constexpr int firstErrorStatus = 400;
    static const QString failureMessage;

    LookupService(const QString &path, const QList<Field> &fields, QObject *owner);

    // Plain HTTP to the lookup server with the member's path.
    QString builtInAddress() const;

protected:
    // Posts the request; read turns the reply text into the reply or the failure.
    template<typename Reply>
    void request(const QVariantMap &params, const std::function<std::variant<Reply, Failure>(const QString &replyText)> &read,
                 Success<Reply> success, Failed failed) const
    {
        post(
            params,
            [read, success = std::move(success), failed](const QString &replyText) {
                PortalReply::handOn(read(replyText), success, failed);
            },
            failed);
    }
    // A page of a list: its rows under rowsKey of the reply object, or a bare array when blank.
    void requestPage(const QVariantMap &params, const QString &rowsKey, Success<LookupPageReply> success, Failed failed) const
    {
        request<LookupPageReply>(
            params, [rowsKey](const QString &replyText) { return LookupPageReply::read(replyText, rowsKey); }, std::move(success),
            std::move(failed));
    }

private:
    void post(const QVariantMap &params, Success<QString> success, Failed failed) const;

    QString m_path;
    QList<Field> m_fields;
    QObject *m_owner;
};
