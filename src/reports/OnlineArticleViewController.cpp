/*
 * Asks for the results once, when the view loads, and draws them from m_onlineData, which the
 * table's callbacks index by section. Row 0 of a section is the question and row n is answer n -
 * 1, a shift that the row count, the heights and the cells must share. Heights are worked out
 * apart from the cells, so the numbers in heightForRowAtIndexPath have to follow the frames set in
 * cellForRowAtIndexPath. The back button depends on a marker that the opener sets before pushing
 * the screen.
 */
#include "reports/OnlineArticleViewController.h"

#include "reports/AnswerBarView.h"
#include "reports/AnswerCell.h"
#include "reports/OnlineCell.h"
#include "reports/OnlineServer.h"
#include "reports/OnlineTableViewController.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"

#include <algorithm>

using namespace platform;

namespace {

const QString titleIdentifier = QStringLiteral("cell");
const QString answerIdentifier = QStringLiteral("answerCell");

// Both the row's height and the answer label's frame come from this one measure, so they stay in
// step when the font or the width changes.
double answerHeight(const QVariantMap &answer)
{
    return TextMeasurement::height(Values::textOf(answer, QStringLiteral("answerTitle")), Font::systemFontOfSize(14), 276, 1000);
}

} // namespace

OnlineArticleViewController::OnlineArticleViewController(QObject *parent)
    : ViewController(parent)
{
}

void OnlineArticleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    m_onlineData.clear();
    view()->setBackgroundColor(Palette::pageBackground());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("网上调查"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &OnlineArticleViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    m_tableView = new TableView(QRectF(0, TopView::height, width, Screen::height() - TopView::height));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_tableView);

    // Requested last, because the reply's handler reloads the table made above.
    requsestSurveyList();
}

void OnlineArticleViewController::requsestSurveyList()
{
    // The results interface takes no questionnaire: each key carries its own name.
    QVariantMap params;
    for (const char *key : {"orderType", "topId", "orderId", "flag", "type", "page"})
        params.insert(QString::fromLatin1(key), QString::fromLatin1(key));
    OnlineServer(this).requestOnlineArticle(
        params,
        [this](const OnlineQuestionsReply &reply) {
            // Questions are appended, not replaced: a further load would show them after the
            // present ones unless the list is cleared first, as viewDidLoad does.
            m_onlineData += reply.questions;
            m_tableView->reloadData();
        },
        {});
}

void OnlineArticleViewController::leftButtonAction()
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (m_backToViewController == fromList) {
        navigation->popViewController(true);
        return;
    }
    // A marker that is neither constant, such as the empty text it starts with, leaves the screen
    // where it is.
    if (m_backToViewController != fromForm)
        return;
    // Back past the form to the list beneath it, wherever the list lies on the stack.
    const QList<ViewController *> stack = navigation->viewControllers();
    // The search runs downward from just below this screen, so the nearest list wins. With home,
    // list, form, results on the stack it starts at index 2, passes the form and pops to the list
    // at 1. A screen that is not on the stack gives -2, and the loop is skipped.
    for (qsizetype index = stack.indexOf(this) - 1; index >= 0; --index) {
        if (qobject_cast<OnlineTableViewController *>(stack.at(index))) {
            navigation->popToViewController(stack.at(index), true);
            return;
        }
    }
    navigation->popViewController(true);
}

std::optional<QColor> OnlineArticleViewController::selectColor(int row)
{
    switch (row) {
    case 1:
        return QColor(253, 139, 94);
    case 2:
        return QColor(159, 192, 100);
    case 3:
        return QColor(147, 121, 172);
    case 4:
        return QColor(245, 93, 74);
    case 5:
        return QColor(0, 170, 214);
    case 6:
        return QColor(251, 175, 79);
    // The seventh answer and later ones end here, and the bar is handed the empty value.
    default:
        return std::nullopt;
    }
}

float OnlineArticleViewController::shareOf(const QString &count, const QString &total)
{
    const auto whole = float(Values::doubleValue(total));
    // Negated so that a NaN total is caught along with zero and negative ones, before the
    // division.
    if (!(whole > 0))
        return 0;
    // The clamp keeps the bar within its 250 points: a count of 8 in a total of 5 would give 1.6
    // and becomes 1.
    return std::clamp(float(Values::doubleValue(count)) / whole, 0.0f, 1.0f);
}

QString OnlineArticleViewController::perCentLable(const QString &count, const QString &total)
{
    // A count of 4 in a total of 7 gives a share of 0.5714 and the text "57.1%".
    return QString::asprintf("%.1f", double(shareOf(count, total) * 100.0f)) + QLatin1Char('%');
}

QString OnlineArticleViewController::headerText(const QString &type)
{
    if (type == QLatin1String("0"))
        return QStringLiteral("单选");
    if (type == QLatin1String("1"))
        return QStringLiteral("多选");
    return QString();
}

int OnlineArticleViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_onlineData.size());
}

int OnlineArticleViewController::numberOfRowsInSection(TableView *, int section)
{
    // One more than the answers, for the title row: three answers make four rows.
    return int(m_onlineData.at(section).answerArray.size()) + 1;
}

double OnlineArticleViewController::heightForHeaderInSection(TableView *, int)
{
    return 15;
}

QWidget *OnlineArticleViewController::viewForHeaderInSection(TableView *, int section)
{
    auto *header = new View(QRectF(0, 0, 320, 30));
    header->setBackgroundColor(QColor(226, 226, 226));
    // The label is as tall as the 15 that heightForHeaderInSection returns; change the two
    // together.
    auto *label = new Label(QRectF(0, 0, 30, 15), header);
    label->setTextAlignment(Qt::AlignCenter);
    label->setBackgroundColor(Palette::brandBlue());
    label->setTextColor(Qt::white);
    label->setFont(Font::systemFontOfSize(12));
    label->setText(headerText(m_onlineData.at(section).type));
    return header;
}

double OnlineArticleViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const OnlineEntity &question = m_onlineData.at(indexPath.section);
    if (indexPath.row == 0) {
        const double h = TextMeasurement::height(question.titieName, Font::systemFontOfSize(16), 276, 1000);
        // Twice the text's height, with the text counted as at least 40, which leaves room for the
        // count under the title: a measured 30 gives 80, and 60 gives 120.
        return std::max(h, 40.0) * 2;
    }
    const double h = answerHeight(question.answerArray.at(indexPath.row - 1).toMap());
    // Covers the label, a gap of 5, the bar's 15 and 15 left below. A measured 20 gets a 40-high
    // label, a bar from 45 to 60 and a row of 75; a measured 50 gets a bar from 55 to 70 and a row
    // of 85.
    return h < 40 ? 75 : h + 35;
}

TableViewCell *OnlineArticleViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const OnlineEntity &question = m_onlineData.at(indexPath.section);
    if (indexPath.row == 0) {
        auto *cell = qobject_cast<OnlineCell *>(table->dequeueReusableCellWithIdentifier(titleIdentifier));
        if (!cell)
            cell = new OnlineCell(TableViewCell::Style::Default, titleIdentifier);
        // The cell's layout measures this copy and not the label's text, so both must be set for
        // the height to fit the question.
        cell->setTitiName(question.titieName);
        cell->titleLable()->setText(question.titieName);
        cell->numbers()->setText(question.total ? QStringLiteral("%1人已投").arg(*question.total) : QString());
        return cell;
    }
    auto *cell = qobject_cast<AnswerCell *>(table->dequeueReusableCellWithIdentifier(answerIdentifier));
    if (!cell) {
        cell = new AnswerCell(TableViewCell::Style::Default, answerIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const QVariantMap answer = question.answerArray.at(indexPath.row - 1).toMap();
    const std::optional<QString> count = Values::text(answer.value(QStringLiteral("answerNum")));
    // The frames are chained: the bar's top comes from this label's bottom, and the percentage's
    // place from the bar's right end, so this order must stay.
    cell->answerLable()->setFrame(10, 0, 300, std::max(answerHeight(answer), 40.0));
    // Without a count or a total the bar gets no width and the percentage is blank, which also
    // clears what a reused cell showed before.
    const bool counted = question.total && count;
    const float share = counted ? shareOf(*count, *question.total) : 0.0f;
    // A share of 0.5 makes the bar 125 wide, ending at 135, so the percentage starts at 140; a
    // full share ends at 260.
    cell->bar()->setFrame(10, cell->answerLable()->frame().bottom() + 5, double(share) * 250, 15);
    cell->answerLable()->setText(Values::textOf(answer, QStringLiteral("answerTitle")));
    cell->bar()->setBarColor(selectColor(indexPath.row));
    cell->bar()->setGrade(0.1f);
    const QRectF bar = cell->bar()->frame();
    cell->perCentLable()->setFrame(bar.right() + 5, bar.y(), 50, 15);
    cell->perCentLable()->setText(counted ? perCentLable(*count, *question.total) : QString());
    return cell;
}
