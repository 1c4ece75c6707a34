#pragma once

#include "scaffold/PagedList.h"
#include "reading/ArticleCommentEntity.h"
#include "reading/CommentListReply.h"

#include <QList>
#include <QString>

// The pages of a comment list: "commentlist.do" with the commented item's "titleid",
// "resourceid" (not posted), comment kind "ctype" and "page" (its page size). The first page is
// "type" "0" from the anchor "commentid" "0", the next "type" "1" after the last comment's id.
// Nothing is cached: each answer's "infolist" is the page, and an answer that does not read, or
// holds no comment, is a page without comments; such a refresh keeps the comments shown.
class ArticleCommentList : public PagedList<ArticleCommentEntity>
{
public:
    explicit ArticleCommentList(QObject *parent);

    QString titleid() const { return m_titleid; }
    void setTitleid(const QString &titleid) { m_titleid = titleid; }
    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }
    QString ctype() const { return m_ctype; }
    void setCtype(const QString &ctype) { m_ctype = ctype; }
    QString page() const { return m_page; }
    void setPage(const QString &page) { m_page = page; }

    // The comments of a list reply, in reply order.
    static QList<ArticleCommentEntity> commentsOf(const CommentListReply &reply);

protected:
    QString typeOf(Kind kind) const override;
    QVariantMap fields() const override;
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const ArticleCommentEntity &row) const override;
    QList<ArticleCommentEntity> readPage(const QVariantMap &params) override;

private:
    QString m_titleid;
    QString m_resourceid;
    QString m_ctype;
    QString m_page;
    // The page of the answer being taken.
    QList<ArticleCommentEntity> m_answered;
};
