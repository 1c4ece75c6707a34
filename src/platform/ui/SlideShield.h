#pragma once

#include <QWidget>

namespace platform {

// Lies over a container while a screen or a menu slides in it, so that no touch reaches the
// views under it then, as the device takes no touch during such a slide. A touch that came down
// on it is kept from them until it lifts, though the slide has ended; after that it goes.
class SlideShield : public QWidget
{
    Q_OBJECT
public:
    explicit SlideShield(QWidget *container);

    void slideEnded();

protected:
    bool event(QEvent *event) override;

private:
    bool m_touched = false;
    bool m_slideOver = false;
};

} // namespace platform
