#pragma once

#include "columns/BaseCardEntity.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// A card list's data: posting "cardinfolist.do", merging the reply into MULTIDOFCARD and
// MULTIDOFLIST under the card list's update flag, and reading a page of cards and
// each card's items back. It keeps no state; make one per request.
class BaseCardService
{
public:
    using Success = std::function<void(CacheMerge::Outcome outcome)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit BaseCardService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the common parameters, then "resourceid", "type", "page", "orderid" and "flag" from
    // params (a missing key posts an empty field). Completion merges the reply whatever it
    // holds, then calls success with the merge's outcome; a failure, or a merge that could not
    // be written, calls failed. Either may be empty.
    void requsetBaseCardList(const QVariantMap &params, Success success, Failed failed);
    // As one merge: a first or changed flag replaces the card list with the reply's cards; an
    // unchanged one adds every card not yet stored, with its items.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // Page 1 of the cards of params["resourceid"] above params["orderid"]; params["page"] cards,
    // 2 when it is blank.
    static QList<BaseCardEntity> findMultidOfCard(const QVariantMap &params);
    static QList<BaseCardEntity> findMultidOfList(const BaseCardEntity &card);

    static constexpr double timeOutSeconds = 7.0;
    static constexpr int defaultPageSize = 2;

private:
    QObject *m_owner;
};
