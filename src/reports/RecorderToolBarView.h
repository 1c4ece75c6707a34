#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// The recorder's red bottom bar with its back, record-or-stop and confirm buttons; the record
// button shows "stopvoice.png" while selected. A button without an image is not made.
class RecorderToolBarView : public platform::View
{
    Q_OBJECT
public:
    // The first name is not used.
    RecorderToolBarView(const std::optional<QString> &imageNamed, const std::optional<QString> &backName,
                        const std::optional<QString> &midBg, const std::optional<QString> &rightBg, QWidget *parent = nullptr);

    platform::Button *backButton() const { return m_backButton; }
    platform::Button *recorderButton() const { return m_recorderButton; }
    platform::Button *playButton() const { return m_playButton; }

private:
    QPointer<platform::Button> m_backButton;
    QPointer<platform::Button> m_recorderButton;
    QPointer<platform::Button> m_playButton;
};
