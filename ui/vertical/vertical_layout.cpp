/*
 * Sets Japanese text in columns running from right to left and paints them. layOutVertically evens
 * out the line ends, has piecesOf cut each line into pieces with a turn and a length in cells, and
 * deals these out to columns, choosing where a long line breaks. Its result holds only column and
 * row numbers, so one layout can be painted at different sizes. paintVertical turns the numbers
 * into places through cellRect and draws each cell by its turn.
 */
#include "ui/vertical/vertical_layout.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QStringView>

namespace utahako::ui {
namespace {

// The ideographic em box stands this far above the baseline in CJK faces.
constexpr double kEmAscent = 0.88;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isWideDigit(QChar c)
{
    return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19;
}

bool isDigit(QChar c)
{
    return isAsciiDigit(c) || isWideDigit(c);
}

bool isSmallKana(QChar c)
{
    static const QString small = QStringLiteral(
        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
    return small.contains(c);
}

// These marks get a turn of their own because paintVertical moves them to the upper right of the
// cell.
bool isPunctuation(QChar c)
{
    return QStringLiteral("、。，．").contains(c);
}

// Signs that follow the direction of writing, such as dashes and brackets, and so are rotated with
// it.
bool isTurned(QChar c)
{
    static const QString turned = QStringLiteral(
        "ー―‐－-−～〜…‥＝=()（）「」『』【】〈〉《》〔〕［］｛｝[]{}<>＜＞｢｣：:；;_＿|｜→←");
    if (turned.contains(c)) {
        return true;
    }
    // Latin letters lie on their side in a column.
    return c.unicode() < 0x80 && c.isLetter();
}

// What may not begin a column.
bool mayNotBegin(QChar c)
{
    return isPunctuation(c) || isSmallKana(c) ||
           QStringLiteral("ー）」』】〉》〕］｝)]}｣！？!?・：；").contains(c);
}

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

// Where a word may end, for a line without known breaks.
bool wordEndsAfter(const QString& line, qsizetype i)
{
    if (i + 1 >= line.size()) {
        return true;
    }
    const QChar here = line[i];
    const QChar next = line[i + 1];
    if (isPunctuation(here) || here.isSpace() || QStringLiteral("」』）！？").contains(here)) {
        return true;
    }
    // Hiragana followed by another script usually closes a phrase: 花が咲く may break after が, before
    // 咲. A next character that may not begin a column rules the break out.
    return isHiragana(here) && !isHiragana(next) && !mayNotBegin(next);
}

// The smallest unit a column break cannot split. The end offset lets layOutVertically compare a
// piece's end with the known breaks.
struct Piece
{
    QString text;
    CellTurn turn;
    qsizetype end; // offset in the line after the piece
    int span = 1;  // cells along the column
};

bool isAsciiWord(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// The cells of one line: one or two digits share a cell, longer runs of ASCII digits lie on their
// side one by one.
std::vector<Piece> piecesOf(const QString& line)
{
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < line.size();) {
        if (isAsciiWord(line[i])) {
            qsizetype end = i;
            bool digits = true;
            while (end < line.size() && isAsciiWord(line[end])) {
                digits = digits && isAsciiDigit(line[end]);
                ++end;
            }
            // One or two ASCII digits fall through to the digit case below, where they may join
            // full-width digits that follow.
            if (!digits || end - i > 2) {
                // A word or a longer number lies on its side, half a cell a letter.
                const int span = static_cast<int>((end - i + 1) / 2);
                pieces.push_back({line.mid(i, end - i), CellTurn::Turned, end, span});
                i = end;
                continue;
            }
        }
        if (isDigit(line[i])) {
            qsizetype end = i;
            while (end < line.size() && isDigit(line[end])) {
                ++end;
            }
            // Here "12" and "１２" both become one cell holding "12", while a longer run that mixes
            // in full-width digits stands upright, one digit a cell.
            if (end - i <= 2) {
                QString digits;
                for (qsizetype k = i; k < end; ++k) {
                    const QChar c = line[k];
                    // Full-width digits become ASCII ones, which are narrow enough to stand side
                    // by side in a cell.
                    digits += isWideDigit(c) ? QChar(c.unicode() - 0xFF10 + '0') : c;
                }
                pieces.push_back({digits, CellTurn::Across, end});
            } else {
                for (qsizetype k = i; k < end; ++k) {
                    pieces.push_back({QString(line[k]), CellTurn::Upright, k + 1});
                }
            }
            i = end;
            continue;
        }
        // A surrogate pair stays together as one piece; cut in half, neither part could be drawn.
        qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QChar c = line[i];
        CellTurn turn = CellTurn::Upright;
        if (isPunctuation(c)) {
            turn = CellTurn::Punctuation;
        } else if (isSmallKana(c)) {
            turn = CellTurn::SmallKana;
        } else if (isTurned(c)) {
            turn = CellTurn::Turned;
        }
        pieces.push_back({line.mid(i, length), turn, i + length});
        i += length;
    }
    return pieces;
}

} // namespace

// The breaks must be in ascending order, since they are searched by halving, and count characters
// with each line end as one. When the list is empty, wordEndsAfter judges instead.
VerticalLayout layOutVertically(const QString& text, int cellsPerColumn,
                                const std::vector<qsizetype>& breaks)
{
    VerticalLayout layout;
    // Keeps a zero or negative count from leaving a column without room.
    const int capacity = std::max(cellsPerColumn, 2);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one final line end is dropped, so "a" with two of them still gives a blank second
    // column.
    if (plain.endsWith(QLatin1Char('\n'))) {
        plain.chop(1);
    }
    if (plain.isEmpty()) {
        return layout;
    }
    const QStringList lines = plain.split(QLatin1Char('\n'));
    qsizetype lineStart = 0;
    int column = 0;
    for (const QString& line : lines) {
        const std::vector<Piece> pieces = piecesOf(line);
        std::size_t first = 0;
        // Runs at least once, so an empty line takes up a column of its own without cells.
        do {
            // The pieces the column has room for; one longer than a column stands alone.
            std::size_t fits = first;
            int used = 0;
            while (fits < pieces.size() && used + pieces[fits].span <= capacity) {
                used += pieces[fits].span;
                ++fits;
            }
            // Takes at least one piece even if it is too long, or the loop would not advance; the
            // upper bound covers the empty line.
            fits = std::min(std::max(fits, first + 1), pieces.size());
            std::size_t end = fits;
            if (fits < pieces.size()) {
                // The last break that fits and leaves the next column a good start.
                std::size_t chosen = 0;
                // With room for 5, seven one-cell pieces and breaks at 3 and 7, the search finds
                // 3. The first column takes three pieces and the next the other four.
                for (std::size_t k = first + 1; k <= fits; ++k) {
                    const qsizetype after = pieces[k - 1].end;
                    const bool allowed =
                        breaks.empty()
                            ? wordEndsAfter(line, after - 1)
                            : std::binary_search(breaks.begin(), breaks.end(), lineStart + after);
                    if (allowed && !mayNotBegin(pieces[k].text[0])) {
                        chosen = k;
                    }
                }
                // No allowed break fits, so the column is filled up, then shortened until the next
                // one has a permitted start or a single piece is left.
                if (chosen == 0) {
                    chosen = fits;
                    while (chosen > first + 1 && mayNotBegin(pieces[chosen].text[0])) {
                        --chosen;
                    }
                }
                end = chosen;
            }
            int row = 0;
            for (std::size_t k = first; k < end; ++k) {
                // A word longer than the column is cut down to its height in cells; paintVertical
                // then narrows the text to fit.
                const int span = std::min(pieces[k].span, capacity);
                layout.cells.push_back({pieces[k].text, column, row, pieces[k].turn, span});
                row += span;
            }
            layout.rows = std::max(layout.rows, row);
            ++column;
            first = end;
        } while (first < pieces.size());
        // The extra one stands for the line end that split removed, which keeps the offsets in
        // step with the breaks.
        lineStart += line.size() + 1;
    }
    layout.columns = column;
    return layout;
}

// Qt tries the families in order, so installed Mincho faces come before the sans-serif ones.
QFont verticalFont()
{
    QFont font;
    const QStringList known = QFontDatabase::families();
    QStringList faces;
    for (const char* face : {"Noto Serif CJK JP", "Yu Mincho", "游明朝", "MS Mincho", "ＭＳ 明朝",
                             "IPAexMincho", "IPAMincho", "IPA明朝", "Source Han Serif JP"}) {
        if (known.contains(QString::fromUtf8(face))) {
            faces << QString::fromUtf8(face);
        }
    }
    // Then whatever Japanese face the system has.
    for (const char* face : {"Noto Sans CJK JP", "Yu Gothic", "MS Gothic", "Meiryo"}) {
        faces << QString::fromUtf8(face);
    }
    font.setFamilies(faces);
    font.setStyleHint(QFont::Serif);
    return font;
}

// Column firstColumn lies at the right edge, and the cell is centred in its pitch. With an em of
// 20 and a pitch of 30, its left side is 25 from the edge and its right side 5.
QRectF cellRect(const VerticalCell& cell, const QRectF& area, double em, int firstColumn)
{
    const double pitch = em * kColumnPitch;
    const double left = area.right() - (cell.column - firstColumn + 1) * pitch + (pitch - em) / 2;
    return QRectF(left, area.top() + cell.row * em, em, cell.span * em);
}

void paintVertical(QPainter& painter, const VerticalLayout& layout, const QRectF& area, double em,
                   int firstColumn, int columnCount)
{
    QFont font = verticalFont();
    font.setPixelSize(std::max(1, static_cast<int>(em + 0.5)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // A negative count means all columns from firstColumn on.
    const int lastColumn = columnCount < 0 ? layout.columns : firstColumn + columnCount;
    for (const VerticalCell& cell : layout.cells) {
        if (cell.column < firstColumn || cell.column >= lastColumn) {
            continue;
        }
        const QRectF rect = cellRect(cell, area, em, firstColumn);
        const double advance = metrics.horizontalAdvance(cell.text);
        painter.save();
        painter.translate(rect.topLeft());
        switch (cell.turn) {
        case CellTurn::Upright:
            break;
        case CellTurn::Turned: {
            // About the middle of its cells, narrowed where a word is longer than they are.
            painter.translate(em / 2, rect.height() / 2);
            // After the quarter turn clockwise, x runs down the column, so the scaling below
            // shortens a word without making its letters thinner across.
            painter.rotate(90);
            if (advance > rect.height()) {
                painter.scale(rect.height() / advance, 1.0);
            }
            // Latin letters and digits stand on the column's centre line by their capitals.
            const double baseline =
                cell.text[0].unicode() < 0x80 ? metrics.capHeight() / 2 : em * (kEmAscent - 0.5);
            painter.drawText(QPointF(-advance / 2, baseline), cell.text);
            painter.restore();
            // This case has drawn its text and restored the painter itself, so it must skip the
            // common drawing below.
            continue;
        }
        case CellTurn::Punctuation:
            painter.translate(em * 0.55, -em * 0.55);
            break;
        case CellTurn::SmallKana:
            painter.translate(em * 0.1, -em * 0.12);
            break;
        case CellTurn::Across:
            if (advance > em * 0.95) {
                // Two digits narrowed to the cell's width, about its centre.
                painter.translate(em / 2, 0);
                painter.scale(em * 0.95 / advance, 1.0);
                painter.translate(-em / 2, 0);
            }
            break;
        }
        painter.drawText(QPointF((em - advance) / 2, em * kEmAscent), cell.text);
        painter.restore();
    }
}

} // namespace utahako::ui
