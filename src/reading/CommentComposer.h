#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {
} // namespace platform

// The comment box the comment screens share: the write bar at the foot of the view, a dimming
// layer, and the panel that rises above the keyboard and counts the letters left. The screen
// sends what is written when the panel's send button is tapped.
class CommentComposer : public QObject
{
    Q_OBJECT
public:
    // Built into the view above what it already holds.
    CommentComposer(platform::View *view, QObject *parent);

    // Raises the panel above the keyboard with a fresh count.
    void open();
    // Lowers the panel and the keyboard.
    void close();
    // Empties the text and lowers the panel, after a comment went out.
    void clear();

    QString text() const;
    // Why the text cannot be sent, empty when it can.
    QString refusal() const;
    int lastLetterNum() const { return m_lastLetterNum; }

    platform::Button *writeButton() const { return m_writeButton; }
    platform::Button *backgroundButton() const { return m_backgroundButton; }
    platform::View *commentView() const { return m_commentView; }
    platform::Button *cancelButton() const { return m_cancelButton; }
    platform::Button *submitButton() const { return m_submitButton; }
    platform::TextView *commentTextView() const { return m_commentTextView; }
    platform::Label *commentLable() const { return m_commentLable; }

    static constexpr int mostLetters = 140;
    static constexpr double panelHeight = 200;
    static constexpr double keyboardHeight = 216;

signals:
    void sendTapped();

private:
    void setLettersLeft(int letters);

    int m_lastLetterNum = mostLetters;
    QPointer<platform::Button> m_writeButton;
    QPointer<platform::Button> m_backgroundButton;
    QPointer<platform::View> m_commentView;
    QPointer<platform::Button> m_cancelButton;
    QPointer<platform::Button> m_submitButton;
    QPointer<platform::TextView> m_commentTextView;
    QPointer<platform::Label> m_commentLable;
};
