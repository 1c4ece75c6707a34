#pragma once

#include "util/Failure.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

namespace platform {
class HttpRequest;
}

// The way every service posts to a server: a form carrying the common request parameters
// (site "1", client type "2", version "1.0"), the reply text to the success step, a failure
// (already logged by the request) to the failure step with its reason. A reply with a status of
// 500 or above is a server's error page: it goes to the failure step, logged as a failure, and
// its body is never handed on. Either step may be empty.
class PortalFormPost
{
public:
    using Success = std::function<void(const QString &)>;
    using Failed = std::function<void(const Failure &failure)>;

    // A new request to the address with the common parameters set; the caller adds its fields.
    // With an owner the request is the owner's: it goes when the owner goes, and then neither
    // step runs.
    static platform::HttpRequest *create(const QString &address, QObject *owner = nullptr);
    static void start(platform::HttpRequest *request, double timeOutSeconds, Success success, Failed failed);
    // Whether a form carries the common request parameters; a few interfaces take only their own.
    enum class CommonParameters { With, Without };
    // Posts to the address the named fields of the dictionary in order, each empty when missing.
    // An answer without a body says nothing either way: neither step runs.
    static void postFields(const QString &address, QObject *owner, const QStringList &fields, const QVariantMap &params,
                           double timeOutSeconds, Success success, Failed failed,
                           CommonParameters common = CommonParameters::With);
    // For a completed request: whether the server answered with its error page, logged if so.
    static bool failedOnServer(const platform::HttpRequest &reply);
    // Why an ended request failed: its time-out, the transport or the server's error page.
    static Failure failureOf(const platform::HttpRequest &request);
};
