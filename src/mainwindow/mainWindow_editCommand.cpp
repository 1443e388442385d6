// The equity editor's commands: the dispatcher every caller goes through
// (toolbar, Records menu, the "?" button, the quick-quote panel, the
// information icon), the loading of an equity-list row into the editor
// (command 0), and the sector box's lookup by letter.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "mainwindow/EquityCells.h"
#include "menus/TBmain.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kGap = QStringLiteral(".....");

// The five fields of a display text after its description: high, low,
// target, dividend (each in currency form) and the rating.
struct DisplayFields {
    QString field[5];
};

DisplayFields splitDisplay(const QString &text, int firstBlank)
{
    DisplayFields out;
    int at[5] = {};
    at[0] = plat::InStrB(firstBlank, text, kGap);
    for (int i = 1; i < 5; ++i)
        at[i] = plat::InStrB(at[i - 1] + 6, text, kGap);
    for (int i = 0; i < 4; ++i)
        out.field[i] = plat::Mid(text, at[i] + 5, at[i + 1] - at[i] - 5);
    out.field[4] = plat::Mid(text, at[4] + 5);
    return out;
}

// An amount in currency form without its mark: the mark follows LSE
// amounts and precedes the others.
QString withoutMark(const QString &amount, bool lse)
{
    return lse ? plat::Left(amount, amount.size() - 1) : plat::Mid(amount, 2);
}

} // namespace

void mainWindow::editorMessage(const QString &heading, const QString &sentence)
{
    plat::MsgBox(plat::MessageText(heading, {sentence}));
}

void mainWindow::PBAction(int action)
{
    // A quick quote or history download runs in a nested loop; the editor's
    // commands wait for it rather than start a second one.
    if (!fetchPW0->isHidden()) {
        plat::Beep();
        return;
    }
    switch (action) {
    case 0:
        editEquity();
        break;
    case 2:
        saveEquity();
        break;
    case 3:
        removeSelected();
        break;
    case 7:
        quickFetchSelected();
        break;
    case 5:
        checkSymbol();
        break;
    case 8:
        searchCompany();
        break;
    default:
        break;
    }
    EnableMenuItems();
}

void mainWindow::editEquity()
{
    const int row = equityLB->ListIndex();
    if (row < 0) {
        editorMessage(QStringLiteral("Missing Information:"), QStringLiteral("Please select (highlight) an equity to edit."));
        return;
    }
    const QString text = equityLB->Cell(row, EquityCell::Text);
    if (text.endsWith(QStringLiteral("Sector..."))) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("Please select (highlight) an equity (not a month or day or Industry Sector) to edit."));
        return;
    }
    auto cell = [&](int column) { return equityLB->Cell(row, column); };
    const int blank = plat::InStrB(text, QStringLiteral(" "));
    const bool starred = text.startsWith(QLatin1Char('*'));
    const bool lse = plat::Val(cell(EquityCell::Market)) == 7;

    const bool skipStar = starred && plat::Mid(text, 2, 1) != QStringLiteral(" ");
    ed[0]->setText(skipStar ? plat::Mid(text, 2, blank - 2) : plat::Mid(text, 1, blank - 1));
    ed[0]->setToolTip(QStringLiteral("Symbol: ") + ed[0]->text());

    const int firstGap = plat::InStrB(blank, text, kGap);
    ed[1]->setText(plat::Trim(plat::Mid(text, blank + 3, firstGap - blank - 4)));
    ed[1]->setToolTip(QStringLiteral("Company Name: ") + ed[1]->text());

    QString cost = QStringLiteral("0.00");
    if (starred)
        cost = withoutMark(cell(EquityCell::Cost), lse).remove(QLatin1Char(','));
    ed[3]->setText(cost.isEmpty() ? QStringLiteral("0.00") : cost);
    ed[3]->setToolTip(QStringLiteral("Cost: ") + ed[3]->text());

    const DisplayFields f = splitDisplay(QString(text).remove(QLatin1Char(',')), blank);
    globalStuff::CheckEquity[0] = plat::Trim(lse ? f.field[0] : plat::Mid(f.field[0], 2));
    globalStuff::CheckEquity[1] = plat::Trim(lse ? f.field[1] : plat::Mid(f.field[1], 2));

    const QString target = cell(EquityCell::Target);
    ed[4]->setText(target.isEmpty() || target == QStringLiteral("0") ? QStringLiteral("0.00")
                                                                     : plat::Format(plat::Val(target), QStringLiteral("-####.00")));
    ed[4]->setToolTip(QStringLiteral("Target: ") + ed[4]->text());
    targCB->setChecked(!cell(EquityCell::TargetMark).isEmpty());

    globalStuff::CheckEquity[2] = plat::Trim(withoutMark(f.field[3], lse));
    const QString dividend = globalStuff::CheckEquity[2];
    ed[2]->setText(dividend.isEmpty() ? QStringLiteral("0.00") : plat::Format(plat::Val(dividend), QStringLiteral("###.00")));
    ed[2]->setToolTip(QStringLiteral("Dividend: ") + dividend);

    loadRatingMarketSector(f.field[4], row);
    ed[0]->setReadOnly(true);
    ed[1]->setFocus(Qt::OtherFocusReason);
    TBmain1->TI3->setEnabled(true);
}

// Command 0's last fields: the rating (kept when it names no item), the
// market, the equity id and the sector.
void mainWindow::loadRatingMarketSector(const QString &rating, int row)
{
    for (int i = 0; i <= 3 && i < editCB[1]->count(); ++i)
        if (editCB[1]->itemText(i).compare(rating, Qt::CaseInsensitive) == 0) {
            editCB[1]->setCurrentIndex(i);
            editCB[1]->setToolTip(QStringLiteral("Rating: ") + editCB[1]->itemText(i));
        }
    editCB[0]->setCurrentIndex(plat::ToInt32(plat::Val(equityLB->Cell(row, EquityCell::Market))));
    editCB[0]->setToolTip(QStringLiteral("Market: ") + editCB[0]->currentText());
    globalStuff::EditRecID = equityLB->Cell(row, EquityCell::EquityId);
    const QString letter = equityLB->Cell(row, EquityCell::SectorLetter);
    globalStuff::CheckEquity[3] = letter;
    editCB[2]->setCurrentIndex(letter == QStringLiteral("z") ? 0 : findSector(letter));
    editCB[2]->setToolTip(QStringLiteral("Industry: ") + editCB[2]->currentText());
}

int mainWindow::findSector(const QString &letter) const
{
    // The caller passes a letter it read or looked up; a letter the map does
    // not know names no sector, like any other mismatch.
    if (!globalStuff::IndustryDict.HasKey(letter))
        return 0;
    const QString name = globalStuff::IndustryDict.Value(letter);
    const QComboBox &box = *editCB[2];
    for (int i = 0; i < box.count(); ++i)
        if (name.compare(box.itemText(i) + QStringLiteral(" Sector"), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}
