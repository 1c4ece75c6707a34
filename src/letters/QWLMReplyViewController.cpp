/*
 * Shows the portal's article list for one fixed column, leaving the work to a list controller
 * whose view it places below the bar.
 */
#include "letters/QWLMReplyViewController.h"

#include "util/ServerAddresses.h"

#include "platform/ui/View.h"

QWLMReplyViewController::QWLMReplyViewController(const ScreenMakers &makers, QObject *parent)
    : HubPageViewController(parent)
    , m_makers(makers)
{
}

void QWLMReplyViewController::viewDidLoad()
{
    HubPageViewController::viewDidLoad();
    // Replaces whatever setResourceId stored, and must come before the list is built, which gets
    // its column from m_resourceId.
    m_resourceId = repliesColumn;
    const QRectF bounds = view()->bounds();
    // Keeps the top 64 for the bar: a view 480 high gives a list 416 high.
    m_infoTable = new BaseInfoTableViewController(m_makers, QRectF(bounds.x(), bounds.y() + 64, bounds.width(), bounds.height() - 64), m_resourceId,
                                                  QStringLiteral("1"), QStringLiteral("20"), true, 2,
                                                  ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                  ServerAddresses::portalInterface(QStringLiteral("infolist.do")), QString(),
                                                  BaseInfoTableViewControllerDelegate(), navigationController(), this);
    view()->addSubview(m_infoTable->view());
}
