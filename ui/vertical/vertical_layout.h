#pragma once

#include <vector>

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace utahako::ui {

// How a character stands in its cell of a column.
enum class CellTurn
{
    Upright,     // as written: kanji, kana, full-width letters
    Turned,      // a quarter turn clockwise: ー, brackets, dashes, Latin words and long numbers
    Punctuation, // 、。，． moved from the lower left to the upper right
    SmallKana,   // ゃ, っ and the like, towards the upper right
    Across,      // one or two digits side by side in one cell (tate-chu-yoko)
};

struct VerticalCell
{
    QString text;
    int column = 0; // from the right, 0 first
    int row = 0;    // from the top
    CellTurn turn = CellTurn::Upright;
    int span = 1; // cells along the column: a Latin word on its side takes half a cell a letter
};

struct VerticalLayout
{
    std::vector<VerticalCell> cells;
    int columns = 0;
    int rows = 0; // the longest column's cells
};

// The text in columns of at most cellsPerColumn cells, one poem line a column. A line longer than
// that goes on in the next column, broken at the last of breaks (offsets in text after which a
// break may come) that fits; without breaks, where a word may end (after punctuation, and where
// kana give way to kanji or katakana). A column never begins with what may not begin one (、。ー
// small kana, closing brackets).
VerticalLayout layOutVertically(const QString& text, int cellsPerColumn,
                                const std::vector<qsizetype>& breaks = {});

// The face poems are shown in: a Mincho where the system has one.
QFont verticalFont();

// The distance from one column to the next, in cells.
inline constexpr double kColumnPitch = 1.75;

// The place of a layout's cell when its columns stand in area from the right, em pixels each, the
// first shown column firstColumn.
QRectF cellRect(const VerticalCell& cell, const QRectF& area, double em, int firstColumn = 0);

// Draws columns firstColumn to firstColumn + columnCount - 1 (all, when negative) in area.
void paintVertical(QPainter& painter, const VerticalLayout& layout, const QRectF& area, double em,
                   int firstColumn = 0, int columnCount = -1);

} // namespace utahako::ui
