#pragma once

#include "platform/ui/TextRange.h"
#include "platform/ui/ViewBase.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>

class QEasingCurve;
class QVariantAnimation;

namespace platform {

class PanGestureRecognizer;

// The device's multi-line text view, which is a scroll view of its own: a drag along it scrolls
// its text when it holds more than it shows (else the drag is left to what holds the view),
// glides on after a flick and comes back from past an end; a drag never selects and never
// begins editing, a tap does. Its text is plain. Delegate calls are optional slots (empty: not
// answered); every change the user makes (keys, the input method, the edit menu, a drop) is
// asked about, and one refused by shouldChangeTextInRange is taken back as if never made, and
// leaves nothing to undo or redo. A paste or a drop is an undo step of its own. Every change
// the user makes is posted to the default notification centre as textDidChangeNotification()
// with the view as its object.
class TextView : public ViewBase<QTextEdit>
{
    Q_OBJECT
public:
    static QString textDidChangeNotification() { return QStringLiteral("TextViewTextDidChangeNotification"); }

    explicit TextView(QWidget *parent = nullptr);
    explicit TextView(const QRectF &frame, QWidget *parent = nullptr);
    ~TextView() override;

    // While the delegate is asked about a change, the text before it, as the delegate is asked
    // first on the device.
    QString text() const { return m_asking ? m_accepted : toPlainText(); }
    // Changes from code are not the user's: nothing is asked or posted.
    void setText(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    bool isEditable() const { return !isReadOnly(); }
    // Text that is only read is never selected.
    void setEditable(bool editable);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return hasFocus(); }

    // The bar over the keyboard while the view is first responder: laid across the window, its
    // foot on the keyboard's top edge, and hidden once the view gives up the keyboard. The view
    // owns it.
    QWidget *inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(QWidget *view);

    // Room left below the text inside the view, which the text scrolls past.
    double bottomContentInset() const { return viewportMargins().bottom(); }
    void setBottomContentInset(double inset);
    // The text's scroll position back at its top, over the duration (at once for 0).
    void scrollToTop(double seconds);

    using ShouldChange = std::function<bool(TextView *view, TextRange range, const QString &replacement)>;
    using ViewCall = std::function<void(TextView *view)>;
    void setShouldChangeTextInRange(ShouldChange call) { m_shouldChange = std::move(call); }
    void setDidChange(ViewCall call) { m_didChange = std::move(call); }
    void setDidBeginEditing(ViewCall call) { m_didBegin = std::move(call); }
    void setDidEndEditing(ViewCall call) { m_didEnd = std::move(call); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void changed();
    // Asks the delegate about the change the user made; a refused change is taken back, and a
    // text the delegate set meanwhile is made instead.
    bool mayChange(TextRange range, const QString &replacement);
    // Takes the last change back without a trace, leaving the text before it.
    void takeBack(const QString &before);
    // Makes the view's text the given one by one edit of the range that differs; answers the
    // position after the edit.
    int editInto(const QString &text);
    bool mayBeginDragging() const;
    void dragged();
    // How far the text is scrolled from its top, in points, past an end while it bounces.
    double scrolledTo() const;
    void scrollTo(double offset);
    void glideTo(double offset, double seconds, const QEasingCurve &curve);
    void stopGliding();
    void placeInputAccessoryView();

    QColor m_textColor = Qt::black;
    QString m_accepted;
    bool m_quiet = false;
    bool m_asking = false;
    ShouldChange m_shouldChange;
    ViewCall m_didChange;
    ViewCall m_didBegin;
    ViewCall m_didEnd;
    QPointer<QWidget> m_inputAccessoryView;
    PanGestureRecognizer *m_pan;
    QPointer<QVariantAnimation> m_glide;
    double m_dragStart = 0;
    // How far the text is past its top (below 0) or its end (above 0).
    double m_overscroll = 0;
};

} // namespace platform
