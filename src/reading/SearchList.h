#pragma once

#include "columns/TitleEntity.h"
#include "scaffold/PagedList.h"

#include <QList>
#include <QString>

#include <utility>

// The pages of a search ("searchinfolist.do"), nothing cached: the search scope goes as "type",
// then "resourceid", "page", "num" (the page size) and "keyword". A new search starts the page
// counter at "1"; each page taken moves it one past that page, so that more asks for the next.
// A page is the reply's items; a refresh without any empties the results. A reply that brings no
// answer (a refusal, a text that does not read) changes nothing, not even the page counter.
class SearchList : public PagedList<TitleEntity>
{
public:
    explicit SearchList(QObject *parent);

    void setScope(const QString &type, const QString &resourceid);
    // The keyword of the next requests, from page "1"; a refresh then asks for it.
    void newSearch(const QString &keyword);
    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    void setNum(const QString &num) { m_num = num; }
    QString keyword() const { return m_keyword; }
    QString scope() const { return m_type; }
    QString resourceid() const { return m_resourceid; }
    QString num() const { return m_num; }
    // The page the next request asks for.
    QString page() const { return m_page; }
    // How many groups of the page last taken held no item; each page tells it once.
    int takeEmptyGroups() { return std::exchange(m_emptyGroups, 0); }

protected:
    QString typeOf(Kind kind) const override;
    QVariantMap fields() const override;
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const TitleEntity &row) const override;
    QList<TitleEntity> readPage(const QVariantMap &params) override;

private:
    QString m_type;
    QString m_resourceid;
    QString m_keyword;
    QString m_num;
    QString m_page = QStringLiteral("1");
    int m_emptyGroups = 0;
    // The answer being taken.
    QList<TitleEntity> m_answered;
    int m_answeredEmptyGroups = 0;
};
