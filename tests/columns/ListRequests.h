#pragma once

#include "Touch.h"

#include "columns/InfoTableService.h"
#include "columns/ScrollColumnService.h"
#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/ServerAddresses.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

// Runs one request of a service to its end: the reply text, or nothing when it failed.
namespace ListRequests {

// Shared with the callbacks, which may outlive a wait that gave up.
struct Outcome
{
    bool ended = false;
    std::optional<QString> reply;
};

inline std::optional<QString> wait(const Outcome &outcome, int timeoutMs)
{
    if (!Touch::waitFor([&outcome] { return outcome.ended; }, timeoutMs))
        return std::nullopt;
    return outcome.reply;
}

inline std::optional<QString> infoList(QVariantMap params)
{
    params.insert(QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infolist.do")));
    auto outcome = std::make_shared<Outcome>();
    QObject owner;
    InfoTableService(&owner).requsetInfoList(
        params, [outcome](const QString &text) { outcome->reply = text, outcome->ended = true; },
        [outcome](const Failure &) { outcome->ended = true; });
    return wait(*outcome, 10000);
}

inline std::optional<QString> channelColumns(const QString &channelId)
{
    auto outcome = std::make_shared<Outcome>();
    QObject owner;
    ScrollColumnService(&owner).requestScrollColumn(
        {{QStringLiteral("channelid"), channelId}},
        [outcome](const QString &text) { outcome->reply = text, outcome->ended = true; },
        [outcome](const Failure &) { outcome->ended = true; });
    return wait(*outcome, 20000);
}

// One text column of a query, in row order ("<null>" for NULL).
inline QStringList column(const QString &sql, const QVariantList &args = {})
{
    QStringList values;
    for (const BaseDAO::Row &row : BaseDAO().executeQuery(sql, args))
        values.append(platform::Values::isNilOrNull(row.value(0)) ? QStringLiteral("<null>") : row.value(0).toString());
    return values;
}

} // namespace ListRequests
