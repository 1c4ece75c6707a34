#pragma once

#include "util/Failure.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

namespace platform {
class HttpRequest;
}

// The way every service posts to a server: a form carrying the common request parameters
// (site "1", client type "2", version "1.0"), the reply text to the success step, a failure
// (already logged by the request) to the failure step with its reason. A reply with a status of
// 500 or above is a server's error page, and an empty body says nothing: either goes to the
// failure step, logged as a failure, and is never handed on. Either step may be empty; one of
// them runs for every post that was sent, unless its owner went first.
class PortalFormPost
{
public:
    using Success = std::function<void(const QString &)>;
    using Failed = std::function<void(const Failure &failure)>;

    // What a request does on its server, stated by the service that builds it: a read may be
    // sent again by the transport after a dropped connection; a change (a letter, a comment, a
    // sign-in) reaches the server at most once per call.
    enum class Effect { Reads, Changes };
    // Whether the service reads what the server answers. One that ignores it takes any completed
    // exchange below the error statuses as its answer, an empty body included.
    enum class Answer { Read, Ignored };

    // A new request to the address with the common parameters set; the caller adds its fields.
    // With an owner the request is the owner's: it goes when the owner goes, and then neither
    // step runs.
    static platform::HttpRequest *create(const QString &address, QObject *owner = nullptr, Effect effect = Effect::Reads);
    static void start(platform::HttpRequest *request, double timeOutSeconds, Success success, Failed failed,
                      Answer answer = Answer::Read);
    // Whether a form carries the common request parameters; a few interfaces take only their own.
    enum class CommonParameters { With, Without };
    // Posts to the address the named fields of the dictionary in order, each empty when missing.
    static void postFields(const QString &address, QObject *owner, Effect effect, const QStringList &fields,
                           const QVariantMap &params, double timeOutSeconds, Success success, Failed failed,
                           CommonParameters common = CommonParameters::With, Answer answer = Answer::Read);
    // For a completed request: whether the server answered with its error page, logged if so.
    static bool failedOnServer(const platform::HttpRequest &reply);
    // For a completed request: why its answer is none — the server's error page or an empty
    // body, logged — or nothing when it is an answer.
    static std::optional<Failure> refusalOf(const platform::HttpRequest &reply);
    // Why an ended request failed: its time-out, the transport or the server's error page.
    static Failure failureOf(const platform::HttpRequest &request);
};
