/*
 * Opens the sharing client's sheet with a fixed platform list and options, and writes the result
 * to the log; the caller supplies the content and gets no answer back.
 */
#include "reading/ArticleShare.h"

#include "util/Console.h"

#include "platform/sdk/ShareSheet.h"
#include "platform/sdk/ShareType.h"

using namespace platform;

void ArticleShare::show(QWidget *container, const ShareContent &content)
{
    // One list serves twice, as the platforms the sheet offers and as its one-key share list, so a
    // change here affects both.
    const QList<int> platforms{ShareTypeSinaWeibo, ShareTypeTencentWeibo, ShareTypeWeixiSession,
                               ShareTypeWeixiTimeline, ShareTypeQQ, ShareTypeQQSpace};
    const ShareOptions options{.title = QStringLiteral("内容分享"),
                               .oneKeyShareList = platforms,
                               .qqButtonHidden = false,
                               .wxSessionButtonHidden = false,
                               .wxTimelineButtonHidden = false,
                               .showKeyboardOnAppear = true};
    auto *sheet = new ShareSheet(ShareClient::instance(), container, platforms, content, true, options,
                                 [](int, ResponseState state, const ShareError &error) {
                                     // States other than success and failure write nothing. The
                                     // callback captures nothing, so it doesn't depend on the page
                                     // still being there.
                                     if (state == ResponseState::Success)
                                         Console::write(QStringLiteral("分享成功"));
                                     else if (state == ResponseState::Fail)
                                         Console::write(QStringLiteral("分享失败,错误码:%1,错误描述:%2")
                                                            .arg(error.errorCode)
                                                            .arg(error.errorDescription));
                                 });
    sheet->show();
}
