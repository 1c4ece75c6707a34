#pragma once

#include "scaffold/MinistryPageViewController.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace platform {
class AlertView;
class Button;
}

// The ministry's reporting-hotline page: a banner and two hotline lines, each dialling the
// hotline (ReportingHotline) with its area prefix after a confirmation.
class BDRXViewController : public MinistryPageViewController
{
    Q_OBJECT
public:
    explicit BDRXViewController(QObject *parent = nullptr);

    static constexpr int alertTag = 10086;

    QList<platform::Button *> hotlineButtons() const { return m_hotlineButtons; }

    void actionTap();
    void clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex);

protected:
    void viewDidLoad() override;

private:
    static constexpr double hotlineFontSize = 17;

    platform::Button *hotlineLine(const QRectF &frame, const QString &text);

    QList<platform::Button *> m_hotlineButtons;
};
