#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {
class Button;
class TableView;
class TableViewCell;
}

// The rule both report lists apply to a record: which cell shows it, of which type, which
// button carries which address, and how high its row is.
class SubmitCellRule
{
public:
    struct Choice
    {
        QString reuseIdentifier;
        int type = 0;
        // The button's address: the voice's, the video's or none.
        QString buttonUrl;
        bool buttonIsVideo = false;

        bool operator==(const Choice &) const = default;
    };

    static Choice choose(const QVariantMap &record);
    static double heightOf(const QVariantMap &record);

    // The list's answers to the cells' buttons.
    struct Buttons
    {
        std::function<void(platform::Button *button)> voiceBtnClicked;
        std::function<void(platform::Button *button)> shiPinBtnClicked;
    };

    // A reused or new cell for the row, typed, its button addressed and filled.
    static platform::TableViewCell *cellFor(platform::TableView *table, const QList<QVariantMap> &records, int row,
                                            const Buttons &buttons);

    static inline const QString titleCell = QStringLiteral("SubmitTitleTableViewCell");
    static inline const QString picCell = QStringLiteral("SubmitPicTableViewCell");
};
