#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/TouchArbiter.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {
bool isControl(QWidget *widget)
{
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget)
        || qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
}
} // namespace

TapGestureRecognizer::TapGestureRecognizer(QWidget *view)
    : GestureRecognizer(view)
{
}

void TapGestureRecognizer::pressed(QWidget *target)
{
    m_onControl = false;
    for (QWidget *widget = target; widget && widget != view(); widget = widget->parentWidget()) {
        if (isControl(widget))
            m_onControl = true;
    }
}

bool TapGestureRecognizer::moved()
{
    if (state() == State::Possible && (currentGlobal() - startGlobal()).manhattanLength() >= TouchArbiter::slop)
        setState(State::Failed);
    return false;
}

bool TapGestureRecognizer::released()
{
    if (state() == State::Possible && !m_onControl && mayBegin())
        setState(State::Recognized);
    return false;
}

} // namespace platform
