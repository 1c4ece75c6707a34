#pragma once

#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

// The request frame the solicitation and questionnaire services share: a form post to the
// portal's weather.do with the common parameters and the named fields of the caller's
// dictionary (empty when missing), 15 seconds to answer. A completed exchange is answered with
// the feature's installed sample reply, whatever the server said, an empty body included; a
// failure (the server's error page among them) goes to failed.
class SurveyRequests
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    static void post(QObject *owner, PortalFormPost::Effect effect, const QStringList &fields, const QVariantMap &params,
                     const QString &sampleName, Success success, Failed failed);
    // The installed sample reply of that name (reports/<name>.json).
    static QString sampleReply(const QString &sampleName);
    // The page size of a page read: "page" as a number, 20 when it is absent or blank.
    static int pageSizeOf(const QVariantMap &params);

    static constexpr double timeOutSeconds = 15.0;
    static constexpr int defaultPageSize = 20;
    // The fields of the list requests.
    static const QStringList listFields;
};
