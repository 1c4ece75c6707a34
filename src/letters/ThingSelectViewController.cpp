#include "letters/ThingSelectViewController.h"

#include "letters/LdxxLook.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

ThingSelectViewController::ThingSelectViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingSelectViewController::viewDidLoad()
{
    const bool knowledge = m_type == QStringLiteral("1");
    const double width = Screen::width();
    m_navigationBar = LdxxLook::addTopBar(*this, knowledge ? QStringLiteral("知识库查询") : QStringLiteral("办件查询"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingSelectViewController::actionback);

    m_localSearchBar = new SearchBar(QRectF(0, 64, width, 44), view());
    m_localSearchBar->setShowsCancelButton(false);
    m_localSearchBar->setBackgroundColor(Qt::transparent);
    m_localSearchBar->setPlaceholder(knowledge ? QStringLiteral("输入关键字") : QStringLiteral("输入标题"));
    m_localSearchBar->setTextDidBeginEditing([this](SearchBar *bar) {
        bar->setShowsCancelButton(true, false);
        m_blackButton->setHidden(false);
    });
    m_localSearchBar->setCancelButtonClicked([this](SearchBar *) { endEditing(); });
    m_localSearchBar->setSearchButtonClicked([this](SearchBar *) {
        endEditing();
        requestInfoList(QStringLiteral("REFRESH"));
    });

    const double top = m_localSearchBar->frame().bottom();
    m_searchTable = new TableView(QRectF(0, top, width, Screen::height() - top), view());
    m_searchTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_searchTable->setBackgroundColor(LdxxLook::pageGrey);
    m_searchTable->setDataSource(this);
    m_searchTable->setDelegate(this);
    m_loadMore = new LoadMoreControl(m_searchTable, [this] { dragToGetMore(); });

    m_blackButton = new Button(m_searchTable->frame(), view());
    m_blackButton->setBackgroundColor(QColor(119, 119, 119, qRound(0.5 * 255)));
    m_blackButton->setHidden(true);
    connect(m_blackButton, &Button::touchUpInside, this, &ThingSelectViewController::hiddenBlackButton);

}

void ThingSelectViewController::endEditing()
{
    m_localSearchBar->setShowsCancelButton(false, true);
    m_localSearchBar->resignFirstResponder();
    m_blackButton->setHidden(true);
}

void ThingSelectViewController::hiddenBlackButton()
{
    endEditing();
}

void ThingSelectViewController::dragToGetMore()
{
    requestInfoList(QStringLiteral("MORE"));
}

void ThingSelectViewController::requestInfoList(const QString &kind)
{
    const QString text = m_localSearchBar->text();
    if (kind == QStringLiteral("REFRESH")) {
        m_pages.first(
            text,
            [this](const QVariantMap &reply, const QList<QVariantMap> &rows) {
                if (Values::textOf(reply, QStringLiteral("result")) != QStringLiteral("1")) {
                    QVAlertView().showInView(view(), QStringLiteral("没有相关内容"));
                    return;
                }
                m_dataSoure = rows;
                m_searchTable->reloadData();
            },
            [this](const Failure &) { QVAlertView().showInView(view(), QStringLiteral("请求数据失败")); });
        return;
    }
    m_pages.next(
        text,
        [this](const QVariantMap &, const QList<QVariantMap> &rows) {
            if (m_dataSoure)
                *m_dataSoure += rows;
            m_loadMore->endLoading();
            m_searchTable->reloadData();
        },
        [this](const Failure &) { m_loadMore->endLoading(); });
}

void ThingSelectViewController::searchBtnAction()
{
    // The screen has no field of its own to take the text from.
    if (m_delegate.keyword)
        m_delegate.keyword(QString());
    actionback();
}

void ThingSelectViewController::actionback()
{
    LdxxLook::pop(*this);
}

int ThingSelectViewController::numberOfRowsInSection(TableView *, int)
{
    return m_dataSoure ? int(m_dataSoure->size()) : 0;
}

TableViewCell *ThingSelectViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ThingTableViewController::matterCell(table, m_dataSoure.value_or(QList<QVariantMap>()), indexPath.row);
}

double ThingSelectViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return ThingTableViewController::rowHeight;
}

void ThingSelectViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    ThingTableViewController::openMatter(*this, m_dataSoure.value_or(QList<QVariantMap>()).value(indexPath.row));
}
