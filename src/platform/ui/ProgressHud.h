#pragma once

#include "platform/ui/ViewBase.h"

#include <QPointer>
#include <QTimer>

#include <atomic>

#include <functional>

namespace platform {

// A box centred over a view that tells the user something is going on: a spinner, a progress
// pie or ring, a custom view or text alone, with a label and a details label. Shown and hidden
// with a fade; it can run work off the main thread while it shows and hide itself once the
// work has returned.
class ProgressHud : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Determinate, AnnularDeterminate, CustomView, Text };

    // Made over the view and filling it; the caller adds it on top (addSubview) or lets show()
    // do it.
    explicit ProgressHud(QWidget *view);

    // Every overlay directly in the view.
    static QList<ProgressHud *> allHudsForView(QWidget *view);
    // Hides all of them, animated or not; answers how many there were.
    static int hideAllHudsForView(QWidget *view, bool animated);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    QString detailsLabelText() const { return m_detailsText; }
    void setDetailsLabelText(const QString &text);
    // Thread-safe: the change reaches the screen on the main thread.
    float progress() const { return m_progress; }
    void setProgress(float progress);
    QWidget *customView() const { return m_customView; }
    void setCustomView(QWidget *view);
    bool dimBackground() const { return m_dimBackground; }
    void setDimBackground(bool dim);
    bool isSquare() const { return m_square; }
    void setSquare(bool square);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    double xOffset() const { return m_xOffset; }
    void setXOffset(double offset);
    double yOffset() const { return m_yOffset; }
    void setYOffset(double offset);
    // Touches over the view (a bar whose buttons stay usable while the overlay turns) reach it:
    // the overlay leaves the view's place out, so it neither takes its touches nor dims it.
    void leaveTouchesTo(QWidget *view);

    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelaySeconds);
    bool isShowing() const { return m_showing; }
    // The box in the overlay's points.
    QRectF boxFrame() const;

    // Shows while the work runs on a thread of its own, then hides on the main thread and
    // calls completion once hidden.
    void showWhileExecuting(std::function<void()> work, bool animated, std::function<void()> completion = {});

    using HudWasHidden = std::function<void(ProgressHud *)>;
    // The delegate's optional notice that the overlay was hidden; empty when not answered.
    void setHudWasHidden(HudWasHidden notice) { m_wasHidden = std::move(notice); }

    static constexpr double fadeSeconds = 0.3;

signals:
    void hidden();

protected:
    void paintContent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishHiding();
    void leaveOutTouchedView();
    QSizeF textBlockSize() const;

    Mode m_mode = Mode::Indeterminate;
    QString m_labelText;
    QString m_detailsText;
    std::atomic<float> m_progress{0};
    QPointer<QWidget> m_customView;
    bool m_dimBackground = false;
    bool m_square = false;
    double m_margin = 20;
    double m_xOffset = 0;
    double m_yOffset = 0;
    bool m_removeOnHide = false;
    bool m_showing = false;
    int m_spinnerStep = 0;
    QTimer m_spin;
    QTimer m_delayedHide;
    HudWasHidden m_wasHidden;
    QPointer<QWidget> m_touchedView;
};

} // namespace platform
