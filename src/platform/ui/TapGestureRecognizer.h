#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// One tap: the finger lifts near where it came down. Taps on buttons and other controls are
// theirs, not the gesture's.
class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    explicit TapGestureRecognizer(QWidget *view);

protected:
    void pressed(QWidget *target) override;
    bool moved() override;
    bool released() override;

private:
    bool m_onControl = false;
};

} // namespace platform
