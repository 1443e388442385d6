// The statistics panel (52-week high and low, target, dividend and rating,
// with fetched figures replacing stored ones) and the legend of the chart's
// lines, both drawn at every paint.

#include "charts/GraphWindow.h"

#include "app/App.h"
#include "charts/stockCanvasClass.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/currency.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/markets.h"

#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBoxFill(0xFF, 0xFF, 0xEE);

int whole(double v)
{
    return int(std::floor(v));
}

// Where a text centred on a point starts.
int centredX(plat::Graphics &g, const QString &text, double centre)
{
    return int(std::ceil(centre - g.StringWidth(text) / 2.0));
}

// A text the panel paints, as a screen reader reads it.
plat::AccessPart readText(const QString &text, const QRect &where)
{
    plat::AccessPart part{text.trimmed(), where};
    part.readsOnly = true;
    return part;
}

} // namespace

// The figures of the five boxes: stored ones from the graph record, the
// high, low and dividend replaced from fetched rows while the update tab
// shows.
void GraphWindow::updateStats()
{
    using namespace globalStuff;
    stockCanvasClass &c = *stockCanvas;
    const QString record = SetGraphVariables(c.stockID);
    const QString line1 = plat::NthField(record, App::cr, 1);
    while (statinfo.size() < 5)
        statinfo << QString();
    for (int i = 0; i < 5; ++i)
        statinfo[i] = plat::Trim(plat::NthField(line1, QStringLiteral("....."), i + 2));
    // An equity the list no longer holds keeps its market: market 0 would
    // change the chart's caption and calendar at the next paint.
    if (!record.isEmpty())
        c.rowEX = plat::ToInt32(plat::Val(plat::NthField(record, App::cr, 4)));
    if (!mainWindow::exists() || mainWindow::instance()->equityTP->currentIndex() != 1)
        return;
    const mainWindow &main = *mainWindow::instance();
    const plat::Listbox &list = *main.fetchLB;
    for (int row = 0; row < list.ListCount(); ++row) {
        // A row not yet fetched carries no 52-week figures.
        if (main.bogus(1, row) || list.Cell(row, FetchCell::EquityId) != c.stockID
            || list.Cell(row, FetchCell::PostingDate).isEmpty())
            continue;
        const double high = plat::Val(list.Cell(row, FetchCell::High52));
        const double low = plat::Val(list.Cell(row, FetchCell::Low52));
        const double dividend = plat::Val(list.Cell(row, FetchCell::Dividend));
        // A figure the page lacked reads 0 and never replaces a box.
        if (high != 0 && high > AmountOf(statinfo[0]))
            statinfo[0] = FormatCurrency(list.Cell(row, FetchCell::High52), c.rowEX, -1);
        if (low != 0 && low < AmountOf(statinfo[1]))
            statinfo[1] = FormatCurrency(list.Cell(row, FetchCell::Low52), c.rowEX, -1);
        if (dividend != AmountOf(statinfo[3]))
            statinfo[3] = FormatCurrency(list.Cell(row, FetchCell::Dividend), c.rowEX, -1);
    }
}

void GraphWindow::stats_Paint(plat::Graphics &g)
{
    plat::Date d = plat::Clock::now();
    const QString label = plat::Left(stockCanvas->winTitle, 3);
    while (!globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), stockCanvas->rowEX, label))
        d.setTotalSeconds(d.TotalSeconds() - 86400);
    updateStats();

    const int W = g.Width(), H = g.Height();
    const int hw = g.StringWidth(QStringLiteral("*High: "));
    const int tw = g.StringWidth(QStringLiteral("Track: "));
    const QString footer = QStringLiteral("*previous 52 week period ending ")
                         + plat::Mid(globalStuff::MakeAbbreviatedDate(d), 6);
    const bool compact = stockCanvas->grPixel[0] < 1200 || stockCanvas->grPixel[1] < 900;

    struct Row {
        const char *label;
        int labelX, baseline;
        QRect box;
        int entry;
        double centre;
    };
    const Row rows[] = {
        {"*High: ", 5, 20, QRect(hw + 4, 6, 70, 19), 0, hw + 39.0},
        {"Track: ", hw + 84, 20, QRect(hw + 84 + tw, 6, 70, 19), 2, hw + 120.0 + tw},
        {"*Low: ", 5, 43, QRect(hw + 4, 29, 70, 19), 1, hw + 39.0},
        {"Div: ", hw + 84, 43, QRect(hw + 84 + tw, 29, 70, 19), 3, hw + 120.0 + tw},
        {"Performance Rating: ", 5, 66, QRect(hw + 86, 52, 106, 19), 4, hw + 139.0},
    };

    // The panel and its boxes.
    const auto frame = [&](plat::Graphics &p) {
        p.setForeColor(kWhite);
        p.FillRoundRect(0, 0, W, H, 8, 8);
        p.setForeColor(kBlack);
        p.DrawRoundRect(0, 0, W, H, 8, 8);
    };
    const auto box = [](plat::Graphics &p, const QRect &b) {
        p.setForeColor(kBoxFill);
        p.FillRoundRect(b.x(), b.y(), b.width(), b.height(), 8, 8);
        p.setForeColor(kBlack);
        p.DrawRoundRect(b.x(), b.y(), b.width(), b.height(), 8, 8);
    };

    // The boxes change only with the label widths and the panel's size: a
    // picture of the panel with its boxes is kept, and copied but for the
    // panel's rounded corners, whose edges take what lies under the panel.
    // It shows what drawing in turn does while no text drawn before a box
    // reaches into it; texts are drawn over the copy in their own order.
    bool apart = true;
    {
        std::vector<QRect> inked;
        const auto ink = [&](const QString &text, int x, int y) { inked.push_back(g.StringInk(text).translated(x, y)); };
        g.setTextSize(9);
        ink(footer, whole(W / 2.0 - g.StringWidth(footer) / 2.0), H - 6);
        g.setTextSize(compact ? 11 : 12);
        for (const Row &r : rows) {
            ink(QString::fromLatin1(r.label), r.labelX, r.baseline);
            for (const QRect &i : inked)
                apart = apart && !i.intersects(r.box);
            const QString entry = globalStuff::statinfo.value(r.entry);
            ink(entry, centredX(g, entry, r.centre), r.baseline);
        }
    }
    constexpr int kCorner = 6;
    const std::vector<QRect> inside = {QRect(kCorner, 0, W - 2 * kCorner, kCorner),
                                       QRect(0, kCorner, W, H - 2 * kCorner),
                                       QRect(kCorner, H - kCorner, W - 2 * kCorner, kCorner)};
    const QByteArray key = QByteArray::number(hw) + ' ' + QByteArray::number(tw);
    frame(g);
    const bool kept = W > 2 * kCorner && H > 2 * kCorner && apart
                      && g.DrawKept(statsPicture, key, inside, [&](plat::Graphics &p) {
                             frame(p);
                             for (const Row &r : rows)
                                 box(p, r.box);
                         });

    g.setForeColor(kBlack);
    g.setTextSize(9);
    g.DrawString(footer, whole(W / 2.0 - g.StringWidth(footer) / 2.0), H - 6);
    g.setTextSize(compact ? 11 : 12);
    statsRead.clear();
    for (const Row &r : rows) {
        g.DrawString(QString::fromLatin1(r.label), r.labelX, r.baseline);
        if (!kept)
            box(g, r.box);
        const QString entry = globalStuff::statinfo.value(r.entry);
        g.DrawString(entry, centredX(g, entry, r.centre), r.baseline);
        statsRead.push_back(readText(QString::fromLatin1(r.label) + entry, r.box));
    }
    statsRead.push_back(readText(footer, QRect(0, H - 16, W, 16)));
}

void GraphWindow::legend_Paint(plat::Graphics &g)
{
    const int H = g.Height();
    const QString hint = QStringLiteral("Keyboard to enlarge or reduce graph... ");
    // The hint with its keys, and the three labels with their samples, each
    // stand in one row: in a font wider than the rows were measured in, the
    // last key and the last sample would run past the edge.
    g.setTextSize(plat::FittingTextSize(g.font(), 10, [&hint, W = g.Width()](const QFontMetrics &fm) {
        const int keys = fm.horizontalAdvance(hint) + 37 + fm.horizontalAdvance(QStringLiteral(" key."));
        const int samples = fm.horizontalAdvance(QStringLiteral("Cost Price:"))
            + fm.horizontalAdvance(QStringLiteral("% Below Cost:")) + fm.horizontalAdvance(QStringLiteral("Target Price"))
            + 57 + 21;
        return std::max(keys, samples) <= W;
    }));
    const int kw = g.StringWidth(hint);
    const double c = g.StringWidth(QStringLiteral("Cost Price:"));
    const double b = g.StringWidth(QStringLiteral("% Below Cost:"));
    const double t = g.StringWidth(QStringLiteral("Target Price"));
    const int cap2 = whole(kw + 11 + g.StringWidth(QStringLiteral(" or ")));

    g.setForeColor(kWhite);
    // The samples' white grounds, from below the hint to the bottom edge.
    g.FillRect(whole(c + 2), 18, 20, H - 18);
    g.FillRect(whole(c + b + 28), 18, 20, H - 18);
    g.FillRect(whole(c + b + t + 57), 18, 21, H - 18);
    g.FillRoundRect(kw, 0, 10, 10, 4, 4);
    g.FillRoundRect(cap2, 0, 10, 10, 4, 4);

    g.setForeColor(kBlack);
    g.DrawString(QStringLiteral("Cost Price:"), 0, H - 2);
    g.DrawString(QStringLiteral("% Below Cost:"), whole(c + 27), H - 2);
    g.DrawString(QStringLiteral("Target Price:"), whole(c + b + 52), H - 2);
    g.DrawString(hint, 0, 9);
    g.DrawString(QStringLiteral(" or "), kw + 10, 9);
    g.DrawString(QStringLiteral(" key."), kw + 37, 9);
    g.DrawRoundRect(kw, 0, 10, 10, 4, 4);
    g.DrawRoundRect(cap2, 0, 10, 10, 4, 4);
    g.setBold(true);
    g.DrawString(QStringLiteral("+"), kw + 1, 8);
    g.setBold(false);
    g.setPenWidth(2);
    g.DrawLine(kw + 30, 5, kw + 32, 5);
    g.setPenWidth(1);

    const struct {
        QColor colour;
        double s;
    } samples[] = {{kBlack, c + 4}, {QColor(0xA9, 0x2F, 0x35), c + b + 30}, {QColor(0x00, 0xFF, 0x00), c + b + t + 58}};
    for (const auto &sample : samples) {
        g.setForeColor(sample.colour);
        for (int i : {0, 5, 10, 15})
            g.DrawOval(whole(i + sample.s), H - 6, 2, 2);
    }
}
