#pragma once

#include <QString>

class QWidget;

namespace platform {
class ProgressHud;
}

// Text alone in an overlay over a view, hidden again after a given time: how a screen says that
// something failed or is done.
namespace TimedMessage {

// A new overlay over the view that deletes itself once hidden; answered for callers that want
// to follow it.
platform::ProgressHud *show(QWidget *view, const QString &text, double seconds);
// The screen's own overlay shows the text, whether or not it was showing.
void showIn(platform::ProgressHud *hud, const QString &text, double seconds);
// The screen's own overlay, still showing its spinner, shows the text instead; one already
// hidden stays hidden.
void replace(platform::ProgressHud *hud, const QString &text, double seconds);

} // namespace TimedMessage
