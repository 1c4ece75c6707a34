#pragma once

#include "reading/SearchViewController.h"

// The results of a channel's search box ("搜索结果"): the global search without a search bar of
// its own, searching the keyword it was given as soon as it loads.
class QWLMDSearchViewController : public SearchViewController
{
    Q_OBJECT
public:
    explicit QWLMDSearchViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }

    void leftButtonAction() override;

    static inline const QString noMoreMessage = QStringLiteral("没有更多内容");

protected:
    void viewDidLoad() override;
    QString titleText() const override;
    QRectF buildSearchArea() override;
    QString searchText() const override { return m_keyword; }
    void clearSearchText() override { m_keyword = QString(); }
    QString emptyGroupMessage() const override { return noMoreMessage; }

private:
    QString m_keyword;
};
