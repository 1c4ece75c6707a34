#pragma once

#include "util/CacheMerge.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// A picture banner's rows: the article-list request ("infolist.do") for the banner's resource,
// merged into TITLE. It keeps no state; make one per request.
class BannerService
{
public:
    using Success = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit BannerService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts params to params["url"] as an article list does; completion merges the reply
    // whatever it holds, then calls success; a failure, or a merge that could not be written,
    // calls failed. Either may be empty.
    void requsetInfoList(const QVariantMap &params, Success success, Failed failed);
    // The article list's merge: the flag rule of each resource group, then every item whose id
    // TITLE does not hold, so a repeated reply stores nothing twice.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);

private:
    QObject *m_owner;
};
