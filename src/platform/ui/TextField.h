#pragma once

#include "platform/ui/TextRange.h"
#include "platform/ui/ViewBase.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The device's one-line text field. The delegate's calls are optional: each is a slot that may
// be empty, and an empty one means the delegate does not answer (an edit is then allowed, a
// return does the default). shouldChangeCharactersInRange is asked before the user changes the
// text, by any road (keys, the input method, the edit menu, a drop), with the field as it was; a
// change it refuses never reaches the field, and so leaves nothing to undo. Typing after the
// deletion of a selection is an undo step of its own, and a redo leaves the caret after what it
// brought back.
class TextField : public ViewBase<QLineEdit>
{
    Q_OBJECT
public:
    enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress };
    // When an accessory of the field shows.
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(QWidget *parent = nullptr);
    explicit TextField(const QRectF &frame, QWidget *parent = nullptr);
    ~TextField() override;

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString &text) { setPlaceholderText(text); }
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // A view at the left edge, centred vertically; the text starts after it. The field owns it.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    ViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(ViewMode mode);
    // The button that empties the field, shown while the field holds text.
    ViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ViewMode mode);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return hasFocus(); }

    using ShouldChange = std::function<bool(TextField *field, TextRange range, const QString &replacement)>;
    using FieldCall = std::function<void(TextField *field)>;
    using ShouldReturn = std::function<bool(TextField *field)>;
    void setShouldChangeCharactersInRange(ShouldChange call) { m_shouldChange = std::move(call); }
    void setDidBeginEditing(FieldCall call) { m_didBegin = std::move(call); }
    void setDidEndEditing(FieldCall call) { m_didEnd = std::move(call); }
    void setShouldReturn(ShouldReturn call) { m_shouldReturn = std::move(call); }

signals:
    // Every change the user made and the delegate allowed.
    void editingChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A line edit never shown, which an edit is tried on before the field takes it.
    class Trial;

    // Makes the user's edit when the delegate lets in what its trial makes of the text; false
    // when it is refused.
    bool edit(const std::function<void(Trial *)> &tried, const std::function<void()> &made);
    // Whether the delegate lets in what the edit makes of the field's text, tried on a copy.
    bool mayChange(const std::function<void(Trial *)> &edit);
    // What comes next is an undo step of its own.
    void endUndoStep();
    void redoStep();
    void layoutAccessories();
    bool shows(ViewMode mode) const;
    // A field without the focus shows its text from its start, as the device's does, and keeps
    // where its caret was for when it has the focus again.
    void showFromStart();

    KeyboardType m_keyboardType = KeyboardType::Default;
    QColor m_textColor = Qt::black;
    std::unique_ptr<Trial> m_trial;
    ShouldChange m_shouldChange;
    FieldCall m_didBegin;
    FieldCall m_didEnd;
    ShouldReturn m_shouldReturn;
    QPointer<QWidget> m_leftView;
    ViewMode m_leftViewMode = ViewMode::Never;
    ViewMode m_clearButtonMode = ViewMode::Never;
    // Where the caret was when the field was left, while it shows its start.
    std::optional<int> m_caretLeft;
};

} // namespace platform
