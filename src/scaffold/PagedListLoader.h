#pragma once

#include "util/CacheMerge.h"
#include "util/Failure.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The request cycle every paged list runs, whatever its rows. A refresh asks for the first page,
// more for the page after the last row: each request posts "type" (by default "1" refresh, "2"
// more), the list's fields, the paging anchor taken from the rows (the first row for a refresh, the
// last for more) and the stamp the list's cache holds as "flag", each only when not blank. The
// answer is merged into the cache and the page read back from it: after a refresh without the
// anchor, replacing the rows; after more with it, after the rows. Then the page is reported, or
// the failure with its reason.
//
// Requests are not serialised: each answer is taken for the request that asked. They belong to
// the loader, so nothing is reported once it is gone. A refresh drops every request still in
// flight: its answer, should it come, is neither merged nor taken nor reported, and a dropped
// more ends at once as a page that brought nothing, so the screen's footer never waits for it.
// A list adds only how to post and merge, which stamp it holds, and how to read and take a page
// (PagedList).
class PagedListLoader : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Refresh, More };
    Q_ENUM(Kind)

    void refresh() { load(Kind::Refresh); }
    void more() { load(Kind::More); }
    void load(Kind kind);

    // How many rows the list holds.
    virtual qsizetype rowCount() const = 0;

    // The type, the anchor fields and the stamp of the last request.
    QString type() const { return m_type; }
    QVariantMap anchor() const { return m_anchor; }
    QString stamp() const { return m_stamp; }

signals:
    // The page is in the rows; changed tells whether they were replaced or grew.
    void pageReady(PagedListLoader::Kind kind, bool changed);
    // Nothing new came. When the server answered with a refusal or a reply that does not parse,
    // the rows took the cache's page all the same, as after any answer; otherwise they stayed.
    void failed(PagedListLoader::Kind kind, const Failure &failure);

protected:
    using Merged = std::function<void(CacheMerge::Outcome outcome)>;
    using Failed = std::function<void(const Failure &failure)>;

    explicit PagedListLoader(QObject *parent);

    // The "type" a request of the kind posts.
    virtual QString typeOf(Kind kind) const;
    // The list's own fields of every request.
    virtual QVariantMap fields() const = 0;
    // The anchor fields of a request of the kind; none while there are no rows.
    virtual QVariantMap anchorFields(Kind kind) const = 0;
    // The stamp the list's cache holds, blank for none.
    virtual QString storedStamp() const = 0;
    // Posts a request on behalf of the loader, owned by requestOwner(): merged gets the outcome of
    // storing the answer, failed why there is none.
    virtual void fetch(const QVariantMap &params, Merged merged, Failed failed) = 0;
    // The owner of the requests in flight; a refresh lets it go, and its requests with it.
    QObject *requestOwner() const { return m_requests; }
    // Reads the page the params name from the cache into the rows; answers whether they changed.
    virtual bool takePage(Kind kind, const QVariantMap &params) = 0;

private:
    // Lets the requests in flight go and ends each more among them as bringing nothing.
    void dropInFlight();
    void answered(Kind kind, QVariantMap params, const QVariantMap &anchor, CacheMerge::Outcome outcome);
    void report(Kind kind, const Failure &failure);

    QString m_type;
    QVariantMap m_anchor;
    QString m_stamp;
    QObject *m_requests;
    int m_moresInFlight = 0;
};
