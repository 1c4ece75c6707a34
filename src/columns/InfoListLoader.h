#pragma once

#include "scaffold/PagedList.h"
#include "columns/TitleEntity.h"

#include <optional>

// The pages of an article list: "infolist.do" posted to the list address with the column's
// "resourceid", "ordertype" and "page" (its page size), merged into TITLE under the list's
// stamp, read back a page at a time. Ordered by order id (order type "1") the anchor "max_id"
// is a row's order id, otherwise its time, and "topid" its pin order; a refresh from a first row
// without that anchor asks for no anchor at all. A refresh that reads no row empties the list.
class InfoListLoader : public PagedList<TitleEntity>
{
public:
    InfoListLoader(const QString &resourceId, const QString &orderType, const QString &pageSize,
                   const std::optional<QString> &tableListUrl, QObject *parent);

    // Takes the cache's first page, if it holds one, before anything is asked; answers whether
    // it did.
    bool readCachedPage();

protected:
    QVariantMap fields() const override;
    QString storedStamp() const override;
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const TitleEntity &row) const override;
    QList<TitleEntity> readPage(const QVariantMap &params) override;

private:
    QString m_resourceId;
    QString m_orderType;
    QString m_pageSize;
    std::optional<QString> m_tableListUrl;
};
