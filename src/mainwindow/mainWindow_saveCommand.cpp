// The editor's Save command: the fields checked in a fixed order, the three
// amounts written in the editor's number form, a new equity accepted only
// once its symbol was checked and found; then the save itself.

#include "mainwindow/mainWindow.h"

#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "store/globalStuff.h"
#include "update/SaveRecord.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kAmountMask = QStringLiteral("-####.00");

} // namespace

// The dividend, cost and target: an empty field counts as 0, a number is
// rewritten in the editor's form; false when any of them is no number.
bool mainWindow::normaliseAmounts()
{
    bool valid = true;
    for (int i = 2; i <= 4; ++i) {
        QLineEdit &field = *ed[size_t(i)];
        if (field.text().isEmpty())
            field.setText(QStringLiteral("0"));
        const QString text = plat::Trim(field.text());
        if (plat::IsNumeric(text, plat::Grouping::None))
            field.setText(plat::Format(plat::Val(text), kAmountMask));
        else
            valid = false;
    }
    return valid;
}

void mainWindow::saveEquity()
{
    if (plat::Trim(ed[0]->text()).isEmpty() || plat::Trim(ed[1]->text()).isEmpty()) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("There must be some identifying text in the 'Symbol' and 'Company Name' entry fields."));
        return;
    }
    if (!normaliseAmounts()) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("One ore more of the 'Cost Price' or the 'Target' values are not valid numbers."));
        return;
    }
    const bool existing = !globalStuff::EditRecID.isEmpty();
    const bool checked =
        plat::Trim(ed[0]->text()).toUpper().compare(plat::Trim(quickGB->title()), Qt::CaseInsensitive) == 0;
    if (!checked && !existing) {
        editorMessage(QStringLiteral("Information:"), QStringLiteral("Please check this equity before invoking 'Save Record'."));
        return;
    }
    const bool found =
        globalStuff::quickVars.value(0).compare(QStringLiteral("Nothing found..."), Qt::CaseInsensitive) != 0;
    if (!found && !existing) {
        editorMessage(QStringLiteral("Information:"),
                      QStringLiteral("There was no equity with this symbol found on this exchange."));
        return;
    }
    for (int i = 0; i <= 5; ++i)
        globalStuff::quickVars[i].clear();
    globalStuff::cv1value.clear();
    cv1->update();
    globalStuff::SaveRecord();
    mbuttonSet();
    ResetcountRecords();
}
