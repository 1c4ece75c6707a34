#pragma once

#include "scaffold/PagedListLoader.h"

#include "platform/ui/TableView.h"

#include <QObject>
#include <QPointer>

#include <functional>

class LookupPagedList;

// The load-more rhythm of the lookup lists: when the table asks for its last row's cell, the
// list holds a page size of rows or more and no page is on its way, the "加载中..." footer goes
// under the table and the next page is asked for at the next turn of the main loop. A page
// that brings rows reloads the table and keeps the footer; one without rows, or a failure,
// takes the footer away, so that showing the last row again asks once more.
class LookupListPaging : public QObject
{
    Q_OBJECT
public:
    LookupListPaging(LookupPagedList *list, platform::TableView *table, int pageSize, std::function<void()> dragToGetMore,
                     QObject *parent);

    bool isGettingmore() const { return m_isGettingmore; }
    int pageSize() const { return m_pageSize; }
    // From the table's cell request.
    void cellRequested(int row);

    static QWidget *createTableFooter(double width);

private:
    void endGetMore(bool changed);
    void endFailed();

    QPointer<LookupPagedList> m_list;
    QPointer<platform::TableView> m_table;
    int m_pageSize;
    std::function<void()> m_dragToGetMore;
    bool m_isGettingmore = false;
};
