#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewBase.h"

#include <QPointer>
#include <QStringList>

namespace platform {

class IndexedLetterTableView;
class Label;
class TableView;

// What an indexed letter table asks besides its table's questions: the index letters, one per
// section in section order.
class IndexedLetterTableViewDelegate : public TableViewDataSource, public TableViewDelegate
{
public:
    virtual QStringList sectionIndexTitlesForIndexedLetterTable(IndexedLetterTableView *view) = 0;
};

// A table with a strip of index letters along its right edge. Touching a letter scrolls the
// table, unanimated, to the first row of that section and shows the letter in a floating box
// for as long as the finger stays on the strip.
class IndexedLetterTableView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit IndexedLetterTableView(const QRectF &frame, QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    IndexedLetterTableViewDelegate *delegate() const { return m_delegate; }
    // Not owned. The table's data source and delegate too; the letters are asked for at once.
    void setDelegate(IndexedLetterTableViewDelegate *delegate);
    // Reloads the table and asks for the letters again.
    void reloadData();
    QStringList indexTitles() const { return m_titles; }
    // The strip and the floating box, for looks and tests.
    QWidget *indexStrip() const;
    Label *floatingLetter() const { return m_floating; }

    static constexpr double stripWidth = 20;
    static constexpr double letterHeight = 16;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Strip;
    void touchedLetterAt(double y);
    void letGo();
    void layoutParts();

    TableView *m_tableView;
    Strip *m_strip;
    Label *m_floating;
    IndexedLetterTableViewDelegate *m_delegate = nullptr;
    QStringList m_titles;
};

} // namespace platform
