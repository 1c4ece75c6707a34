/*
 * Shows one fixed text for a failed request, whatever the failure.
 */
#include "columns/ListFailureMessage.h"

#include "widgets/TimedMessage.h"

void ListFailureMessage::show(QWidget *over, const Failure &failure)
{
    if (failure.isUnusableReply())
        return;
    TimedMessage::show(over, text, seconds);
}
