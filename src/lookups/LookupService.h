#pragma once

#include "util/Failure.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// One request to an interface of the lookup server, the way all seven lookup services make it:
// the network test, the address ("url" or the member's built-in path), a form of the common
// request parameters and the member's fields, a 7-second time-out. The reply text goes to the
// success step unparsed. Offline, on a time-out or transport failure, on an answer with a
// status of 400 or above and on an empty answer, an alert "提示" is shown and then the failure
// step runs once, so a waiting screen always hears back. The alert always says something: an
// error answer's own "errorMsg", else "请求超时！". Either step may be empty. The request is
// its owner's: neither step runs once the owner is gone.
class LookupService
{
public:
    using Success = std::function<void(const QString &replyText)>;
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

    void request(const QVariantMap &params, Success success, Failed failed) const;

private:
    QString m_path;
    QList<Field> m_fields;
    QPointer<QObject> m_owner;
};
