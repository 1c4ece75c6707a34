/*
 * Shows the replies to a matter in a table that is filled by a notification, not by a request of
 * its own. viewDidLoad builds the bar and the table and registers the observer;
 * responceDataRequest then stores the list in m_dataArray and reloads, and the table asks back for
 * its row count and cells. Both of those answers skip entry 0 and must keep the same shift. The
 * cell class draws captions, values and lines at fixed places.
 */
#include "letters/ThingContentViewController.h"

#include "letters/LdxxLook.h"
#include "letters/LdxxNavigationBar.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// Grey at 70 per cent opacity: 0.7 * 255 is 178.5, which qRound takes up to 179.
const QColor lineColour(193, 193, 193, qRound(0.7 * 255));

View *rule(QWidget *parent, double y)
{
    auto *line = new View(QRectF(0, y, 320, 1), parent);
    line->setBackgroundColor(lineColour);
    return line;
}

Label *rowLabel(QWidget *parent, const QRectF &frame)
{
    auto *label = new Label(frame, parent);
    label->setFont(Font::systemFontOfSize(14));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

// Builds once all that stays the same from reply to reply, so a reused cell needs only its three
// texts replaced.
ThingContentCell::ThingContentCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    contentView()->setBackgroundColor(Qt::transparent);
    // The lines at 0, 40 and 80 open the three bands; each caption and its value start 10 below
    // their line, at 10, 50 and 90.
    for (const double y : {0, 40, 80})
        rule(contentView(), y);
    const std::pair<double, QString> captions[] = {{10, QStringLiteral("答复时间")}, {50, QStringLiteral("答复人")}, {90, QStringLiteral("答复内容")}};
    for (const auto &[y, text] : captions) {
        Label *caption = rowLabel(contentView(), QRectF(15, y, 60, 20));
        caption->setTextColor(Qt::gray);
        caption->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setText(text);
    }
    m_resultDate = rowLabel(contentView(), QRectF(85, 10, 220, 20));
    m_resultPerson = rowLabel(contentView(), QRectF(85, 50, 220, 20));
    m_resultContent = rowLabel(contentView(), QRectF(85, 90, 220, 20));
    m_resultContent->setNumberOfLines(100);
    // Starts on top of the line already drawn at 80; layoutSubviews moves it to 100, so this
    // position holds only until the first layout.
    m_lines3 = rule(contentView(), 80);
}

void ThingContentCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The reply text keeps its place; the row is as high as the table's default.
    const QRectF content = m_resultContent->frame();
    m_resultContent->setFrame(content.x(), content.y(), content.width(), 0);
    m_lines3->setFrame(0, 100, 320, 1);
}

ThingContentViewController::ThingContentViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingContentViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = new LdxxNavigationBar(QStringLiteral("LdxxNvbackcolor.png"), QStringLiteral("LdxxBackhomeButton.png"),
                                            std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("办件内容"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingContentViewController::actionback);
    view()->addSubview(m_navigationBar);

    m_resourceTable = new TableView(QRectF(0, 64, Screen::width(), Screen::height() - 64), view());
    m_resourceTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_resourceTable->setShowsVerticalScrollIndicator(false);
    m_resourceTable->setBounces(false);
    m_resourceTable->setBackgroundColor(Qt::transparent);
    m_resourceTable->setDataSource(this);
    m_resourceTable->setDelegate(this);

    // Registered after the table is made, because the handler reloads m_resourceTable.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("responceDataRequest"), nullptr,
                                                     [this](const Notification &notification) { responceDataRequest(notification); });
}

int ThingContentViewController::numberOfRowsInSection(TableView *, int)
{
    // Four entries give three rows. The size test also keeps an empty list from giving a count of
    // -1.
    return m_dataArray.size() < 2 ? 0 : int(m_dataArray.size()) - 1;
}

TableViewCell *ThingContentViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    auto *cell = qobject_cast<ThingContentCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    // The cast gives null both when the table has no cell to reuse and when the cell is of another
    // class, so one test covers both.
    if (!cell) {
        cell = new ThingContentCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // Row 0 shows entry 1. An index past the end gives an empty map instead of failing, since
    // value() checks the range.
    const QVariantMap entry = m_dataArray.value(indexPath.row + 1).toMap();
    cell->resultDate()->setText(Values::textOf(entry, QStringLiteral("date")));
    cell->resultPerson()->setText(Values::textOf(entry, QStringLiteral("person")));
    cell->resultContent()->setText(Values::textOf(entry, QStringLiteral("content")));
    return cell;
}

void ThingContentViewController::responceDataRequest(const Notification &notification)
{
    const QString result = QStringLiteral("%1").arg(Values::textOf(notification.userInfo, QStringLiteral("result")));
    const QString message = QStringLiteral("%1").arg(Values::textOf(notification.userInfo, QStringLiteral("message")));
    // For a matter asked for by id, result "1" fails this test: the rows stay as they were and the
    // message is added.
    if (result == QStringLiteral("2") || (m_byQuery == QStringLiteral("YES") && result == QStringLiteral("1"))) {
        // An object that cannot be read as a list becomes an empty one, and the table then shows
        // no rows.
        m_dataArray = notification.object.toList();
        m_resourceTable->reloadData();
        return;
    }
    auto *label = new Label(QRectF(0, 84, 320, 50), view());
    label->setTextColor(Qt::gray);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(Font::systemFontOfSize(18));
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(message);
    // Qt leaves a child hidden when it is added to a parent already on screen, so the label has to
    // be shown explicitly.
    label->show();
}

void ThingContentViewController::actionback()
{
    LdxxLook::pop(*this);
}
