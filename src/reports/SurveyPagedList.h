#pragma once

#include "scaffold/PagedList.h"

// The pages of the solicitation or questionnaire list: a list request (merged into the table by
// the service) with the order type, the last shown item's pinning value "topId" and the page
// size, then a page read back from the table. A refresh reads the first page; more reads the
// page below the last shown item's time (its order with order type "1"), sent as "max_id".
// The requests post no "type".
template<typename Entity, typename Server, void (Server::*request)(const QVariantMap &, typename Server::Merged, typename Server::Failed)>
class SurveyPagedList : public PagedList<Entity>
{
public:
    using Kind = PagedListLoader::Kind;

    explicit SurveyPagedList(QObject *parent)
        : PagedList<Entity>(PagedList<Entity>::EmptyRefresh::Clears, parent)
    {
    }

    QString page() const { return m_page; }
    void setPage(const QString &page) { m_page = page; }
    QString orderType() const { return m_orderType; }
    // The anchors the last shown item gives the next request.
    QString max_id() const
    {
        const QList<Entity> &rows = this->rows();
        return rows.isEmpty() ? QString() : anchorOf(Kind::More, rows.last()).value(QStringLiteral("max_id")).toString();
    }
    QString topId() const { return this->rows().isEmpty() ? QString() : this->rows().last().topid.value_or(QString()); }

    // Takes the table's cached page (order type "1", up to 20 rows), if it holds one, before
    // anything is asked; answers whether it did.
    bool readCachedPage()
    {
        const QList<Entity> cached = Server::findInfoList({{QStringLiteral("orderType"), QStringLiteral("1")}, {QStringLiteral("page"), QStringLiteral("20")}});
        if (cached.isEmpty())
            return false;
        this->setRows(cached);
        return true;
    }

protected:
    QString typeOf(Kind) const override { return {}; }

    QVariantMap fields() const override
    {
        return {{QStringLiteral("orderType"), m_orderType}, {QStringLiteral("topId"), topId()}, {QStringLiteral("page"), m_page}};
    }

    QString storedStamp() const override { return {}; }

    void fetch(const QVariantMap &params, typename PagedListLoader::Merged merged, typename PagedListLoader::Failed failed) override
    {
        (Server(this->requestOwner()).*request)(params, std::move(merged), std::move(failed));
    }

    QVariantMap anchorOf(Kind kind, const Entity &row) const override
    {
        if (kind == Kind::Refresh)
            return {};
        const bool byOrder = m_orderType == QLatin1String("1");
        return {{QStringLiteral("max_id"), (byOrder ? row.orderid : row.time).value_or(QString())}};
    }

    QList<Entity> readPage(const QVariantMap &params) override { return Server::findInfoList(params); }

private:
    QString m_page = QStringLiteral("10");
    // Nothing sets it: the reads after a request go by time.
    QString m_orderType;
};
