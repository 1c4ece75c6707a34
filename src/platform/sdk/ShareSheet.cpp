#include "platform/sdk/ShareSheet.h"

#include "platform/core/Screen.h"
#include "platform/sdk/ShareType.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"

#include <QTimer>

namespace platform {

namespace {

const QString cancelTitle = QStringLiteral("取消");
const QString publishTitle = QStringLiteral("发布");
const QString tipName = QStringLiteral("ShareSheetStatusBarTip");

constexpr double barHeight = 44;
constexpr double margin = 10;
constexpr double textHeight = 150;
constexpr double oneKeyRowHeight = 34;
constexpr int oneKeyColumns = 3;

// Where the sheet's views lie: the device window when there is one, else the container's window.
QWidget *hostFor(QWidget *container)
{
    if (DeviceWindow *window = DeviceWindow::instance())
        return window;
    return container ? container->window() : nullptr;
}

void layOver(QWidget *host, QWidget *view)
{
    if (auto *window = qobject_cast<DeviceWindow *>(host)) {
        window->addOverlay(view);
        return;
    }
    view->setParent(host);
    view->show();
    view->raise();
}

Button *barButton(const QRectF &frame, const QString &title, QWidget *parent)
{
    auto *button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Toolbar::tintColor());
    button->setTitleFont(Font::systemFontOfSize(16));
    return button;
}

} // namespace

ShareSheet::ShareSheet(ShareClient &client, QWidget *container, const QList<int> &shareList, const ShareContent &content,
                       bool statusBarTips, const ShareOptions &options, ShareClient::ShareResult result)
    : QObject(container)
    , m_client(client)
    , m_container(container)
    , m_platforms(shownPlatforms(shareList, options))
    , m_content(content)
    , m_statusBarTips(statusBarTips)
    , m_options(options)
    , m_result(std::move(result))
{
}

ShareSheet::~ShareSheet()
{
    // The panel goes with the sheet, which keeps it. The edit view goes later, not now: the
    // sheet may go from inside one of its signals.
    if (m_editView) {
        m_editView->hide();
        m_editView->deleteLater();
    }
}

QList<int> ShareSheet::shownPlatforms(const QList<int> &shareList, const ShareOptions &options)
{
    QList<int> shown;
    for (int type : shareList) {
        const bool hidden = (type == ShareTypeQQ && options.qqButtonHidden)
                            || (type == ShareTypeWeixiSession && options.wxSessionButtonHidden)
                            || (type == ShareTypeWeixiTimeline && options.wxTimelineButtonHidden);
        if (!hidden && !platformName(type).isEmpty())
            shown.append(type);
    }
    return shown;
}

QString ShareSheet::platformName(int type)
{
    switch (type) {
    case ShareTypeSinaWeibo:
        return QStringLiteral("新浪微博");
    case ShareTypeTencentWeibo:
        return QStringLiteral("腾讯微博");
    case ShareTypeWeixiSession:
        return QStringLiteral("微信好友");
    case ShareTypeWeixiTimeline:
        return QStringLiteral("微信朋友圈");
    case ShareTypeQQ:
        return QStringLiteral("QQ");
    case ShareTypeQQSpace:
        return QStringLiteral("QQ空间");
    case ShareTypeSMS:
        return QStringLiteral("短信");
    default:
        return {};
    }
}

void ShareSheet::show()
{
    if (m_shown)
        return;
    m_shown = true;
    QStringList names;
    for (int type : std::as_const(m_platforms))
        names.append(platformName(type));
    m_panel = new ActionSheet(m_options.title, cancelTitle, {}, names);
    m_panel->keepBy(this);
    connect(m_panel, &ActionSheet::dismissed, this, &ShareSheet::panelDismissed);
    m_panel->showInView(m_container);
}

void ShareSheet::panelDismissed(int buttonIndex)
{
    if (buttonIndex >= 0 && buttonIndex < m_platforms.size()) {
        openEditView(m_platforms.at(buttonIndex));
        return;
    }
    answer(0, ResponseState::Cancel, {});
}

void ShareSheet::openEditView(int type)
{
    QWidget *host = hostFor(m_container);
    if (!host) {
        answer(type, ResponseState::Cancel, {});
        return;
    }
    const double width = host->width();
    m_editView = new View(QRectF(QPointF(), QSizeF(host->size())));
    m_editView->setBackgroundColor(QColor(235, 235, 241));
    const double top = Screen::statusBarHeight;

    auto *bar = new View(QRectF(0, top, width, barHeight), m_editView);
    bar->setBackgroundColor(QColor(248, 248, 248));
    auto *title = new Label(QRectF(70, 0, width - 140, barHeight), bar);
    title->setFont(Font::boldSystemFontOfSize(17));
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(platformName(type));
    Button *cancel = barButton(QRectF(margin, 0, 50, barHeight), cancelTitle, bar);
    connect(cancel, &Button::touchUpInside, this, [this, type] {
        closeEditView();
        answer(type, ResponseState::Cancel, {});
    });
    Button *send = barButton(QRectF(width - margin - 50, 0, 50, barHeight), publishTitle, bar);
    connect(send, &Button::touchUpInside, this, [this, type] { publish(type); });

    double y = top + barHeight + margin;
    m_textView = new TextView(QRectF(margin, y, width - 2 * margin, textHeight), m_editView);
    m_textView->setFont(Font::systemFontOfSize(15));
    m_textView->setText(m_content.content);
    y += textHeight + margin;

    QList<int> others;
    for (int other : shownPlatforms(m_options.oneKeyShareList, m_options)) {
        if (other != type)
            others.append(other);
    }
    if (!others.isEmpty()) {
        auto *hint = new Label(QRectF(margin, y, width - 2 * margin, 20), m_editView);
        hint->setFont(Font::systemFontOfSize(13));
        hint->setTextColor(QColor(0x8f, 0x8f, 0x8f));
        hint->setText(QStringLiteral("同时分享到"));
        y += 20 + margin / 2;
    }
    const double cellWidth = (width - 2 * margin) / oneKeyColumns;
    for (int index = 0; index < others.size(); ++index) {
        const QRectF cell(margin + (index % oneKeyColumns) * cellWidth, y + (index / oneKeyColumns) * oneKeyRowHeight,
                          cellWidth - 4, oneKeyRowHeight - 4);
        auto *button = new Button(cell, m_editView);
        button->setProperty("shareType", others.at(index));
        button->setBackgroundColor(Qt::white);
        button->setTitle(platformName(others.at(index)));
        button->setTitleFont(Font::systemFontOfSize(14));
        button->setTitleColor(QColor(0x8f, 0x8f, 0x8f));
        button->setTitleColor(Toolbar::tintColor(), Button::State::Selected);
        connect(button, &Button::touchUpInside, button, [button] { button->setSelected(!button->isSelected()); });
        m_oneKeyButtons.append(button);
    }

    layOver(host, m_editView);
    if (m_options.showKeyboardOnAppear)
        m_textView->becomeFirstResponder();
    if (auto *window = qobject_cast<DeviceWindow *>(host))
        window->noteScreenChanged();
}

void ShareSheet::closeEditView()
{
    if (!m_editView)
        return;
    QWidget *host = m_editView->parentWidget();
    m_editView->hide();
    m_editView->deleteLater();
    m_oneKeyButtons.clear();
    if (auto *window = qobject_cast<DeviceWindow *>(host))
        window->noteScreenChanged();
}

void ShareSheet::publish(int type)
{
    QList<int> targets{type};
    for (Button *button : std::as_const(m_oneKeyButtons)) {
        if (button->isSelected())
            targets.append(button->property("shareType").toInt());
    }
    ShareContent content = m_content;
    content.content = m_textView ? m_textView->text() : m_content.content;
    closeEditView();
    m_unanswered = int(targets.size());
    if (m_statusBarTips)
        showStatusBarTip(QStringLiteral("分享中..."));
    const QPointer<ShareSheet> self(this);
    for (int target : targets) {
        m_client.shareContent(target, content, [self](int answered, ResponseState state, const ShareError &error) {
            if (self)
                self->answer(answered, state, error);
        });
    }
}

void ShareSheet::answer(int type, ResponseState state, const ShareError &error)
{
    if (m_statusBarTips && state != ResponseState::Cancel)
        showStatusBarTip(state == ResponseState::Success ? QStringLiteral("分享成功") : QStringLiteral("分享失败"));
    if (--m_unanswered == 0)
        deleteLater();
    // The result may take the container, and the sheet with it, away: nothing follows it.
    const ShareClient::ShareResult result = m_result;
    if (result)
        result(type, state, error);
}

void ShareSheet::showStatusBarTip(const QString &text)
{
    DeviceWindow *window = DeviceWindow::instance();
    if (!window)
        return;
    StatusBar *bar = window->statusBar();
    delete bar->findChild<Label *>(tipName, Qt::FindDirectChildrenOnly);
    auto *tip = new Label(QRectF(QPointF(), QSizeF(bar->size())), bar);
    tip->setObjectName(tipName);
    tip->setBackgroundColor(Qt::black);
    tip->setTextColor(Qt::white);
    tip->setTextAlignment(Qt::AlignCenter);
    tip->setFont(Font::systemFontOfSize(12));
    tip->setText(text);
    QTimer::singleShot(qRound(tipSeconds * 1000), tip, &QObject::deleteLater);
}

QString ShareSheet::statusBarTip()
{
    DeviceWindow *window = DeviceWindow::instance();
    const Label *tip = window ? window->statusBar()->findChild<Label *>(tipName, Qt::FindDirectChildrenOnly) : nullptr;
    return tip ? tip->text() : QString();
}

} // namespace platform
