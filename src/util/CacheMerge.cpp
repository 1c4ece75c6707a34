#include "util/CacheMerge.h"

#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/Console.h"
#include "util/FlagDao.h"
#include "util/PortalReply.h"
#include "util/StringUtil.h"

CacheMerge::Reply CacheMerge::parse(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return {{}, failure->reason == Failure::Reason::ErrorCode ? Outcome::ErrorCodeReply : Outcome::UnparseableReply};
    return {std::get<QVariantMap>(reply), std::nullopt};
}

CacheMerge::Outcome CacheMerge::refused(const ReplyObject &spoiled)
{
    PortalReply::spoiled(spoiled);
    return Outcome::UnparseableReply;
}

CacheMerge::Outcome CacheMerge::merge(const FlagEntity &stamp, const Clear &clear, const Store &store)
{
    bool cleared = false;
    const bool committed = BaseDAO::inTransaction([&] {
        FlagDao flags;
        bool stamped = true;
        if (flags.checkSame(stamp)) {
            cleared = true;
            stamped = flags.doInsert(stamp);
        } else {
            const QVariant stored = flags.getFlag(stamp);
            if (!StringUtil::isEmpty(stored, true) && platform::Values::text(stored) != stamp.flag) {
                cleared = true;
                stamped = flags.doUpdate(stamp);
            }
        }
        if (cleared && clear && !clear())
            return false;
        return stamped && (!store || store(cleared));
    });
    if (!committed) {
        Console::write(QStringLiteral("CacheMerge: nothing written for kind %1 id %2")
                           .arg(stamp.type.value_or(QString()), stamp.resourcesID.value_or(QString())));
        return Outcome::WriteFailed;
    }
    return cleared ? Outcome::Stored : Outcome::Unchanged;
}

CacheMerge::Outcome CacheMerge::mergeRows(const StoreRows &store)
{
    bool wrote = false;
    if (!BaseDAO::inTransaction([&] { return store(wrote); })) {
        Console::write(QStringLiteral("CacheMerge: nothing written"));
        return Outcome::WriteFailed;
    }
    return wrote ? Outcome::Stored : Outcome::Unchanged;
}

bool CacheMerge::storesOnce(bool cleared, const std::optional<QString> &id, bool isNew)
{
    return isNew || (cleared && StringUtil::isEmpty(id, true));
}

CacheMerge::Outcome CacheMerge::mergeEach(qsizetype count, const std::function<Outcome(qsizetype index)> &mergeOne)
{
    // A reply that stamps nothing opens no transaction.
    if (count == 0)
        return Outcome::Unchanged;
    bool stored = false;
    const bool committed = BaseDAO::inTransaction([&] {
        for (qsizetype index = 0; index < count; ++index) {
            const Outcome outcome = mergeOne(index);
            if (outcome == Outcome::WriteFailed)
                return false;
            stored = stored || outcome == Outcome::Stored;
        }
        return true;
    });
    if (!committed)
        return Outcome::WriteFailed;
    return stored ? Outcome::Stored : Outcome::Unchanged;
}

std::optional<Failure> CacheMerge::failureOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Stored:
    case Outcome::Unchanged:
        return std::nullopt;
    case Outcome::ErrorCodeReply:
        return Failure{Failure::Reason::ErrorCode, {}};
    case Outcome::UnparseableReply:
        return Failure{Failure::Reason::Unparseable, {}};
    case Outcome::WriteFailed:
        return Failure{Failure::Reason::WriteFailed, {}};
    }
    return std::nullopt;
}

void CacheMerge::handOn(Outcome outcome, const std::function<void()> &done, const std::function<void(const Failure &failure)> &failed)
{
    if (outcome == Outcome::WriteFailed) {
        if (failed)
            failed(*failureOf(outcome));
    } else if (done) {
        done();
    }
}
