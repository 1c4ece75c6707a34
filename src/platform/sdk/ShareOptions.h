#pragma once

#include <QList>
#include <QString>

namespace platform {

// How the share sheet looks and what its edit view offers.
struct ShareOptions
{
    // Over the sheet's buttons; none when empty.
    QString title;
    // Platforms the edit view offers to share to together with the picked one.
    QList<int> oneKeyShareList;
    // The client-app platforms (QQ, WeChat friends, WeChat moments) get no button when hidden.
    bool qqButtonHidden = false;
    bool wxSessionButtonHidden = false;
    bool wxTimelineButtonHidden = false;
    // The edit view opens with the text being edited.
    bool showKeyboardOnAppear = false;
};

} // namespace platform
