#pragma once

#include "scaffold/PagedList.h"
#include "reports/CommentEntity.h"

#include <QList>
#include <QString>

// The pages of the opinions given on a solicitation: the opinion-list request with order type
// "1" and page size "10", more with the last opinion's order as "max_id" and its pinning value
// as "topId". Nothing is cached: each answer's "info" is the page. An answer without "info"
// comes to nothing, like a failed request.
class SurveyCommentList : public PagedList<CommentEntity>
{
public:
    explicit SurveyCommentList(QObject *parent);

    QString orderType() const { return m_orderType; }
    QString page() const { return m_page; }
    // The anchors the last shown opinion gives the next request.
    QString max_id() const;
    QString topId() const;

protected:
    QString typeOf(Kind) const override { return {}; }
    QVariantMap fields() const override;
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const CommentEntity &row) const override;
    QList<CommentEntity> readPage(const QVariantMap &params) override;

private:
    QString m_orderType = QStringLiteral("1");
    QString m_page = QStringLiteral("10");
    QList<CommentEntity> m_answered;
};
