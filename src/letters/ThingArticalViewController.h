#pragma once

#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

class TopView;

namespace platform {
class WebView;
}

// One matter's page from the interaction server, by acceptance number and query code
// ("byQuery" "YES") or by id. A page whose text holds "error" means there is no such matter:
// "没有相关办件", and the page stays empty.
class ThingArticalViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit ThingArticalViewController(QObject *parent = nullptr);

    QString byQuery() const { return m_byQuery; }
    void setByQuery(const QString &byQuery) { m_byQuery = byQuery; }
    QString transactno() const { return m_transactno; }
    void setTransactno(const QString &transactno) { m_transactno = transactno; }
    QString querycode() const { return m_querycode; }
    void setQuerycode(const QString &querycode) { m_querycode = querycode; }
    QString transactid() const { return m_transactid; }
    void setTransactid(const QString &transactid) { m_transactid = transactid; }
    platform::WebView *webView() const { return m_webView; }
    platform::ProgressHud *hud() const { return m_hud; }
    TopView *navigationBar() const { return m_navigationBar; }

    // The request dictionary: by pair or by id.
    QVariantMap requestParams() const;
    void requestData();
    void actionback();

protected:
    void viewDidLoad() override;

private:
    QString m_byQuery;
    QString m_transactno;
    QString m_querycode;
    QString m_transactid;
    platform::WebView *m_webView = nullptr;
    QPointer<platform::ProgressHud> m_hud;
    TopView *m_navigationBar = nullptr;
};
