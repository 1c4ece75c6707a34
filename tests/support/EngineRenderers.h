#pragma once

#include <QSet>

// The web engine's renderer processes of this test process: those its zygotes forked, and any
// it started by itself. On a busy machine a page opened while the last case's renderers (its
// pages' and the spare one the engine warms up for the next page) are still going can wait a
// minute for its own, so a stage leaves only once those born while it stood have ended.
namespace EngineRenderers {

QSet<qint64> running();

// Waits, at most the patience, until no renderer is left that was not running before; warns,
// naming them, when some are.
void waitUntilEnded(const QSet<qint64> &before);

} // namespace EngineRenderers
