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

bool isPunctuation(QChar c)
{
    return QStringLiteral("、。，．").contains(c);
}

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
    return isHiragana(here) && !isHiragana(next) && !mayNotBegin(next);
}

struct Piece
{
    QString text;
    CellTurn turn;
    qsizetype end; // offset in the line after the piece
};

// The cells of one line: one or two digits share a cell, longer runs of ASCII digits lie on their
// side one by one.
std::vector<Piece> piecesOf(const QString& line)
{
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < line.size();) {
        if (isDigit(line[i])) {
            qsizetype end = i;
            while (end < line.size() && isDigit(line[end])) {
                ++end;
            }
            if (end - i <= 2) {
                QString digits;
                for (qsizetype k = i; k < end; ++k) {
                    const QChar c = line[k];
                    digits += isWideDigit(c) ? QChar(c.unicode() - 0xFF10 + '0') : c;
                }
                pieces.push_back({digits, CellTurn::Across, end});
            } else {
                for (qsizetype k = i; k < end; ++k) {
                    pieces.push_back({QString(line[k]),
                                      isAsciiDigit(line[k]) ? CellTurn::Turned : CellTurn::Upright,
                                      k + 1});
                }
            }
            i = end;
            continue;
        }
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

VerticalLayout layOutVertically(const QString& text, int cellsPerColumn,
                                const std::vector<qsizetype>& breaks)
{
    VerticalLayout layout;
    const int capacity = std::max(cellsPerColumn, 2);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
        do {
            std::size_t end = pieces.size();
            if (end - first > static_cast<std::size_t>(capacity)) {
                // The last break that fits and leaves the next column a good start.
                std::size_t chosen = 0;
                for (std::size_t k = first + 1; k <= first + capacity; ++k) {
                    const qsizetype after = pieces[k - 1].end;
                    const bool allowed =
                        breaks.empty()
                            ? wordEndsAfter(line, after - 1)
                            : std::binary_search(breaks.begin(), breaks.end(), lineStart + after);
                    if (allowed && !mayNotBegin(pieces[k].text[0])) {
                        chosen = k;
                    }
                }
                if (chosen == 0) {
                    chosen = first + capacity;
                    while (chosen > first + 1 && mayNotBegin(pieces[chosen].text[0])) {
                        --chosen;
                    }
                }
                end = chosen;
            }
            for (std::size_t k = first; k < end; ++k) {
                layout.cells.push_back(
                    {pieces[k].text, column, static_cast<int>(k - first), pieces[k].turn});
            }
            layout.rows = std::max(layout.rows, static_cast<int>(end - first));
            ++column;
            first = end;
        } while (first < pieces.size());
        lineStart += line.size() + 1;
    }
    layout.columns = column;
    return layout;
}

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

QRectF cellRect(const VerticalCell& cell, const QRectF& area, double em, int firstColumn)
{
    const double pitch = em * kColumnPitch;
    const double left = area.right() - (cell.column - firstColumn + 1) * pitch + (pitch - em) / 2;
    return QRectF(left, area.top() + cell.row * em, em, em);
}

void paintVertical(QPainter& painter, const VerticalLayout& layout, const QRectF& area, double em,
                   int firstColumn, int columnCount)
{
    QFont font = verticalFont();
    font.setPixelSize(std::max(1, static_cast<int>(em + 0.5)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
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
        case CellTurn::Turned:
            painter.translate(em / 2, em / 2);
            painter.rotate(90);
            painter.translate(-em / 2, -em / 2);
            break;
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
        // Turned Latin letters and digits sit on the cell's centre line.
        double baseline = em * kEmAscent;
        if (cell.turn == CellTurn::Turned && cell.text[0].unicode() < 0x80) {
            baseline = em / 2 + (metrics.ascent() - metrics.descent()) / 2 * 0.8;
        }
        painter.drawText(QPointF((em - advance) / 2, baseline), cell.text);
        painter.restore();
    }
}

} // namespace utahako::ui
