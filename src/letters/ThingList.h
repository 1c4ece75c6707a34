#pragma once

#include "letters/ThingListReply.h"
#include "scaffold/PagedList.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The pages of matters that the matter list and the matter search ask for, nothing cached: "num"
// 15 and "pagenum" 1 for a refresh, the page after the last one that came for more, with the
// hub's system id when there is one, the own-matters flag when set and the keyword when not
// blank. The page number moves only when its page has come, so a page that failed is asked for
// again by the next pull-up. A reply that does not read is a page without rows.
class ThingList : public PagedList<QVariantMap>
{
public:
    static constexpr int pageSize = 15;

    explicit ThingList(QObject *parent);

    QString page() const { return m_page; }
    void setPage(const QString &page) { m_page = page; }
    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    QString isMyThing() const { return m_isMyThing; }
    void setIsMyThing(const QString &isMyThing) { m_isMyThing = isMyThing; }
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    // The last page that came; empty when it did not read.
    const ThingListReply &lastPage() const { return m_lastPage; }

    // The request dictionary of a page.
    QVariantMap params(const QString &pagenum) const;

protected:
    QVariantMap fields() const override { return {}; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    // The page number stands in for a row's anchor.
    QVariantMap anchorOf(Kind, const QVariantMap &) const override { return {}; }
    QList<QVariantMap> readPage(const QVariantMap &params) override;

private:
    void came(const QString &pagenum, const ThingListReply &page);

    QString m_page;
    QString m_sysid;
    QString m_isMyThing;
    QString m_keyword;
    ThingListReply m_lastPage;
};
