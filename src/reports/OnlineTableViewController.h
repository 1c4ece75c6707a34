#pragma once

#include "reports/OnlineListEntity.h"
#include "reports/OnlineServer.h"
#include "reports/SurveyListScreen.h"
#include "reports/SurveyPagedList.h"

#include <QList>

#include <optional>

using OnlineTableViewControllerDelegate = SurveyListDelegate;
using OnlineList = SurveyPagedList<OnlineListEntity, OnlineServer, &OnlineServer::requestOnlineList>;

// The questionnaire column ("网上调查"): the cached questionnaires of ONLINE under a banner,
// refreshed and paged through the questionnaire service. An open questionnaire opens its form
// until this device has answered it, then its results; a closed one opens its results.
class OnlineTableViewController : public SurveyListScreen
{
    Q_OBJECT
public:
    explicit OnlineTableViewController(QObject *parent = nullptr);

    const QList<OnlineListEntity> &onlineData() const { return m_list->rows(); }
    OnlineList *list() const { return m_list; }
    QString page() const { return m_list->page(); }
    QString orderType() const { return m_list->orderType(); }
    QString max_id() const { return m_list->max_id(); }
    QString topId() const { return m_list->topId(); }

    // What a tap on a questionnaire opens, by its state and whether this device answered it.
    enum class Opens { Form, Results };
    static std::optional<Opens> opensFor(const OnlineListEntity &questionnaire, bool answered);
    // Whether the answered markers hold the questionnaire.
    static bool isAnswered(const OnlineListEntity &questionnaire);

    static inline const QString cellIdentifier = QStringLiteral("SurveyViewCell");

protected:
    int itemCount() const override { return int(onlineData().size()); }
    int pageSize() const override;
    bool readCachedPage() override { return m_list->readCachedPage(); }
    platform::TableViewCell *cellForItem(platform::TableView *table, int item) override;
    void didSelectItem(int item) override;

private:
    OnlineTableViewController(OnlineList *list, QObject *parent);

    OnlineList *m_list;
};
