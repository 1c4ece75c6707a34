#pragma once

#include "platform/ui/ViewBase.h"

#include <QPixmap>

#include <functional>

namespace platform {

class Button;
class TextField;

// The device's search bar: a rounded text field over a background (an image when one is set,
// else the bar's grey), and a "取消" button that the screen shows and hides. The delegate's calls
// are optional slots; an empty slot is a call the delegate does not answer. The keyboard's
// search key is the return key of the field.
class SearchBar : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);
    explicit SearchBar(const QRectF &frame, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    QPixmap backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QPixmap &image);

    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows, bool animated = false);

    bool becomeFirstResponder();
    // Ends editing and puts the keyboard away.
    bool resignFirstResponder();
    bool isFirstResponder() const;

    TextField *textField() const { return m_field; }
    Button *cancelButton() const { return m_cancel; }

    using BarCall = std::function<void(SearchBar *bar)>;
    void setTextDidBeginEditing(BarCall call) { m_didBegin = std::move(call); }
    void setTextDidEndEditing(BarCall call) { m_didEnd = std::move(call); }
    void setTextDidChange(std::function<void(SearchBar *bar, const QString &text)> call) { m_didChange = std::move(call); }
    void setCancelButtonClicked(BarCall call) { m_cancelClicked = std::move(call); }
    void setSearchButtonClicked(BarCall call) { m_searchClicked = std::move(call); }

    static constexpr double cancelButtonWidth = 52;
    static constexpr double cancelAnimationSeconds = 0.25;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintContent(QPaintEvent *event) override;

private:
    QRectF fieldFrame(bool withCancelButton) const;
    QRectF cancelFrame() const;

    TextField *m_field;
    Button *m_cancel;
    QPixmap m_backgroundImage;
    bool m_showsCancelButton = false;
    BarCall m_didBegin;
    BarCall m_didEnd;
    std::function<void(SearchBar *, const QString &)> m_didChange;
    BarCall m_cancelClicked;
    BarCall m_searchClicked;
};

} // namespace platform
