#include "columns/BaseMultiColumnViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ColumnRouter.h"
#include "columns/MultiColumn.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/TitleCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {

QVariantMap groupParams(const QString &groupId)
{
    return {{QStringLiteral("cateid"), groupId}};
}

} // namespace

BaseMultiColumnViewController::BaseMultiColumnViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void BaseMultiColumnViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_multiColumnData.clear();
    view()->setBackgroundColor(Palette::pageBackground());

    QRectF tableFrame;
    if (m_isNavgation == OpenerMarkers::noNavigation) {
        const QSize screen = Screen::size();
        tableFrame = QRectF(0, 0, screen.width(), screen.height() - embeddedInset);
    } else {
        const QRectF bounds = view()->bounds();
        tableFrame = QRectF(0, TopView::height, bounds.width(), bounds.height() - TopView::height);
        const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
        m_navigationBar = new TopView(std::nullopt,
                                      fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                      std::nullopt,
                                      fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
        if (Button *left = m_navigationBar->leftButton())
            connect(left, &Button::touchUpInside, this, &BaseMultiColumnViewController::actionBack);
        if (Button *extra = m_navigationBar->extraButton())
            connect(extra, &Button::touchUpInside, this, &BaseMultiColumnViewController::extraButton);
        m_navigationBar->setBackgroundColor(Palette::brandBlue());
        m_navigationBar->titleLabel()->setText(m_resourceName);
        view()->addSubview(m_navigationBar);
    }

    m_multiTableView = new TableView(tableFrame);
    m_multiTableView->setBackgroundColor(Palette::pageBackground());
    m_multiTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_multiTableView->setDataSource(this);
    m_multiTableView->setDelegate(this);
    view()->addSubview(m_multiTableView);

    // Without the marker the cached rows do, but a group nothing has cached yet (the
    // catalogue's) asks for its own rather than stay empty.
    if (m_isFrom == OpenerMarkers::sideMenu || MultiColumn::findInfoList(groupParams(m_resourceId)).isEmpty())
        rerquestDataSource();
    else
        showCached();
}

void BaseMultiColumnViewController::showCached()
{
    const QList<MultiColumnEntity> cached = MultiColumn::findInfoList(groupParams(m_resourceId));
    if (!cached.isEmpty())
        show(cached);
}

void BaseMultiColumnViewController::show(const QList<MultiColumnEntity> &rows)
{
    m_multiColumnData = rows;
    m_multiTableView->reloadData();
}

void BaseMultiColumnViewController::rerquestDataSource()
{
    showCached();
    MultiColumn(this).requsetMultiColumnList(
        groupParams(m_resourceId), [this] { showCached(); },
        [this](const Failure &, const QList<MultiColumnEntity> &cachedSubColumns) { show(cachedSubColumns); });
}

void BaseMultiColumnViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void BaseMultiColumnViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool BaseMultiColumnViewController::shouldDisplayLeftMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool BaseMultiColumnViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

int BaseMultiColumnViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_multiColumnData.size());
}

TableViewCell *BaseMultiColumnViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    auto *cell = qobject_cast<TitleCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new TitleCell(identifier);
    cell->titleLabel()->setText(m_multiColumnData.at(indexPath.row).resourceName.value_or(QString()));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<QString> BaseMultiColumnViewController::itemIdentifierForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return m_multiColumnData.at(indexPath.row).resourceId;
}

double BaseMultiColumnViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return rowHeight;
}

void BaseMultiColumnViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_multiColumnData.size())
        return;
    if (const auto route = ColumnRouter::route(m_multiColumnData.at(indexPath.row), ColumnRouter::groupHasSubColumns))
        ColumnRouter::open(*route, m_makers);
}
