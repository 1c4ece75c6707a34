#include "reading/SearchViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ItemRouter.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "reading/SearchReply.h"
#include "reading/SearchService.h"

#include "util/Console.h"
#include "util/StringUtil.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <algorithm>

using namespace platform;

SearchViewController::SearchViewController(QObject *parent)
    : ViewController(parent)
{
}

void SearchViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(232, 232, 232));
    m_dataSoure.clear();
    m_num = QStringLiteral("20");
    m_page = QStringLiteral("1");

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->titleLabel()->setText(titleText());
    m_navigationBar->background()->setBackgroundColor(QColor(49, 104, 183));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SearchViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    const QRectF tableFrame = buildSearchArea();
    m_tableView = new TableView(tableFrame, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(QColor(241, 241, 241));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_loadMoreControl = new LoadMoreControl(m_tableView, [this] { dragToGetMore(); });

    if (!m_localSearchBar)
        return;
    m_blackButton = new Button(tableFrame, view());
    m_blackButton->setBackgroundColor(QColor(119, 119, 119));
    m_blackButton->setAlpha(0.5);
    m_blackButton->hide();
    connect(m_blackButton, &Button::touchUpInside, this, &SearchViewController::hiddenBlackButton);
}

QString SearchViewController::titleText() const
{
    return QStringLiteral("搜索");
}

QRectF SearchViewController::buildSearchArea()
{
    m_localSearchBar = new SearchBar(QRectF(10, m_navigationBar->frame().bottom() + 7, Screen::width() - 20, 40), view());
    m_localSearchBar->setShowsCancelButton(false);
    m_localSearchBar->setBackgroundColor(Qt::transparent);
    m_localSearchBar->setPlaceholder(QStringLiteral("请输入关键字"));
    m_localSearchBar->setBackgroundImage(Image::named(QStringLiteral("BaseTableBarNvbackcolor")));
    m_localSearchBar->setTextDidBeginEditing([this](SearchBar *bar) {
        bar->setShowsCancelButton(true, false);
        m_blackButton->show();
    });
    m_localSearchBar->setCancelButtonClicked([this](SearchBar *) { hiddenBlackButton(); });
    m_localSearchBar->setSearchButtonClicked([this](SearchBar *) { searchBarSearchButtonClicked(); });
    const double top = m_localSearchBar->frame().bottom() + 7;
    return QRectF(0, top, Screen::width(), Screen::height() - m_localSearchBar->frame().bottom() - 7);
}

QString SearchViewController::searchText() const
{
    return m_localSearchBar ? m_localSearchBar->text() : QString();
}

void SearchViewController::clearSearchText()
{
    if (m_localSearchBar)
        m_localSearchBar->setText(QString());
}

QString SearchViewController::emptyGroupMessage() const
{
    return noResultsMessage;
}

void SearchViewController::hiddenBlackButton()
{
    m_localSearchBar->setShowsCancelButton(false, true);
    m_localSearchBar->resignFirstResponder();
    m_blackButton->hide();
}

void SearchViewController::searchBarSearchButtonClicked()
{
    hiddenBlackButton();
    requestInfoList(refresh);
}

void SearchViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void SearchViewController::dragToGetMore()
{
    requestInfoList(more);
}

void SearchViewController::requestInfoList(const QString &kind)
{
    if (kind == refresh)
        m_page = QStringLiteral("1");
    if (StringUtil::isEmpty(m_resourceid, true))
        m_resourceid = QString();
    if (StringUtil::isEmpty(searchText(), true))
        clearSearchText();

    const QVariantMap params{{QStringLiteral("keyword"), searchText()},
                             {QStringLiteral("type"), m_type},
                             {QStringLiteral("resourceid"), m_resourceid},
                             {QStringLiteral("page"), m_page},
                             {QStringLiteral("num"), m_num}};
    const QPointer<SearchViewController> self(this);
    SearchService(this).requestSearchSubmit(
        params,
        [self, kind](const QString &replyText) {
            if (self)
                self->replied(kind, replyText);
        },
        [self](const Failure &) {
            if (!self)
                return;
            self->showMessage(failedMessage);
            self->m_loadMoreControl->endLoading();
        });
}

void SearchViewController::replied(const QString &kind, const QString &replyText)
{
    const SearchReply reply = SearchReply::read(replyText);
    if (reply.kind == SearchReply::Kind::Refused) {
        m_loadMoreControl->endLoading();
        return;
    }
    // A page that is not JSON (a server's error page) is no answer: what shows and the page
    // counter stay, as after a failed request.
    if (reply.kind == SearchReply::Kind::Unparseable) {
        showMessage(failedMessage);
        m_loadMoreControl->endLoading();
        return;
    }
    for (int group = 0; group < reply.emptyGroups; ++group)
        showMessage(emptyGroupMessage());
    if (kind == refresh) {
        m_dataSoure = reply.items;
        m_tableView->reloadData();
    } else {
        setDataListWithGetMore(m_dataSoure + reply.items);
    }
    m_page = QString::number(Values::intValue(m_page) + 1);
}

void SearchViewController::endGetMore(const QList<TitleEntity> &list)
{
    Console::write(QStringLiteral("EndGetMore"));
    if (list.size() > m_dataSoure.size()) {
        m_dataSoure = list;
        m_tableView->reloadData();
    }
    m_loadMoreControl->endLoading();
}

void SearchViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}

void SearchViewController::didSelectRow(const QList<TitleEntity> &list, int index)
{
    if (const auto route = ItemRouter::route(ItemRouter::search(), list, index))
        ItemRouter::open(*route);
}

int SearchViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSoure.size());
}

TableViewCell *SearchViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ListCellStyle::cellFor(table, m_dataSoure, indexPath.row, m_tableStyle);
}

double SearchViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return heightForListType(m_dataSoure.at(indexPath.row));
}

double SearchViewController::heightForListType(const TitleEntity &record)
{
    return ListCellStyle::heightForRow(record, QString(), ListCellStyle::RowHeights::ListTypeAlone);
}

void SearchViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    didSelectRow(m_dataSoure, indexPath.row);
}
