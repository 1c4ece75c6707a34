/*
 * Shows the opinions on a solicitation as a table of cards. The list object holds the data, and
 * the binding joins it to the table, the refresh control and the footer, so pulls, drags and cell
 * requests are passed on to it. Row heights and label frames both come from textHeight, which
 * keeps a card and its row in step.
 */
#include "reports/CommentListViewController.h"

#include "reports/CommentListCell.h"
#include "reports/SurveyLoadFooter.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"

#include <cmath>

using namespace platform;

namespace {
const QString cellIdentifier = QStringLiteral("cell");
// The opinion's label width, used both to measure the drawn text and to set the frame; the two
// must stay equal for the box to fit.
constexpr double textWidth = 280;
} // namespace

CommentListViewController::CommentListViewController(QObject *parent)
    : ViewController(parent)
    , m_list(new SurveyCommentList(this))
{
}

void CommentListViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    view()->setBackgroundColor(Palette::pageBackground());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("意见列表"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &CommentListViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    m_commentListTableView = new TableView(QRectF(0, TopView::height, width, Screen::height() - TopView::height));
    m_commentListTableView->setDataSource(this);
    m_commentListTableView->setDelegate(this);
    m_commentListTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_commentListTableView->setBackgroundColor(Palette::pageBackground());

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setTintColor(Qt::white);
    view()->addSubview(m_commentListTableView);
    // The binding needs the list and the table, so it is made after both and before the first
    // refresh.
    m_binding = new PagedTableBinding(m_list, m_commentListTableView, this);
    m_binding->setRefreshControl(m_refreshControl);
    m_binding->loadMoreAtLastRow(Values::intValue(page()), &SurveyLoadFooter::make);

    // Last, so that the table and its binding are ready for whatever the refresh brings.
    m_list->refresh();
}

void CommentListViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void CommentListViewController::pullToRefresh()
{
    m_binding->pullToRefresh();
}

void CommentListViewController::dragToGetMore()
{
    m_binding->dragToGetMore();
}

// Gives the height from which both the row and the text box are derived. The text is measured at
// size 16 and width 276, then again in the face and width it is drawn with. The first figure
// stands if its box holds the drawn text; otherwise the drawn height less 5 is used. With 61 drawn
// and too small a box, the result is 56.
double CommentListViewController::textHeight(const CommentEntity &comment)
{
    const QString text = comment.titleName.value_or(QString());
    const double measured = TextMeasurement::height(text, Font::systemFontOfSize(16), 276, 1000);
    const double drawn = std::ceil(TextMeasurement::height(text, CommentListCell::textFont(), textWidth, 1000));
    return textBoxHeight(measured) >= drawn ? measured : drawn - 5;
}

int CommentListViewController::numberOfRowsInSection(TableView *, int)
{
    return int(commentData().size());
}

double CommentListViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const double h = textHeight(commentData().at(indexPath.row));
    // A short opinion gets a fixed row: a height of 30 gives 90, and 60 gives 110. At 40 both
    // rules meet at 90, so there is no jump.
    return h < 40 ? 90 : h + 50;
}

TableViewCell *CommentListViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Tells the binding which row is being shown, so that it can load more at the last one; it has
    // to run for reused cells as well as new ones.
    m_binding->cellRequested(indexPath.row);
    auto *cell = qobject_cast<CommentListCell *>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new CommentListCell(TableViewCell::Style::Default, cellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const CommentEntity &comment = commentData().at(indexPath.row);
    // Set on every call, since a reused cell still has the frames and texts of another opinion.
    cell->titleLable()->setFrame(10, 10, textWidth, textBoxHeight(textHeight(comment)));
    cell->titleLable()->setText(comment.titleName.value_or(QString()));
    const QRectF title = cell->titleLable()->frame();
    // Each frame is placed from the one before it, so the order of these steps matters. A title
    // box 60 high spans 10 to 70, which puts the time and the author at 75 to 90.
    cell->starTime()->setFrame(title.x(), title.bottom() + 5, 100, 15);
    cell->starTime()->setText(comment.opinionTime.value_or(QString()));
    const QRectF time = cell->starTime()->frame();
    cell->name()->setFrame(time.right() + 120, time.y(), 80, 15);
    cell->name()->setText(comment.personName.value_or(QString()));
    // Comes last because the card's height is taken from the author's label: a lower edge at 90
    // makes the card 95 high.
    cell->bottom()->setFrame(10, 10, 300, cell->name()->frame().bottom() + 5);
    return cell;
}
