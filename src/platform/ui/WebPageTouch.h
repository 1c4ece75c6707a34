#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace platform {

// The finger on a web page, as the device's web view takes it: the mouse's press, moves and
// release reach the page as one finger's touch, so the page scrolls under a drag, carries on
// after a flick and stops at its ends, and takes a tap on a link, a picture or a field as a tap;
// a drag never clicks and never selects. The wheel still scrolls it. A touch that a recognizer
// around the page takes (a pager's turn, a swipe back) is taken from the page.
class WebPageTouch : public QObject
{
    Q_OBJECT
public:
    explicit WebPageTouch(QObject *parent = nullptr);

    // The engine's input view, which the engine may replace when it makes a new page.
    void follow(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forward(const QMouseEvent *mouse, QEvent::Type touchType);
    void cancel();

    QPointer<QWidget> m_page;
    bool m_touching = false;
    quint64 m_lastTimestamp = 0;
};

} // namespace platform
