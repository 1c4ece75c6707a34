#include "widgets/BasePlaceholderTextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {
const QColor lightGray(170, 170, 170);
} // namespace

BasePlaceholderTextView::BasePlaceholderTextView(const QRectF &frame, QWidget *parent)
    : TextView(frame, parent)
    , m_placeholderColor(lightGray)
{
    observeTextChanges();
}

void BasePlaceholderTextView::awakeFromNib()
{
    if (!m_placeholderColor.isValid())
        m_placeholderColor = lightGray;
    observeTextChanges();
}

void BasePlaceholderTextView::observeTextChanges()
{
    // Any text view's change makes this one look at its own text again. The centre forgets
    // the registration when the view is destroyed.
    NotificationCenter &centre = NotificationCenter::defaultCenter();
    centre.removeObserver(this, TextView::textDidChangeNotification());
    centre.addObserver(this, TextView::textDidChangeNotification(), nullptr,
                       [this](const Notification &notification) { textChanged(notification); });
}

void BasePlaceholderTextView::setText(const QString &text)
{
    TextView::setText(text);
    textChanged({});
}

void BasePlaceholderTextView::textChanged(const Notification &notification)
{
    Q_UNUSED(notification);
    if (m_placeholder.isEmpty())
        return;
    if (QWidget *hint = viewWithTag(hintTag))
        ViewAnimation::fade(hint, text().isEmpty() ? 1.0 : 0.0, fadeSeconds);
}

void BasePlaceholderTextView::paintContent(QPaintEvent *event)
{
    if (!m_placeholder.isEmpty()) {
        if (!m_placeHolderLabel) {
            m_placeHolderLabel = new Label(QRectF(8, 8, bounds().width() - 16, 0));
            m_placeHolderLabel->setLineBreakMode(Label::LineBreakMode::WordWrapping);
            m_placeHolderLabel->setNumberOfLines(0);
            m_placeHolderLabel->setFont(font());
            m_placeHolderLabel->setBackgroundColor(Qt::transparent);
            m_placeHolderLabel->setAlpha(0);
            m_placeHolderLabel->setTag(hintTag);
            addSubview(m_placeHolderLabel);
        }
        m_placeHolderLabel->setTextColor(m_placeholderColor);
        m_placeHolderLabel->setText(m_placeholder);
        m_placeHolderLabel->sizeToFit();
        // Behind the text, which the view draws above it.
        sendSubviewToBack(m_placeHolderLabel);
        if (text().isEmpty())
            m_placeHolderLabel->setAlpha(1);
    }
    TextView::paintContent(event);
}
