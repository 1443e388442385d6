#pragma once
// The equity editor's world: the portfolio tab over a temporary main
// database (EquityListTest), the currency marks, the message recorder, and
// helpers that write an equity, reload the list and select an equity's row.

#include "EquityListFixture.h"

#include "support/MessageRecorder.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

class EditorTest : public EquityListTest {
protected:
    MessageRecorder messages;

    void SetUp() override
    {
        EquityListTest::SetUp();
        globalStuff::curSymbol = {QStringLiteral("$"), QStringLiteral("£"), QStringLiteral("p")};
        globalStuff::quickVars = QStringList(6, QString());
        globalStuff::CheckEquity = QStringList(4, QString());
        w->equityTP->setCurrentIndex(0);
    }

    // The message text as the editor's commands write it.
    static QString message(const QString &heading, const QString &sentence)
    {
        return plat::MessageText(heading, {sentence});
    }

    // An equity as the store keeps it, with the cells LoadBase reads.
    static Equity equity(const QString &id, const QString &descript, const QString &perf,
                         const QString &cost = QStringLiteral("0"), const QString &target = QStringLiteral("15"),
                         const QString &dividend = QStringLiteral("1.2"))
    {
        return {descript, QStringLiteral("20.5"), QStringLiteral("10"), target, dividend, perf, id, cost, QString()};
    }

    // The row of an equity id, -1 when the list has none.
    int rowOfId(const QString &id) const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, EquityCell::EquityId) == id)
                return r;
        return -1;
    }
    void select(const QString &id) { lb->setListIndex(rowOfId(id)); }

    // A row of Equity read back, one field.
    static QString stored(const QString &id, const QString &field)
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
        return rs->FirstRecord() ? rs->field(field) : QStringLiteral("<none>");
    }
    static int count(const QString &sql, const QVariantList &params = {})
    {
        auto rs = globalStuff::mDb->SqlSelect(sql, params);
        return rs->RecordCount();
    }

    QStringList fields() const
    {
        QStringList out;
        for (QLineEdit *e : w->ed)
            out << e->text();
        return out;
    }
};
