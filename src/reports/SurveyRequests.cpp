/*
 * Sends the form posts of the survey services and hands the success step the text of a bundled
 * JSON resource. The server's own text is dropped, so only whether the exchange completed decides
 * between success and failed.
 */
#include "reports/SurveyRequests.h"

#include "platform/core/Bundle.h"
#include "platform/core/Values.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

const QStringList SurveyRequests::listFields{QStringLiteral("orderType"), QStringLiteral("topId"), QStringLiteral("orderId"),
                                             QStringLiteral("flag"),      QStringLiteral("type"),  QStringLiteral("page")};

void SurveyRequests::post(QObject *owner, PortalFormPost::Effect effect, const QStringList &fields, const QVariantMap &params,
                          const QString &sampleName, Success success, Failed failed)
{
    // The sample name is captured by value because the step runs after this call's arguments may
    // be gone. An empty success is allowed and skips reading the resource.
    PortalFormPost::postFields(
        ServerAddresses::portalInterface(QStringLiteral("weather.do")), owner, effect, fields, params, timeOutSeconds,
        [sampleName, success = std::move(success)](const QString &) {
            if (success)
                success(sampleReply(sampleName));
        },
        std::move(failed), PortalFormPost::CommonParameters::With, PortalFormPost::Answer::Ignored);
}

QString SurveyRequests::sampleReply(const QString &sampleName)
{
    return QString::fromUtf8(platform::Bundle::contentsOfResource(sampleName, QStringLiteral("json")));
}

int SurveyRequests::pageSizeOf(const QVariantMap &params)
{
    const QString page = platform::Values::textOf(params, QStringLiteral("page"));
    // A "page" of "10" gives 10; a missing or blank one gives 20.
    return StringUtil::isEmpty(page, true) ? defaultPageSize : platform::Values::intValue(page);
}
