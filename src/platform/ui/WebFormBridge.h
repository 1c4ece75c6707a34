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
// engine raised. A post to the page's own origin, of text only, into the page's own frame, is
// handed over: from a submit event (a tap, requestSubmit()) the engine's post is stopped and the
// view sends it at once; from a script's submit(), which the engine announces only by the
// form's data, the fields are held until the engine's navigation to the form's action, which
// the view then stops and sends in its place. Any other post stays the engine's.
class WebFormBridge : public QObject
{
    Q_OBJECT
public:
    using Submitted = std::function<void(const WebFormPost::Form &form)>;

    // Lives as long as the page it watches.
    WebFormBridge(QWebEnginePage *page, Submitted submitted);

    // The form held for the engine's navigation, taken by the main frame's next navigation
    // whatever it is, since a navigation follows every submission at once, and dropped when a
    // load ends, should it come after its navigation.
    std::optional<WebFormPost::Form> takeHeld();

    // Calls of the watching script.
    Q_INVOKABLE void submit(const QVariantMap &form);
    Q_INVOKABLE void hold(const QVariantMap &form);

private:
    std::optional<WebFormPost::Form> formOf(const QVariantMap &form) const;

    QWebEnginePage *m_page;
    Submitted m_submitted;
    std::optional<WebFormPost::Form> m_held;
};

} // namespace platform
