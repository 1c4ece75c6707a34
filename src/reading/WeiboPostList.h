#pragma once

#include "columns/TitleEntity.h"
#include "scaffold/PagedList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The posts of a micro-blog column, asked for in the column's layout and read back from TITLE,
// newest first, a page at a time. Layout "1" pages by number: a refresh asks for page 1, more
// for the page after the last one read (a refresh that read nothing stays at page 1). Layout "2"
// pages by the last post's time and id ("0" for both on a refresh). Any other layout has no
// request.
class WeiboPostList : public PagedList<TitleEntity>
{
public:
    WeiboPostList(const QString &resourceId, const QString &pageSize, const QString &url, QObject *parent);

    QString weiboTpye() const { return m_weiboTpye; }
    void setWeiboTpye(const QString &weiboTpye) { m_weiboTpye = weiboTpye; }
    bool hasLayout() const;
    // The page number the next request of layout "1" asks for.
    QString nowpage() const { return m_nowpage; }

    // Takes the column's first stored page, if TITLE holds one; answers whether it did.
    bool readCachedPage();

protected:
    QVariantMap fields() const override { return {}; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const TitleEntity &row) const override;
    QList<TitleEntity> readPage(const QVariantMap &params) override;

private:
    QList<TitleEntity> storedPage(const QString &page) const;

    QString m_resourceId;
    QString m_pageSize;
    QString m_url;
    QString m_weiboTpye;
    QString m_nowpage;
};
