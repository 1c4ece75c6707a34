#include "platform/ui/TextField.h"

#include "platform/ui/EditMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapToFocus.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <utility>

namespace platform {

namespace {

// Points the action of the line edit's own menu that bears the label at the call instead.
void reroute(QMenu *menu, const QString &label, const std::function<void()> &call)
{
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != label)
            continue;
        auto *rerouted = new QAction(action->icon(), action->text(), menu);
        rerouted->setEnabled(action->isEnabled());
        QObject::connect(rerouted, &QAction::triggered, menu, call);
        menu->insertAction(action, rerouted);
        menu->removeAction(action);
        return;
    }
}

} // namespace

class TextField::Trial : public QLineEdit
{
public:
    using QLineEdit::inputMethodEvent;
    using QLineEdit::keyPressEvent;
};

TextField::TextField(QWidget *parent)
    : ViewBase<QLineEdit>(parent)
{
    QLineEdit::setFrame(false);
    setFont(Font::systemFontOfSize(17));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // Nothing is first responder until tapped or asked.
    new TapToFocus(this, this, [this](QPoint at) {
        setFocus(Qt::MouseFocusReason);
        setCursorPosition(cursorPositionAt(at));
    });
    setTextColor(Qt::black);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    connect(this, &QLineEdit::textEdited, this, &TextField::editingChanged);
    // Text set while the field has no focus puts the caret at its end, which would show the end.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            showFromStart();
    });
}

TextField::TextField(const QRectF &frame, QWidget *parent)
    : TextField(parent)
{
    ViewBase<QLineEdit>::setFrame(frame);
}

TextField::~TextField() = default;

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    setInputMethodHints(type == KeyboardType::NumberPad ? Qt::ImhDigitsOnly
                        : type == KeyboardType::PhonePad ? Qt::ImhDialableCharactersOnly
                        : type == KeyboardType::EmailAddress ? Qt::ImhEmailCharactersOnly
                                                           : Qt::ImhNone);
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

void TextField::setLeftView(QWidget *view)
{
    if (m_leftView && m_leftView != view)
        m_leftView->deleteLater();
    m_leftView = view;
    if (view)
        view->setParent(this);
    layoutAccessories();
}

void TextField::setLeftViewMode(ViewMode mode)
{
    m_leftViewMode = mode;
    layoutAccessories();
}

void TextField::setClearButtonMode(ViewMode mode)
{
    m_clearButtonMode = mode;
    layoutAccessories();
}

bool TextField::shows(ViewMode mode) const
{
    switch (mode) {
    case ViewMode::Never:
        return false;
    case ViewMode::WhileEditing:
        return hasFocus();
    case ViewMode::UnlessEditing:
        return !hasFocus();
    case ViewMode::Always:
        return true;
    }
    return false;
}

void TextField::layoutAccessories()
{
    const bool leftShown = m_leftView && shows(m_leftViewMode);
    if (m_leftView) {
        m_leftView->move(0, (height() - m_leftView->height()) / 2);
        m_leftView->setVisible(leftShown);
    }
    setTextMargins(leftShown ? m_leftView->width() : 0, 0, 0, 0);
    setClearButtonEnabled(shows(m_clearButtonMode));
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutAccessories();
}

bool TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool TextField::resignFirstResponder()
{
    clearFocus();
    return true;
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A tap puts the caret where it lands after this; any other road finds it where it was.
    if (const std::optional<int> caret = std::exchange(m_caretLeft, std::nullopt))
        setCursorPosition(*caret);
    layoutAccessories();
    if (m_didBegin)
        m_didBegin(this);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu over the field or another window keeps it in editing, as on the device.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        showFromStart();
    layoutAccessories();
    if (m_didEnd)
        m_didEnd(this);
}

void TextField::showFromStart()
{
    m_caretLeft = cursorPosition();
    setCursorPosition(0);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_shouldReturn)
            m_shouldReturn(this);
        return;
    }
    // The number pad has no other keys.
    if (m_keyboardType == KeyboardType::NumberPad && !event->text().isEmpty() && event->text().at(0).isPrint()
        && !event->text().at(0).isDigit())
        return;
    if (event->matches(QKeySequence::Redo)) {
        redoStep();
        event->accept();
        return;
    }
    // The trial keeps no undo, so undo, which goes back to text already let in, passes unasked.
    if (!edit([event](Trial *trial) { trial->keyPressEvent(event); }, [this, event] { QLineEdit::keyPressEvent(event); }))
        event->accept();
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    if (mayChange([event](Trial *trial) { trial->inputMethodEvent(event); })) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // What is being composed shows as the input method says; only what it committed stays out.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's edits take the keys' road.
    QMenu *menu = createStandardContextMenu();
    reroute(menu, QLineEdit::tr("&Redo"), [this] { redoStep(); });
    reroute(menu, QLineEdit::tr("Cu&t"), [this] { edit([](Trial *trial) { trial->del(); }, [this] { cut(); }); });
    reroute(menu, QLineEdit::tr("&Paste"), [this] { edit([](Trial *trial) { trial->paste(); }, [this] { paste(); }); });
    reroute(menu, QLineEdit::tr("Delete"), [this] { edit([](Trial *trial) { trial->del(); }, [this] { del(); }); });
    EditMenu::popUp(menu, this, event->globalPos());
}

void TextField::dropEvent(QDropEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // A drop puts its text in where it falls.
    const QString dropped = event->mimeData()->text();
    const int at = cursorPositionAt(event->position().toPoint());
    const auto drop = [&](Trial *trial) {
        trial->setCursorPosition(at);
        trial->insert(dropped);
    };
    if (!edit(drop, [this, event] { QLineEdit::dropEvent(event); }))
        event->ignore();
}

bool TextField::edit(const std::function<void(Trial *)> &tried, const std::function<void()> &made)
{
    if (!mayChange(tried))
        return false;
    const bool selected = hasSelectedText();
    const QString unselected = QString(text()).remove(selectionStart(), selectionLength());
    made();
    // Qt joins typing to the deletion of a selection before it; the device keeps them apart.
    if (selected && text() == unselected)
        endUndoStep();
    return true;
}

void TextField::endUndoStep()
{
    // The line edit ends its step wherever the caret moves, and when it is cleared, which
    // changes nothing else in an empty field.
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int caret = cursorPosition();
    setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    setCursorPosition(caret);
}

void TextField::redoStep()
{
    // Qt's redo may leave the caret where the step after the redone one began, even past the end
    // of the text, where the next character would come after a padding blank: the caret goes
    // after what the redo brought back, as after any change.
    const QString before = text();
    redo();
    QString replacement;
    const TextRange range = TextRange::changed(before, text(), &replacement);
    setCursorPosition(text() == before ? qMin(cursorPosition(), int(text().size())) : range.location + int(replacement.size()));
}

bool TextField::mayChange(const std::function<void(Trial *)> &edit)
{
    if (!m_shouldChange)
        return true;
    if (!m_trial)
        m_trial = std::make_unique<Trial>();
    m_trial->setEchoMode(echoMode());
    m_trial->setMaxLength(maxLength());
    m_trial->setReadOnly(isReadOnly());
    m_trial->setText(text());
    if (!hasSelectedText()) {
        m_trial->setCursorPosition(cursorPosition());
    } else if (cursorPosition() == selectionStart()) {
        m_trial->setSelection(selectionEnd(), -selectionLength());
    } else {
        m_trial->setSelection(selectionStart(), selectionLength());
    }
    edit(m_trial.get());
    const QString changed = m_trial->text();
    if (changed == text())
        return true;
    QString replacement;
    const TextRange range = TextRange::changed(text(), changed, &replacement);
    return m_shouldChange(this, range, replacement);
}

} // namespace platform
