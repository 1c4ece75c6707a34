#pragma once

#include "scaffold/PagedListLoader.h"

#include <QList>

// A paged list of rows: the loader's cycle over rows of one type. A list adds the anchor it
// takes from a row and how it reads a page of its cache, besides how it posts (PagedListLoader).
template<typename Row>
class PagedList : public PagedListLoader
{
public:
    const QList<Row> &rows() const { return m_rows; }
    qsizetype rowCount() const final { return m_rows.size(); }
    void setRows(const QList<Row> &rows) { m_rows = rows; }
    // A row to change in place, as a read mark does.
    Row &rowAt(qsizetype index) { return m_rows[index]; }

protected:
    // What a refresh whose page holds no row does to the rows.
    enum class EmptyRefresh { Clears, Keeps };

    PagedList(EmptyRefresh emptyRefresh, QObject *parent)
        : PagedListLoader(parent)
        , m_emptyRefresh(emptyRefresh)
    {
    }

    // The anchor fields a request of the kind takes from its row.
    virtual QVariantMap anchorOf(Kind kind, const Row &row) const = 0;
    virtual QList<Row> readPage(const QVariantMap &params) = 0;

private:
    QVariantMap anchorFields(Kind kind) const final
    {
        if (m_rows.isEmpty())
            return {};
        return anchorOf(kind, kind == Kind::Refresh ? m_rows.first() : m_rows.last());
    }

    // A refresh replaces the rows; more adds what lies beyond them, and a page without rows
    // changes nothing.
    bool takePage(Kind kind, const QVariantMap &params) final
    {
        const QList<Row> page = readPage(params);
        if (page.isEmpty() && (kind == Kind::More || m_emptyRefresh == EmptyRefresh::Keeps))
            return false;
        if (kind == Kind::Refresh)
            m_rows = page;
        else
            m_rows += page;
        return true;
    }

    EmptyRefresh m_emptyRefresh;
    QList<Row> m_rows;
};
