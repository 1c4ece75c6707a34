#pragma once

#include "reports/SurveyListEntity.h"
#include "reports/SurveyListScreen.h"
#include "reports/SurveyPagedList.h"
#include "reports/SurveyServer.h"

#include <QList>

using SurveyViewControllerDelegate = SurveyListDelegate;
using SurveyList = SurveyPagedList<SurveyListEntity, SurveyServer, &SurveyServer::requestSurveyList>;

// The opinion-solicitation column ("意见征集"): the cached solicitations of SURVEY under a
// banner, refreshed and paged through the solicitation service. A tapped item opens the reader
// on a copy of the list at that item.
class SurveyViewController : public SurveyListScreen
{
    Q_OBJECT
public:
    explicit SurveyViewController(QObject *parent = nullptr);

    const QList<SurveyListEntity> &surveyData() const { return m_list->rows(); }
    SurveyList *list() const { return m_list; }
    QString page() const { return m_list->page(); }
    QString orderType() const { return m_list->orderType(); }
    QString max_id() const { return m_list->max_id(); }
    QString topId() const { return m_list->topId(); }

    static inline const QString cellIdentifier = QStringLiteral("SurveyViewCell");

protected:
    int itemCount() const override { return int(surveyData().size()); }
    int pageSize() const override;
    bool readCachedPage() override { return m_list->readCachedPage(); }
    platform::TableViewCell *cellForItem(platform::TableView *table, int item) override;
    void didSelectItem(int item) override;

private:
    SurveyViewController(SurveyList *list, QObject *parent);

    SurveyList *m_list;
};
