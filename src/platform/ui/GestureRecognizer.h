#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace platform {

// A touch gesture over a view and everything in it, read from the real mouse events that reach
// the view's tree. Subclasses decide when it is recognised; triggered() is the target-action.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void pressed(QWidget *target) = 0;
    // Answers whether the event must be kept from the view under the finger.
    virtual bool moved() = 0;
    virtual bool released() = 0;

    bool mayBegin();
    void setState(State state);
    QPointF startGlobal() const { return m_startGlobal; }
    QPointF currentGlobal() const { return m_currentGlobal; }
    qint64 elapsedMilliseconds() const { return m_clock.elapsed(); }

private:
    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_tracking = false;
    ShouldBegin m_shouldBegin;
    QPointF m_startGlobal;
    QPointF m_currentGlobal;
    QElapsedTimer m_clock;
    const QEvent *m_lastEvent = nullptr;
    quint64 m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace platform
