#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimation.h"

#include <QPainter>

namespace platform {

namespace {
constexpr double margin = 8;
constexpr double fieldHeight = 28;
const QColor barGrey(201, 201, 206);
} // namespace

SearchBar::SearchBar(QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_field(new TextField(this))
    , m_cancel(new Button(this))
{
    m_field->setFont(Font::systemFontOfSize(14));
    m_field->setTextMargins(8, 0, 8, 0);
    m_field->setBackgroundColor(Qt::white);
    m_field->layer()->setCornerRadius(5);
    m_field->setDidBeginEditing([this](TextField *) {
        if (m_didBegin)
            m_didBegin(this);
    });
    m_field->setDidEndEditing([this](TextField *) {
        if (m_didEnd)
            m_didEnd(this);
    });
    m_field->setShouldReturn([this](TextField *) {
        if (m_searchClicked)
            m_searchClicked(this);
        return true;
    });
    connect(m_field, &TextField::editingChanged, this, [this] {
        if (m_didChange)
            m_didChange(this, m_field->text());
    });
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(QColor(0, 122, 255));
    m_cancel->setTitleFont(Font::systemFontOfSize(16));
    m_cancel->hide();
    connect(m_cancel, &Button::touchUpInside, this, [this] {
        if (m_cancelClicked)
            m_cancelClicked(this);
    });
}

SearchBar::SearchBar(const QRectF &frame, QWidget *parent)
    : SearchBar(parent)
{
    setFrame(frame);
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

QString SearchBar::placeholder() const
{
    return m_field->placeholder();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholder(placeholder);
}

void SearchBar::setBackgroundImage(const QPixmap &image)
{
    m_backgroundImage = image;
    update();
}

QRectF SearchBar::fieldFrame(bool withCancelButton) const
{
    const QRectF barBounds = bounds();
    const double right = withCancelButton ? cancelButtonWidth : margin;
    return QRectF(margin, (barBounds.height() - fieldHeight) / 2, qMax(0.0, barBounds.width() - margin - right), fieldHeight);
}

QRectF SearchBar::cancelFrame() const
{
    const QRectF barBounds = bounds();
    return QRectF(barBounds.width() - cancelButtonWidth, 0, cancelButtonWidth, barBounds.height());
}

void SearchBar::setShowsCancelButton(bool shows, bool animated)
{
    if (shows == m_showsCancelButton)
        return;
    m_showsCancelButton = shows;
    ViewAnimation::finishAll(m_field);
    ViewAnimation::finishAll(m_cancel);
    m_cancel->setFrame(cancelFrame());
    if (!animated) {
        m_field->setFrame(fieldFrame(shows));
        m_cancel->setVisible(shows);
        return;
    }
    // The field makes room while the button fades in, and takes it back as it fades out.
    ViewAnimation::move(m_field, fieldFrame(shows), cancelAnimationSeconds);
    if (shows) {
        m_cancel->setAlpha(0);
        m_cancel->show();
        ViewAnimation::fade(m_cancel, 1, cancelAnimationSeconds);
        return;
    }
    QPointer<Button> cancel(m_cancel);
    ViewAnimation::fade(m_cancel, 0, cancelAnimationSeconds, [this, cancel](bool) {
        if (!cancel)
            return;
        cancel->setVisible(m_showsCancelButton);
        cancel->setAlpha(1);
    });
}

bool SearchBar::becomeFirstResponder()
{
    return m_field->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return m_field->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const
{
    return m_field->isFirstResponder();
}

void SearchBar::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    m_field->setFrame(fieldFrame(m_showsCancelButton));
    m_cancel->setFrame(cancelFrame());
}

void SearchBar::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundImage.isNull())
        painter.fillRect(rect(), barGrey);
    else
        painter.drawPixmap(rect(), m_backgroundImage);
}

} // namespace platform
