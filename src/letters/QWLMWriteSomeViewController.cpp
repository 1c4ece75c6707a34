/*
 * Gives the shared form page its title and the address of the letter form under the portal's root.
 */
#include "letters/QWLMWriteSomeViewController.h"

#include "util/ServerAddresses.h"

QWLMWriteSomeViewController::QWLMWriteSomeViewController(QObject *parent)
    : PortalFormViewController(QStringLiteral("我要写信"), parent)
{
}

QString QWLMWriteSomeViewController::pageAddress() const
{
    return ServerAddresses::portal() + QStringLiteral("/mail/report/index.do");
}
