#pragma once

#include "platform/core/ProcessorWait.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

// How long the client's thread, or the renderer of a web view's page, waited for a processor
// since this began: a load's document deadline leaves such time out, so a case that times one
// allows it too. Counted for the calling thread, which is the client's.
class ProcessorWaitSince
{
public:
    ProcessorWaitSince()
        : m_client(platform::ProcessorWait::ofCallingThread())
    {
    }

    // From now on the view's renderer counts too; one it starts later counts whole.
    void watch(const platform::WebView *view)
    {
        m_view = view->findChild<QWebEngineView *>();
        m_rendererPid = rendererPid();
        m_renderer = platform::ProcessorWait::ofProcess(m_rendererPid);
    }

    qint64 milliseconds() const
    {
        const qint64 pid = rendererPid();
        const qint64 renderer = platform::ProcessorWait::ofProcess(pid) - (pid == m_rendererPid ? m_renderer : 0);
        return std::max(platform::ProcessorWait::ofCallingThread() - m_client, renderer);
    }

private:
    qint64 rendererPid() const { return m_view ? m_view->page()->renderProcessPid() : 0; }

    qint64 m_client = 0;
    QPointer<QWebEngineView> m_view;
    qint64 m_rendererPid = 0;
    qint64 m_renderer = 0;
};
