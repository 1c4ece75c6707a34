#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Font.h"

namespace platform {

TextView::TextView(QWidget *parent)
    : ViewBase<QPlainTextEdit>(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The device's text view has no desktop scroll bars.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing is first responder until tapped or asked: a shown window must not hand the
    // field its focus (and so begin editing) by itself.
    setFocusPolicy(Qt::ClickFocus);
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
    if (m_didBegin)
        m_didBegin(this);
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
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
