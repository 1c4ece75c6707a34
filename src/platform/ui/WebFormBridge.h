#pragma once

#include "platform/ui/WebFormPost.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWebEnginePage;

namespace platform {

// How a page's main frame hands its web view the form posts the view sends itself. A script in
// a world of its own, apart from the page's scripts, which can neither reach this object nor
// forge its calls, watches the forms of the main frame: it shares their document, not their
// scripts. A post to the page's own origin, in a charset the view can write, without a file,
// into the page's own frame, is handed over: from a submit event (a tap, requestSubmit()) the
// engine's post is stopped and the view sends it at once; from a script's submit(), which the
// engine announces only by the form's data, the fields are held until the engine's navigation
// to the form's action, which the view then stops in its place. Any other post stays the
// engine's.
class WebFormBridge : public QObject
{
    Q_OBJECT
public:
    using Submitted = std::function<void(const WebFormPost::Form &form)>;

    // Lives as long as the page it watches.
    WebFormBridge(QWebEnginePage *page, Submitted submitted);

    // The form held for the engine's navigation, which is let go whatever comes: a navigation
    // of the main frame follows every submission.
    std::optional<WebFormPost::Form> takeHeld();

    // Calls of the page's script.
    Q_INVOKABLE void submit(const QVariantMap &form);
    Q_INVOKABLE void hold(const QVariantMap &form);

private:
    std::optional<WebFormPost::Form> formOf(const QVariantMap &form) const;

    QWebEnginePage *m_page;
    Submitted m_submitted;
    std::optional<WebFormPost::Form> m_held;
};

} // namespace platform
