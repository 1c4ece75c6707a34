#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// A spare report bar of the recorder bar's look with text, voice, photo and video buttons,
// which no screen shows; its buttons have no actions. A button without an image is not made.
class SubmitToolBar : public platform::View
{
    Q_OBJECT
public:
    // The first name is not used.
    SubmitToolBar(const std::optional<QString> &imageNamed, const std::optional<QString> &backName,
                  const std::optional<QString> &midBg, const std::optional<QString> &rightBg,
                  const std::optional<QString> &expandButton, QWidget *parent = nullptr);

    platform::Button *textButton() const { return m_textButton; }
    platform::Button *recorderButton() const { return m_recorderButton; }
    platform::Button *photoButton() const { return m_photoButton; }
    platform::Button *expandButton() const { return m_expandButton; }

private:
    QPointer<platform::Button> m_textButton;
    QPointer<platform::Button> m_recorderButton;
    QPointer<platform::Button> m_photoButton;
    QPointer<platform::Button> m_expandButton;
};
