#pragma once

#include "platform/ui/AlertController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <QPointer>

// A panel that slides up from the bottom (system version 8 on): a toolbar with the title and
// "关闭" over a white area that the caller fills. Empty actions make the sheet tall enough.
class CustomAlertController : public platform::AlertController
{
    Q_OBJECT
public:
    // The height covers the whole panel, toolbar included.
    CustomAlertController(float height, const QString &sheetTitle, QObject *parent = nullptr);

    platform::View *cview() const { return m_cview; }
    void setCview(platform::View *view) { m_cview = view; }
    platform::Toolbar *toolBar() const { return m_toolBar; }
    void setToolBar(platform::Toolbar *toolBar) { m_toolBar = toolBar; }

    void done();

    // The panel is laid for a 320-point screen and keeps that width on a wider one, where the
    // system's sheet shows beside it.
    static constexpr double panelWidth = 320;

private:
    QPointer<platform::View> m_cview;
    QPointer<platform::Toolbar> m_toolBar;
};
