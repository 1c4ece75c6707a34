#pragma once

#include "reports/OnlineEntity.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

// A questionnaire's results: a section per question headed single or multiple choice, a title
// row with how many answered, and a row per answer with the bar and percentage of its share.
// The opener marker says where back goes: from the form, to the questionnaire list beneath it
// (one screen back without one); from the list, one screen back.
class OnlineArticleViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit OnlineArticleViewController(QObject *parent = nullptr);

    QString backToViewController() const { return m_backToViewController; }
    void setBackToViewController(const QString &marker) { m_backToViewController = marker; }
    const QList<OnlineEntity> &onlineData() const { return m_onlineData; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *tableView() const { return m_tableView; }

    void requsestSurveyList();
    void leftButtonAction();

    // The bar colour of the answer at the row (from 1); none past the sixth.
    static std::optional<QColor> selectColor(int row);
    // The share of the count in the total, 0 to 1; 0 when the total is no positive number.
    static float shareOf(const QString &count, const QString &total);
    // The share in percent with one decimal: "57.1%".
    static QString perCentLable(const QString &count, const QString &total);
    // The header text of a question's type: "0" single, "1" multiple, none otherwise.
    static QString headerText(const QString &type);

    int numberOfSectionsInTableView(platform::TableView *table) override;
    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForHeaderInSection(platform::TableView *table, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *table, int section) override;

    static inline const QString fromList = QStringLiteral("网上调查列表");
    static inline const QString fromForm = QStringLiteral("网上调查正文");

protected:
    void viewDidLoad() override;

private:
    QString m_backToViewController;
    QList<OnlineEntity> m_onlineData;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_tableView;
};
