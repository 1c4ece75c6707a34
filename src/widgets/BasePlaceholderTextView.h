#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <QPointer>

namespace platform {
struct Notification;
}

// A multi-line text view that shows a grey hint while it is empty. The hint is laid out when
// the view draws and fades in or out whenever a text view's text changes.
class BasePlaceholderTextView : public platform::TextView
{
    Q_OBJECT
public:
    explicit BasePlaceholderTextView(const QRectF &frame, QWidget *parent = nullptr);

    // The set-up of a view made from an interface file: keeps a hint and colour already set.
    void awakeFromNib();

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder) { m_placeholder = placeholder; }
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color) { m_placeholderColor = color; }
    platform::Label *placeHolderLabel() const { return m_placeHolderLabel; }
    void setPlaceHolderLabel(platform::Label *label) { m_placeHolderLabel = label; }

    // Sets the text and shows or hides the hint.
    void setText(const QString &text);
    void textChanged(const platform::Notification &notification);

    static constexpr int hintTag = 999;
    static constexpr double fadeSeconds = 0.25;

protected:
    void paintContent(QPaintEvent *event) override;

private:
    void observeTextChanges();

    QString m_placeholder;
    QColor m_placeholderColor;
    QPointer<platform::Label> m_placeHolderLabel;
};
