#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapToFocus.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <cmath>

namespace platform {

TextView::TextView(QWidget *parent)
    : ViewBase<QPlainTextEdit>(parent)
    , m_pan(new PanGestureRecognizer(this))
{
    m_pan->setShouldBegin([this](GestureRecognizer *) { return mayBeginDragging(); });
    connect(m_pan, &GestureRecognizer::triggered, this, &TextView::dragged);
    setFrameShape(QFrame::NoFrame);
    // The device's text view has no desktop scroll bars.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing is first responder until tapped or asked; a tap on text that is only read begins
    // nothing.
    new TapToFocus(this, viewport(), [this](QPoint at) {
        if (isReadOnly())
            return;
        setFocus(Qt::MouseFocusReason);
        setTextCursor(cursorForPosition(at));
    });
    setFont(Font::systemFontOfSize(12));
    setBackgroundColor(Qt::white);
    viewport()->setAutoFillBackground(false);
    setTextColor(Qt::black);
    connect(this, &QPlainTextEdit::textChanged, this, &TextView::changed);
}

TextView::TextView(const QRectF &frame, QWidget *parent)
    : TextView(parent)
{
    setFrame(frame);
}

TextView::~TextView()
{
    // Laid in the window while shown, so not always among the view's children.
    delete m_inputAccessoryView;
}

void TextView::setInputAccessoryView(QWidget *view)
{
    if (m_inputAccessoryView != view)
        delete m_inputAccessoryView;
    m_inputAccessoryView = view;
    if (!view)
        return;
    view->setParent(this);
    view->hide();
    if (hasFocus())
        placeInputAccessoryView();
}

void TextView::placeInputAccessoryView()
{
    QWidget *host = window();
    m_inputAccessoryView->setParent(host);
    Layer *bar = Layer::of(m_inputAccessoryView);
    // As on the device, the bar takes the keyboard's width, whatever width it was made with.
    const double height = bar->frame().height();
    bar->setFrame(QRectF(0, host->height() - Screen::keyboardHeight - height, host->width(), height));
    m_inputAccessoryView->show();
    m_inputAccessoryView->raise();
}

void TextView::paintEvent(QPaintEvent *event)
{
    // The viewport draws the content alone; the view itself draws what lies under it.
    paintContent(event);
}

bool TextView::event(QEvent *event)
{
    // The background and the border span the whole view, the room of the content inset below
    // the viewport included.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        layer()->paintBackground(painter);
        layer()->paintBorder(painter);
        return true;
    }
    return ViewBase<QPlainTextEdit>::event(event);
}

void TextView::setEditable(bool editable)
{
    setReadOnly(!editable);
    if (!editable)
        setTextInteractionFlags(Qt::NoTextInteraction);
}

bool TextView::mayBeginDragging() const
{
    // A drag across the text belongs to the views around it.
    const QPointF translation = m_pan->translationInView();
    return isReadOnly() && std::abs(translation.y()) > std::abs(translation.x()) && verticalScrollBar()->maximum() > 0;
}

void TextView::dragged()
{
    // The text scrolls a line at a time, so the finger's points are counted in lines.
    QScrollBar *bar = verticalScrollBar();
    const double lineHeight = fontMetrics().lineSpacing();
    const auto linesFor = [lineHeight](double points) { return int(std::lround(points / lineHeight)); };
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        delete m_flick;
        m_dragStartLine = bar->value();
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        bar->setValue(m_dragStartLine - linesFor(m_pan->translationInView().y()));
        break;
    case GestureRecognizer::State::Ended: {
        // A flick carries the text on and slows down.
        const int resting = qBound(bar->minimum(), bar->value() - linesFor(m_pan->velocityInView().y() * ScrollView::flingCarrySeconds),
                                   bar->maximum());
        if (resting == bar->value())
            break;
        m_flick = new QPropertyAnimation(bar, "value", this);
        m_flick->setEndValue(resting);
        m_flick->setDuration(int(std::lround(ScrollView::decelerationSeconds * 1000)));
        m_flick->setEasingCurve(QEasingCurve::OutCubic);
        m_flick->start(QAbstractAnimation::DeleteWhenStopped);
        break;
    }
    default:
        break;
    }
}

void TextView::setBottomContentInset(double inset)
{
    QMargins margins = viewportMargins();
    margins.setBottom(int(std::lround(inset)));
    setViewportMargins(margins);
}

void TextView::scrollToTop(double seconds)
{
    QScrollBar *bar = verticalScrollBar();
    if (seconds <= 0) {
        bar->setValue(bar->minimum());
        return;
    }
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setEndValue(bar->minimum());
    animation->setDuration(int(std::lround(seconds * 1000)));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TextView::setText(const QString &text)
{
    m_quiet = true;
    setPlainText(text);
    m_accepted = text;
    m_quiet = false;
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}

bool TextView::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool TextView::resignFirstResponder()
{
    clearFocus();
    return true;
}

void TextView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (m_inputAccessoryView)
        placeInputAccessoryView();
    if (m_didBegin)
        m_didBegin(this);
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_inputAccessoryView)
        m_inputAccessoryView->hide();
    if (m_didEnd)
        m_didEnd(this);
}

void TextView::changed()
{
    if (m_quiet)
        return;
    const QString now = toPlainText();
    if (now == m_accepted)
        return;
    QString replacement;
    const TextRange range = TextRange::changed(m_accepted, now, &replacement);
    if (m_shouldChange) {
        // The delegate is asked before the change, so it still sees the old text.
        const int position = textCursor().position();
        m_quiet = true;
        setPlainText(m_accepted);
        m_quiet = false;
        const bool allowed = m_shouldChange(this, range, replacement);
        m_quiet = true;
        if (allowed)
            setPlainText(now);
        QTextCursor cursor = textCursor();
        // A delegate that refused may have set a shorter text of its own.
        const int last = int(toPlainText().size());
        cursor.setPosition(qMin(allowed ? position : range.location + range.length, last));
        setTextCursor(cursor);
        m_quiet = false;
        if (!allowed)
            return;
    }
    m_accepted = now;
    if (m_didChange)
        m_didChange(this);
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotification(), this);
}

} // namespace platform
