#pragma once

#include "platform/ui/WebFormPost.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWebEnginePage;

namespace platform {

// How a page's main frame hands its web view the form posts the view sends itself. A script in
// a world of its own watches the forms of the main frame: it shares their document, not their
// scripts, which can neither reach this object nor forge its calls, and it heeds only events the
// engine raised. The engine decides, as ever, whether a submission goes: a submission that the
// page's handlers cancel never builds its fields. One that goes builds them in a formdata event,
// which the script announces at once, before the engine's navigation to the form's action: a
// post to the page's own origin, of text only, into the page's own frame. The view stops that
// navigation and collects the fields once every handler of the page, which may add to them, has
// run. Any other post stays the engine's.
class WebFormBridge : public QObject
{
    Q_OBJECT
public:
    using Fields = QList<QPair<QString, QString>>;
    // The fields of the announced submission, or none when they are not text only any more.
    using Collected = std::function<void(const std::optional<Fields> &fields)>;

    // Lives as long as the page it watches.
    explicit WebFormBridge(QWebEnginePage *page);

    // The post announced for the engine's next navigation, without its fields; taken by the main
    // frame's next navigation whatever it is, since a navigation follows every submission at
    // once, and dropped when a load ends, should it come after its navigation.
    std::optional<WebFormPost::Form> takeAnnounced();
    // The fields of the submission announced last, as the engine sends them.
    void collectFields(const Collected &collected);
    // Submits the form announced last once more, as the engine's: for a submission whose fields
    // turned out to be the engine's to send.
    void resubmitByEngine();

    // The watching script's call.
    Q_INVOKABLE void announce(const QVariantMap &form);

private:
    std::optional<WebFormPost::Form> formOf(const QVariantMap &form) const;

    QWebEnginePage *m_page;
    std::optional<WebFormPost::Form> m_announced;
};

} // namespace platform
