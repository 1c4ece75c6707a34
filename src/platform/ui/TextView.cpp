#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapToFocus.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QVariantAnimation>

#include <cmath>

namespace platform {

namespace {

// Undoes and redoes nothing: closing a step, it keeps the typing after the step out of it.
class StepEnd : public QAbstractUndoItem
{
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

TextView::TextView(QWidget *parent)
    : ViewBase<QTextEdit>(parent)
    , m_pan(new PanGestureRecognizer(this))
{
    setAcceptRichText(false);
    m_pan->setShouldBegin([this](GestureRecognizer *) { return mayBeginDragging(); });
    connect(m_pan, &GestureRecognizer::triggered, this, &TextView::dragged);
    setFrameShape(QFrame::NoFrame);
    // The device's text view has no desktop scroll bars.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing is first responder until tapped or asked, and a touch is a tap or a drag whether
    // the view edits or not: a tap places the caret, and on text that is only read begins nothing.
    new TapToFocus(
        this, viewport(),
        [this](QPoint at) {
            if (isReadOnly())
                return;
            setFocus(Qt::MouseFocusReason);
            setTextCursor(cursorForPosition(at));
        },
        TapToFocus::WithFocus::TapsOnly);
    setFont(Font::systemFontOfSize(12));
    setBackgroundColor(Qt::white);
    viewport()->setAutoFillBackground(false);
    setTextColor(Qt::black);
    connect(this, &QTextEdit::textChanged, this, &TextView::changed);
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
    return ViewBase<QTextEdit>::event(event);
}

void TextView::setEditable(bool editable)
{
    setReadOnly(!editable);
    if (!editable)
        setTextInteractionFlags(Qt::NoTextInteraction);
}

bool TextView::mayBeginDragging() const
{
    // A drag across the text, or along text that fits, belongs to the views around it.
    const QPointF translation = m_pan->translationInView();
    const QScrollBar *bar = verticalScrollBar();
    return std::abs(translation.y()) > std::abs(translation.x()) && bar->maximum() > bar->minimum();
}

void TextView::dragged()
{
    const QScrollBar *bar = verticalScrollBar();
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        stopGliding();
        m_dragStart = scrolledTo();
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        scrollTo(ScrollView::rubberBand(m_dragStart - m_pan->translationInView().y(), bar->minimum(), bar->maximum()));
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
        // A flick carries the text on and slows down; let go past an end, it comes back.
        const double resting = qBound<double>(bar->minimum(), scrolledTo() - m_pan->velocityInView().y() * ScrollView::flingCarrySeconds,
                                              bar->maximum());
        glideTo(resting, ScrollView::decelerationSeconds, QEasingCurve::OutCubic);
        break;
    }
    default:
        break;
    }
}

double TextView::scrolledTo() const
{
    return verticalScrollBar()->value() + m_overscroll;
}

void TextView::scrollTo(double offset)
{
    QScrollBar *bar = verticalScrollBar();
    const double within = qBound<double>(bar->minimum(), offset, bar->maximum());
    bar->setValue(int(std::lround(within)));
    m_overscroll = offset - within;
    // Past an end the text leaves its place in the view, and the view's own background shows
    // where no text is.
    const QRect place = contentsRect().marginsRemoved(viewportMargins());
    viewport()->setGeometry(place.translated(0, -int(std::lround(m_overscroll))));
}

void TextView::glideTo(double offset, double seconds, const QEasingCurve &curve)
{
    stopGliding();
    if (seconds <= 0 || offset == scrolledTo()) {
        scrollTo(offset);
        return;
    }
    auto *glide = new QVariantAnimation(this);
    glide->setStartValue(scrolledTo());
    glide->setEndValue(offset);
    glide->setDuration(int(std::lround(seconds * 1000)));
    glide->setEasingCurve(curve);
    connect(glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { scrollTo(value.toDouble()); });
    m_glide = glide;
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TextView::stopGliding()
{
    // A touch or another scroll catches the text where it is.
    if (!m_glide)
        return;
    m_glide->disconnect(this);
    m_glide->stop();
}

void TextView::wheelEvent(QWheelEvent *event)
{
    if (m_glide) {
        stopGliding();
        scrollTo(qBound<double>(verticalScrollBar()->minimum(), scrolledTo(), verticalScrollBar()->maximum()));
    }
    ViewBase<QTextEdit>::wheelEvent(event);
}

void TextView::setBottomContentInset(double inset)
{
    QMargins margins = viewportMargins();
    margins.setBottom(int(std::lround(inset)));
    setViewportMargins(margins);
}

void TextView::scrollToTop(double seconds)
{
    glideTo(verticalScrollBar()->minimum(), seconds, QEasingCurve::Linear);
}

void TextView::setText(const QString &text)
{
    m_accepted = text;
    // A delegate being asked sees its text at once; the view takes it once the delegate has
    // answered, as an edit that undoes as the user's do.
    if (m_asking)
        return;
    m_quiet = true;
    // The same text again leaves the view as it is: scrolled, with its caret and its undo.
    if (text != toPlainText())
        setPlainText(text);
    m_quiet = false;
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    colours.setColor(QPalette::Base, Qt::transparent);
    // A selection shows while the view edits only: without the focus, selected text draws as
    // the rest of it.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, color);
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
    QTextEdit::focusInEvent(event);
    if (m_inputAccessoryView)
        placeInputAccessoryView();
    if (m_didBegin)
        m_didBegin(this);
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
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
    if (m_shouldChange && !mayChange(range, replacement))
        return;
    m_accepted = now;
    if (m_didChange)
        m_didChange(this);
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotification(), this);
}

bool TextView::mayChange(TextRange range, const QString &replacement)
{
    // The view already holds the change, as typing left it: scrolled, with its caret and its
    // undo step, which an allowed change keeps. Meanwhile text() answers the text before it.
    const QString before = m_accepted;
    m_asking = true;
    const bool allowed = m_shouldChange(this, range, replacement);
    m_asking = false;
    if (allowed)
        return true;
    // A delegate that refused may have set a text of its own.
    const QString wished = m_accepted;
    const int scrolled = verticalScrollBar()->value();
    m_quiet = true;
    takeBack(before);
    const int caret = wished == before ? range.location + range.length : editInto(wished);
    verticalScrollBar()->setValue(scrolled);
    QTextCursor cursor = textCursor();
    cursor.setPosition(qMin(caret, int(wished.size())));
    setTextCursor(cursor);
    m_quiet = false;
    return false;
}

void TextView::takeBack(const QString &before)
{
    // Qt joins a change to the typing before it in one undo step where it can: the step goes,
    // with nothing left to redo, and that typing comes back as one edit, which the typing after
    // it joins as it would have joined the typing.
    document()->undo();
    document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    editInto(before);
}

int TextView::editInto(const QString &text)
{
    QString inserted;
    const TextRange range = TextRange::changed(toPlainText(), text, &inserted);
    QTextCursor cursor(document());
    cursor.setPosition(range.location);
    cursor.setPosition(range.location + range.length, QTextCursor::KeepAnchor);
    cursor.insertText(inserted);
    return cursor.position();
}

void TextView::insertFromMimeData(const QMimeData *source)
{
    // A paste or a drop is an undo step of its own, which Qt would join with the typing after it
    // but for the mark at its end. The step begins at the caret, where undo brings the caret back.
    const QString before = toPlainText();
    QTextCursor step = textCursor();
    step.beginEditBlock();
    QTextEdit::insertFromMimeData(source);
    if (toPlainText() != before)
        document()->appendUndoItem(new StepEnd);
    step.endEditBlock();
}

void TextView::dropEvent(QDropEvent *event)
{
    const QString before = toPlainText();
    QTextEdit::dropEvent(event);
    // A drop the check refused is none, and its source keeps what was dragged.
    if (toPlainText() == before)
        event->ignore();
}

void TextView::contextMenuEvent(QContextMenuEvent *event)
{
    EditMenu::popUp(createStandardContextMenu(), this, event->globalPos());
}

} // namespace platform
