/*
 * Asks for a list's next page when its last row is requested, and shows a loading footer
 * meanwhile. cellRequested raises a flag, sets the footer and defers the caller's dragToGetMore.
 * The list's pageReady and failed signals then lower the flag again, and refreshes are ignored.
 */
#include "lookups/LookupListPaging.h"

#include "lookups/LookupPagedList.h"
#include "util/Console.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QTimer>

using namespace platform;

LookupListPaging::LookupListPaging(LookupPagedList *list, TableView *table, int pageSize, std::function<void()> dragToGetMore,
                                   QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_table(table)
    , m_pageSize(pageSize)
    , m_dragToGetMore(std::move(dragToGetMore))
{
    connect(list, &PagedListLoader::pageReady, this, [this](PagedListLoader::Kind kind, bool changed) {
        if (kind == PagedListLoader::Kind::More)
            endGetMore(changed);
    });
    connect(list, &PagedListLoader::failed, this, [this](PagedListLoader::Kind kind) {
        if (kind == PagedListLoader::Kind::More)
            endFailed();
    });
}

void LookupListPaging::cellRequested(int row)
{
    const qsizetype count = m_list ? m_list->rows().size() : 0;
    // With a page size of 8, row 7 of 8 asks for more, while a list of 5 rows never does, being
    // shorter than a page. The flag stops a second request while one is running.
    if (row + 1 != count || count < m_pageSize || m_isGettingmore)
        return;
    m_isGettingmore = true;
    m_table->setTableFooterView(createTableFooter(m_table->bounds().width()));
    // The zero timer lets the table finish its current pass before the load starts. With this
    // object as context, the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this] {
        Console::write(QStringLiteral("GettingMore"));
        m_dragToGetMore();
    });
}

QWidget *LookupListPaging::createTableFooter(double width)
{
    auto *footer = new View(QRectF(0, 0, width, 40));
    footer->setBackgroundColor(Qt::transparent);
    auto *label = new Label(QRectF(0, 0, 116, 40), footer);
    label->setCenter(footer->bounds().center());
    label->setText(QStringLiteral("加载中..."));
    label->setFont(Font::fontWithName(QStringLiteral("Helvetica Neue"), 14));
    label->setTextAlignment(Qt::AlignHCenter);
    auto *spinner = new RefreshIndicator(footer);
    // In a footer 320 wide the label starts at x 102, which puts the spinner at 52.
    spinner->setFrame(label->frame().x() - 50, 0, 40, 40);
    spinner->startAnimating();
    return footer;
}

void LookupListPaging::endGetMore(bool changed)
{
    Console::write(QStringLiteral("EndGetMore"));
    // Lowered before the reload, which may request the last row again and would otherwise be
    // ignored.
    m_isGettingmore = false;
    if (changed)
        m_table->reloadData();
    else
        m_table->setTableFooterView(nullptr);
}

void LookupListPaging::endFailed()
{
    // With the flag down, the next request for the last row tries again.
    m_isGettingmore = false;
    m_table->setTableFooterView(nullptr);
}
