#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

class TouchArbiter;

// A touch gesture over a view and everything in it, read from the real mouse events that reach
// the view's tree. Subclasses decide when it is recognised; triggered() is the target-action.
// Every recognizer over the pressed view takes part in a touch, the deepest view's first; the
// first to begin a drag owns the touch and the others drop out (see TouchArbiter).
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized };

    explicit GestureRecognizer(QWidget *view);
    ~GestureRecognizer() override;

    QWidget *view() const { return m_view; }
    State state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    // Turning a recognizer off in the middle of its drag cancels the drag.
    void setEnabled(bool enabled);
    // Where the finger is, in the given view's points.
    QPointF locationInView(const QWidget *view) const;

    // The delegate's question whether the gesture may begin; when nobody answers it begins.
    using ShouldBegin = std::function<bool(GestureRecognizer *)>;
    void setShouldBegin(ShouldBegin question) { m_shouldBegin = std::move(question); }
    bool answersShouldBegin() const { return static_cast<bool>(m_shouldBegin); }

signals:
    void triggered(platform::GestureRecognizer *recognizer);

protected:
    virtual void pressed(QWidget *target) = 0;
    // Answers whether the event must be kept from the view under the finger.
    virtual bool moved() = 0;
    virtual bool released() = 0;

    bool mayBegin();
    void setState(State state);
    QPointF startGlobal() const { return m_startGlobal; }
    QPointF currentGlobal() const { return m_currentGlobal; }
    // Since the finger came down, by the input's own clock: the moves are measured as the
    // pointer made them, not as late as a busy application took them.
    qint64 elapsedMilliseconds() const;

private:
    friend class TouchArbiter;

    bool hasBegun() const { return m_state == State::Began || m_state == State::Changed; }
    bool takesPartIn(const QWidget *target) const;
    void touchPressed(QWidget *target, const QPointF &global, quint64 timestamp);
    bool touchMoved(const QPointF &global, quint64 timestamp);
    bool touchReleased(const QPointF &global, quint64 timestamp);
    // The touch went on without this recognizer: a drag it began is cancelled, anything else fails.
    void touchCancelled();

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_tracking = false;
    ShouldBegin m_shouldBegin;
    QPointF m_startGlobal;
    QPointF m_currentGlobal;
    quint64 m_startTimestamp = 0;
    quint64 m_currentTimestamp = 0;
    // For input that carries no time of its own.
    QElapsedTimer m_clock;
};

} // namespace platform
