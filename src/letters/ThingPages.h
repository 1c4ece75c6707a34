#pragma once

#include "util/Failure.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// The pages of matters that the matter list and the matter search ask for: "num" 15 and
// "pagenum" from "1", with the hub's system id when there is one, the own-matters flag when set
// and the keyword when not blank. The page number moves only when its page has come, so a page
// that failed is asked for again by the next pull-up.
class ThingPages
{
public:
    // The reply's object (empty when it is not one) and its matter rows.
    using Answered = std::function<void(const QVariantMap &reply, const QList<QVariantMap> &rows)>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr int pageSize = 15;

    explicit ThingPages(QObject *owner);

    QString page() const { return m_page; }
    void setPage(const QString &page) { m_page = page; }
    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    QString isMyThing() const { return m_isMyThing; }
    void setIsMyThing(const QString &isMyThing) { m_isMyThing = isMyThing; }

    // Page "1".
    void first(const QString &keyword, Answered answered, Failed failed);
    // The page after the last one that came.
    void next(const QString &keyword, Answered answered, Failed failed);

    // The request dictionary of a page.
    QVariantMap params(const QString &pagenum, const QString &keyword) const;
    // One row per item of "transactlist", holding only the item's "id", "title", "submitdate"
    // and "state" that it has.
    static QList<QVariantMap> rowsOf(const QVariantMap &reply);

private:
    void ask(const QString &pagenum, const QString &keyword, Answered answered, Failed failed);

    QPointer<QObject> m_owner;
    QString m_page;
    QString m_sysid;
    QString m_isMyThing;
};
