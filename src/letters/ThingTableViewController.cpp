#include "letters/ThingTableViewController.h"

#include "letters/LdxxLook.h"
#include "letters/ThingArticalViewController.h"
#include "letters/ThingSelectViewController.h"
#include "letters/ThingTableViewCell.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

using namespace platform;

ThingTableViewController::ThingTableViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingTableViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("办件列表"), QStringLiteral("BMFWsearch.png"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingTableViewController::actionback);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &ThingTableViewController::searchBtnAction);

    m_resourceTable = new TableView(QRectF(0, 64, Screen::width(), Screen::height() - 64), view());
    m_resourceTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_resourceTable->setShowsVerticalScrollIndicator(false);
    m_resourceTable->setBackgroundColor(Qt::transparent);
    m_resourceTable->setDataSource(this);
    m_resourceTable->setDelegate(this);
    m_loadMore = new LoadMoreControl(m_resourceTable, [this] { requestMoreData(); });

    requestFirstData();
    m_keyword = QStringLiteral("");
}

void ThingTableViewController::keyword(const QString &text)
{
    m_keyword = text;
    requestFirstData();
}

void ThingTableViewController::searchBtnAction()
{
    auto *search = new ThingSelectViewController;
    search->setPage(m_pages.page());
    search->setSysid(m_pages.sysid());
    search->setIsMyThing(m_pages.isMyThing());
    const QPointer<ThingTableViewController> self(this);
    search->setDelegate({[self](const QString &text) {
        if (self)
            self->keyword(text);
    }});
    LdxxLook::push(*this, search);
}

void ThingTableViewController::requestFirstData()
{
    m_hud = LdxxLook::addHud(*this);
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    m_pages.first(
        m_keyword,
        [this](const QVariantMap &reply, const QList<QVariantMap> &rows) {
            m_dataArray = rows;
            QVariantMap summary;
            for (const auto &[key, as] : {std::pair{"result", "result"}, {"message", "message"}, {"hasmore", "heavMore"}}) {
                if (reply.contains(QString::fromLatin1(key)))
                    summary.insert(QString::fromLatin1(as), reply.value(QString::fromLatin1(key)));
            }
            responceFirstData(summary);
            if (m_hud)
                m_hud->hide(true, LdxxLook::outcomeSeconds);
        },
        [this](const Failure &) {
            if (m_hud)
                LdxxLook::showOutcome(m_hud, QStringLiteral("请求超时"));
        });
}

void ThingTableViewController::responceFirstData(const QVariantMap &summary)
{
    if (!m_dataArray.isEmpty()) {
        m_isMore = QStringLiteral("%1").arg(Values::text(summary.value(QStringLiteral("heavMore"))).value_or(QStringLiteral("(null)")));
        if (m_alertLabel)
            m_alertLabel->removeFromSuperview();
    } else {
        if (!m_alertLabel) {
            m_alertLabel = new Label(QRectF(0, 84, 320, 50));
            m_alertLabel->setTextColor(Qt::gray);
            m_alertLabel->setBackgroundColor(Qt::transparent);
            m_alertLabel->setFont(Font::systemFontOfSize(18));
            m_alertLabel->setTextAlignment(Qt::AlignCenter);
        }
        m_alertLabel->setText(Values::text(summary.value(QStringLiteral("message"))).value_or(QString()));
        view()->addSubview(m_alertLabel);
        m_alertLabel->show();
    }
    m_resourceTable->reloadData();
}

void ThingTableViewController::requestMoreData()
{
    m_pages.next(
        m_keyword,
        [this](const QVariantMap &reply, const QList<QVariantMap> &rows) {
            m_dataArray += rows;
            m_isMore = QStringLiteral("%1").arg(Values::text(reply.value(QStringLiteral("hasmore"))).value_or(QStringLiteral("(null)")));
            m_loadMore->endLoading();
            m_resourceTable->reloadData();
        },
        [this](const Failure &) { m_loadMore->endLoading(); });
}

void ThingTableViewController::actionback()
{
    LdxxLook::pop(*this);
}

int ThingTableViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *ThingTableViewController::matterCell(TableView *table, const QList<QVariantMap> &rows, int row)
{
    const QString identifier = QStringLiteral("ThingTableViewCell");
    auto *cell = qobject_cast<ThingTableViewCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ThingTableViewCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    }
    cell->setCellData(rows, row);
    return cell;
}

TableViewCell *ThingTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return matterCell(table, m_dataArray, indexPath.row);
}

double ThingTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return rowHeight;
}

void ThingTableViewController::openMatter(ViewController &screen, const QVariantMap &row)
{
    auto *matter = new ThingArticalViewController;
    matter->setTransactid(Values::textOf(row, QStringLiteral("id")));
    LdxxLook::push(screen, matter);
}

void ThingTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    openMatter(*this, m_dataArray.value(indexPath.row));
}
