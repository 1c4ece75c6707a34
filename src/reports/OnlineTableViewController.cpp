/*
 * Lists the cached questionnaires and decides what a tap on one opens. The row's state and the
 * locally stored answer marker go through opensFor, which picks the form, the results or nothing,
 * and didSelectItem pushes the matching screen. What this list shares with others is left to
 * SurveyListScreen.
 */
#include "reports/OnlineTableViewController.h"

#include "reports/OnlinListCell.h"
#include "reports/OnlineArticleViewController.h"
#include "reports/OnlineWebViewController.h"
#include "util/GuideLocalStorage.h"

#include "platform/core/Values.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using namespace platform;

// The list starts without a parent because this object is still being built; the constructor it
// delegates to adopts it.
OnlineTableViewController::OnlineTableViewController(QObject *parent)
    : OnlineTableViewController(new OnlineList(nullptr), parent)
{
}

OnlineTableViewController::OnlineTableViewController(OnlineList *list, QObject *parent)
    : SurveyListScreen(QStringLiteral("网上调查"), QStringLiteral("onlineBigImage.png"), list, parent)
    , m_list(list)
{
    // From here the screen owns the list, including one passed in by a caller.
    m_list->setParent(this);
}

int OnlineTableViewController::pageSize() const
{
    // The list's page text holds the number of rows in a page, not a page's position.
    return Values::intValue(page());
}

// State "1" gives the form, or the results once answered; "2" gives the results either way. A
// missing state or another value gives nothing, and the tap is ignored.
std::optional<OnlineTableViewController::Opens> OnlineTableViewController::opensFor(const OnlineListEntity &questionnaire, bool answered)
{
    const QString state = questionnaire.surveyState.value_or(QString());
    if (state == QLatin1String("1"))
        return answered ? Opens::Results : Opens::Form;
    if (state == QLatin1String("2"))
        return Opens::Results;
    return std::nullopt;
}

bool OnlineTableViewController::isAnswered(const OnlineListEntity &questionnaire)
{
    const std::optional<QVariantMap> markers = GuideLocalStorage().getOnlineState();
    // Markers are keyed by surveyID; with no stored markers at all the questionnaire counts as
    // unanswered.
    return markers && markers->contains(questionnaire.surveyID.value_or(QString()));
}

TableViewCell *OnlineTableViewController::cellForItem(TableView *table, int item)
{
    auto *cell = qobject_cast<OnlinListCell *>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new OnlinListCell(TableViewCell::Style::Default, cellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const OnlineListEntity &entity = onlineData().at(item);
    // Missing texts are set as empty ones, so a reused cell does not keep the previous row's.
    cell->titleLable()->setText(entity.titleStr.value_or(QString()));
    cell->starTime()->setText(entity.startTime.value_or(QString()));
    cell->endTime()->setText(entity.endTime.value_or(QString()));
    return cell;
}

void OnlineTableViewController::didSelectItem(int item)
{
    const OnlineListEntity &questionnaire = onlineData().at(item);
    const std::optional<Opens> opens = opensFor(questionnaire, isAnswered(questionnaire));
    NavigationController *navigation = navigationController();
    if (!opens || !navigation)
        return;
    if (*opens == Opens::Form) {
        navigation->pushViewController(new OnlineWebViewController, true);
        return;
    }
    auto *results = new OnlineArticleViewController;
    // Needed for the back button: without a marker the results screen would not leave on a tap.
    results->setBackToViewController(OnlineArticleViewController::fromList);
    navigation->pushViewController(results, true);
}
