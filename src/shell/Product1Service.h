#pragma once

#include "shell/Product1Entity.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// Fetches the home menu with first.do and keeps it in DESKTOP under the home-menu stamp.
class Product1Service
{
public:
    static constexpr double timeOutSeconds = 7.0;
    using Step = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The home menu's stamp in FLAGS.
    static inline const QString flagResourceId = QStringLiteral("222222222");

    // The requests go with the owner: once it is gone, neither step runs.
    explicit Product1Service(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts first.do with params["flag"] as the stamp the client holds. success runs after the
    // reply has been merged (also for a reply that stored nothing); failed on a transport failure
    // or a merge that could not be written.
    void requsetChannelList(const QVariantMap &params, Step success, Failed failed);
    // Replaces the stored items with the reply's, once each, when this is the first stamp or the
    // stamp changed, as one merge.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &reply);
    static QList<Product1Entity> findInfoList();

private:
    QObject *m_owner;
};
