/*
 * Lists the solicitations and opens the reader on the one tapped. The screen base class gets its
 * title, image and paged list from the constructors, while this class fills the cells and handles
 * the selection. Both work by row number on surveyData().
 */
#include "reports/SurveyViewController.h"

#include "reports/SurveyPageViewController.h"
#include "reports/SurveyViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using namespace platform;

SurveyViewController::SurveyViewController(QObject *parent)
    : SurveyViewController(new SurveyList(nullptr), parent)
{
}

SurveyViewController::SurveyViewController(SurveyList *list, QObject *parent)
    : SurveyListScreen(QStringLiteral("意见征集"), QStringLiteral("SolicitationBigImage.png"), list, parent)
    , m_list(list)
{
    // The list has to exist before the base class is constructed, so the public constructor makes
    // it without a parent; from here on it is deleted with this controller.
    m_list->setParent(this);
}

int SurveyViewController::pageSize() const
{
    return Values::intValue(page());
}

TableViewCell *SurveyViewController::cellForItem(TableView *table, int item)
{
    auto *cell = qobject_cast<SurveyViewCell *>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new SurveyViewCell(TableViewCell::Style::Default, cellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const SurveyListEntity &entity = surveyData().at(item);
    // A reused cell still holds its former row's texts, so each label is set every time, to empty
    // when the value is absent.
    cell->titleLable()->setText(entity.titleStr.value_or(QString()));
    cell->starTime()->setText(entity.startTime.value_or(QString()));
    cell->endTime()->setText(entity.endTime.value_or(QString()));
    return cell;
}

void SurveyViewController::didSelectItem(int item)
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *reader = new SurveyPageViewController;
    reader->setIndexOfPage(item);
    // The reader keeps its own copy of the list, so the tapped row number stays valid there even
    // if this list changes later. Index and list are set before the push because the reader builds
    // its first page from them.
    reader->setPageContent(surveyData());
    navigation->pushViewController(reader, true);
}
