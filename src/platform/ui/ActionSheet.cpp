#include "platform/ui/ActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

namespace {
constexpr double sheetCancelGap = 6;
constexpr double titleHeight = 44;
} // namespace

ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                         const QStringList &otherButtonTitles)
    : m_title(title)
    , m_cancelTitle(cancelButtonTitle)
{
    setBackgroundColor(QColor(235, 235, 241));
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        m_titles.append(destructiveButtonTitle);
    }
    m_titles.append(otherButtonTitles);
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(m_titles.size());
        m_titles.append(cancelButtonTitle);
    }
    QWidget::hide();
}

ActionSheet::~ActionSheet()
{
    delete m_backdrop.data();
}

int ActionSheet::addButtonWithTitle(const QString &title)
{
    // Buttons added later still come before the cancel button, which keeps its place last.
    if (m_cancelIndex >= 0) {
        m_titles.insert(m_cancelIndex, title);
        return m_cancelIndex++;
    }
    m_titles.append(title);
    return int(m_titles.size()) - 1;
}

void ActionSheet::layoutButtons()
{
    qDeleteAll(m_ownViews);
    m_ownViews.clear();
    m_buttons.clear();
    const double width = bounds().width();
    double y = 0;
    if (!m_title.isEmpty()) {
        auto *label = new Label(QRectF(10, 0, width - 20, titleHeight), this);
        label->setFont(Font::systemFontOfSize(13));
        label->setTextColor(QColor(0x8f, 0x8f, 0x8f));
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(m_title);
        label->show();
        label->lower();
        m_ownViews.append(label);
        y = titleHeight;
    }
    for (int index = 0; index < m_titles.size(); ++index) {
        if (index == m_cancelIndex)
            y += sheetCancelGap;
        auto *button = new Button(QRectF(0, y, width, rowHeight), this);
        button->setBackgroundColor(Qt::white);
        button->setTitle(m_titles.at(index));
        button->setTitleFont(index == m_cancelIndex ? Font::boldSystemFontOfSize(20) : Font::systemFontOfSize(20));
        button->setTitleColor(index == m_destructiveIndex ? QColor(255, 59, 48) : Toolbar::tintColor());
        button->layer()->setBorderColor(QColor(0, 0, 0, 30));
        button->layer()->setBorderWidth(0.5);
        connect(button, &Button::touchUpInside, this, [this, index] { dismissWithClickedButtonIndex(index, true); });
        button->show();
        button->lower();
        m_buttons.append(button);
        m_ownViews.append(button);
        y += rowHeight;
    }
}

void ActionSheet::showInView(QWidget *view)
{
    QWidget *host = DeviceWindow::instance() ? DeviceWindow::instance() : (view ? view->window() : nullptr);
    if (!host)
        return;
    const double width = host->width();
    setFrame(QRectF(0, host->height(), width, 0));
    layoutButtons();
    double height = 0;
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        height = qMax(height, double(child->geometry().bottom() + 1));

    m_backdrop = new View(QRectF(QPointF(), QSizeF(host->size())));
    m_backdrop->setBackgroundColor(QColor(0, 0, 0, 102));
    if (auto *window = qobject_cast<DeviceWindow *>(host)) {
        window->addAlert(this, m_backdrop);
    } else {
        m_backdrop->setParent(host);
        m_backdrop->show();
        setParent(host);
        QWidget::show();
        raise();
    }
    setFrame(QRectF(0, host->height(), width, height));
    m_onScreen = true;
    ViewAnimation::move(this, QRectF(0, host->height() - height, width, height), slideSeconds);
    if (DeviceWindow *window = DeviceWindow::instance())
        window->noteScreenChanged();
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!m_onScreen)
        return;
    m_onScreen = false;
    if (m_clicked)
        m_clicked(this, index);
    auto finish = [this, index](bool) {
        QWidget::hide();
        delete m_backdrop.data();
        emit dismissed(index);
        if (DeviceWindow *window = DeviceWindow::instance())
            window->noteScreenChanged();
        m_retention.closed();
    };
    if (!animated || !parentWidget()) {
        finish(true);
        return;
    }
    ViewAnimation::move(this, frame().translated(0, parentWidget()->height() - frame().top()), slideSeconds, finish);
}

} // namespace platform
