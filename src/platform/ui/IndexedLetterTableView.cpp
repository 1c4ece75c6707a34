#include "platform/ui/IndexedLetterTableView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchArbiter.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

// The strip paints the letters centred down its height and reports where the finger is.
class IndexedLetterTableView::Strip : public ViewBase<QWidget>
{
public:
    explicit Strip(IndexedLetterTableView *table)
        : ViewBase<QWidget>(table)
        , m_table(table)
    {
        // A finger slides along the letters.
        TouchArbiter::setFollowsDrags(this);
    }

    // The top of the first letter.
    double lettersTop() const { return (height() - letterHeight * double(m_table->m_titles.size())) / 2; }

protected:
    void paintContent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(Font::boldSystemFontOfSize(11));
        painter.setPen(QColor(0, 129, 246));
        double y = lettersTop();
        for (const QString &title : m_table->m_titles) {
            painter.drawText(QRectF(0, y, width(), letterHeight), Qt::AlignCenter, title);
            y += letterHeight;
        }
    }
    void mousePressEvent(QMouseEvent *event) override { m_table->touchedLetterAt(event->position().y()); }
    void mouseMoveEvent(QMouseEvent *event) override { m_table->touchedLetterAt(event->position().y()); }
    void mouseReleaseEvent(QMouseEvent *) override { m_table->letGo(); }

private:
    IndexedLetterTableView *m_table;
};

IndexedLetterTableView::IndexedLetterTableView(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_tableView(new TableView(this))
    , m_strip(new Strip(this))
    , m_floating(new Label(this))
{
    m_floating->setTextAlignment(Qt::AlignCenter);
    m_floating->setFont(Font::boldSystemFontOfSize(30));
    m_floating->setTextColor(Qt::white);
    m_floating->setBackgroundColor(QColor(0, 0, 0, 150));
    m_floating->layer()->setCornerRadius(8);
    m_floating->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_floating->hide();
    setFrame(frame);
    layoutParts();
}

QWidget *IndexedLetterTableView::indexStrip() const
{
    return m_strip;
}

void IndexedLetterTableView::setDelegate(IndexedLetterTableViewDelegate *delegate)
{
    m_delegate = delegate;
    m_tableView->setDataSource(delegate);
    m_tableView->setDelegate(static_cast<TableViewDelegate *>(delegate));
    m_titles = delegate ? delegate->sectionIndexTitlesForIndexedLetterTable(this) : QStringList();
    m_strip->update();
}

void IndexedLetterTableView::reloadData()
{
    m_tableView->reloadData();
    m_titles = m_delegate ? m_delegate->sectionIndexTitlesForIndexedLetterTable(this) : QStringList();
    m_strip->update();
}

void IndexedLetterTableView::touchedLetterAt(double y)
{
    if (m_titles.isEmpty())
        return;
    const int index = qBound(0, int((y - m_strip->lettersTop()) / letterHeight), int(m_titles.size()) - 1);
    m_tableView->scrollToRowAtIndexPath(IndexPath::forRow(0, index), TableView::ScrollPosition::Top, false);
    m_floating->setText(m_titles.at(index));
    m_floating->show();
    m_floating->raise();
}

void IndexedLetterTableView::letGo()
{
    m_floating->hide();
}

void IndexedLetterTableView::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    layoutParts();
}

void IndexedLetterTableView::layoutParts()
{
    const QRectF area = bounds();
    m_tableView->setFrame(area);
    m_strip->setFrame(area.width() - stripWidth, 0, stripWidth, area.height());
    m_strip->raise();
    m_floating->setFrame((area.width() - 60) / 2, (area.height() - 60) / 2, 60, 60);
}

} // namespace platform
