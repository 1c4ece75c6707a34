#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

class QEvent;
class QMouseEvent;
class QWidget;

namespace platform {

class GestureRecognizer;

// Hands the one touch of the mouse to the gesture recognizers. When the finger comes down,
// every recognizer over the pressed view takes part, the deepest view's first (so a child's drag
// is never taken by a pager or the side menu around it). The first to begin a drag owns the
// touch and the others drop out; the owner sees every later move and the release wherever they
// are delivered, and a touch that ends unseen (a move with no button held, a new press) cancels it.
class TouchArbiter : public QObject
{
    Q_OBJECT
public:
    static void enrol(GestureRecognizer *recognizer);
    static void withdraw(GestureRecognizer *recognizer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TouchArbiter(QObject *parent);
    static TouchArbiter *instance(bool create);

    bool seenAlready(const QMouseEvent *mouse);
    void press(QWidget *target, const QPointF &global);
    bool move(const QPointF &global);
    bool release(const QPointF &global);
    void cancel();
    void dropAllBut(GestureRecognizer *owner);

    QList<GestureRecognizer *> m_recognizers;
    QList<GestureRecognizer *> m_participants;
    GestureRecognizer *m_owner = nullptr;
    int m_lastType = 0;
    quint64 m_lastTimestamp = 0;
    QPointF m_lastGlobal;
};

} // namespace platform
