#pragma once
// The archive window's restore and removal over the archive window's
// fixture: a fixed clock, the portfolio written and read back through the
// main database, and the warning sheet answered as it comes up.

// (ArchiveFixture.h relies on it.)
#include "platform/system/Settings.h"

#include "ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "support/FixedClock.h"
#include "windows/ArchiveRestore.h"
#include "windows/WaitSheet.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace restoretest {

using archivetest::ArchivedEquity;
using archivetest::Month;

// What a warning sheet showed when it came up.
struct Shown {
    QString title;
    QString text;
    QString button0;
    int textTop = 0;
    int textSize = 0;
    bool buttonsShown = false;
};

using Answer = std::function<void(WaitSheet *)>;

inline Answer button(int i)
{
    return [i](WaitSheet *s) { QTest::mouseClick(s->pbw[i], Qt::LeftButton); };
}
inline Answer key(Qt::Key k)
{
    return [k](WaitSheet *s) { QTest::keyClick(s, k); };
}

// Answers each warning sheet, in the order they come up, with the next of
// its answers (Cancel when they have run out) and keeps what each showed.
class SheetAnswers {
public:
    explicit SheetAnswers(QList<Answer> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList titles() const
    {
        QStringList out;
        for (const Shown &s : m_shown)
            out << s.title;
        return out;
    }

private:
    void poll()
    {
        if (!WaitSheet::exists())
            return;
        WaitSheet *s = WaitSheet::instance();
        if (!s->isVisible() || s == m_last.data())
            return;
        m_last = s;
        m_shown.append({s->windowTitle(), s->st1->text(), s->pbw[0]->text(), s->st1->y(), s->st1->textSize(),
                        !s->pbw[0]->isHidden() && !s->pbw[1]->isHidden() && !s->pbw[2]->isHidden()});
        const int next = int(m_shown.size()) - 1;
        (next < m_answers.size() ? m_answers[next] : button(2))(s);
    }

    QList<Answer> m_answers;
    QList<Shown> m_shown;
    QTimer m_timer;
    QPointer<WaitSheet> m_last;
};

// A portfolio equity as the restore tests write and read it.
struct Stored {
    QString descript;
    QString id;
    QString perf;
};

class RestoreTest : public archivetest::ArchiveTest {
protected:
    std::unique_ptr<FixedClock> clock;
    // The moment every check of these tests starts at.
    const QString now = QStringLiteral("20240612.103000");

    void SetUp() override
    {
        ArchiveTest::SetUp();
        globalStuff::mDb.reset();
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        clock = std::make_unique<FixedClock>(2024, 6, 12, 10, 30, 0);
    }
    void TearDown() override
    {
        if (WaitSheet::exists())
            delete WaitSheet::instance();
        ArchiveTest::TearDown();
        clock.reset();
        globalStuff::mDb.reset();
    }

    // DEF's and XYZ's archived ids (of the fixture's three equities).
    const QString def = QStringLiteral("20080304.235959");
    const QString xyz = QStringLiteral("20090312.101010");
    const QString abc = QStringLiteral("20080105.143005");

    static void addStored(const Stored &e)
    {
        ::Equity &t = *globalStuff::mDb->mEq;
        t.SetBlank();
        t.dbdescript->setString(e.descript);
        t.dbperf->setString(e.perf);
        t.dbequityID->setString(e.id);
        t.dbhigh->setString(QStringLiteral("9.99"));
        t.dbnote->setString(QStringLiteral("my own note"));
        t.AddRecord();
    }
    static void addStoredMonth(const QString &id, int month, int year, const QString &days, const QString &daysHL)
    {
        ::Price &t = *globalStuff::mDb->mPrc;
        t.SetBlank();
        t.dbmonth->setInt(month);
        t.dbyear->setInt(year);
        t.dbDaystring->setString(days);
        t.dbDaystringHL->setString(daysHL);
        t.dbpriceID->setString(id);
        t.AddRecord();
    }
    static void clearPortfolio()
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from equity"));
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from price"));
    }

    // The portfolio's equities as "id|DescriptDB|PerfDB|HighDB|NoteDB", by id.
    static QStringList portfolio()
    {
        QStringList out;
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity order by equityIDDB"));
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
            out << QStringList{rs->field(QStringLiteral("equityIDDB")), rs->field(QStringLiteral("DescriptDB")),
                               rs->field(QStringLiteral("PerfDB")), rs->field(QStringLiteral("HighDB")),
                               rs->field(QStringLiteral("NoteDB"))}
                       .join('|');
        return out;
    }
    // An equity's stored months as "month/year days|daysHL", by year and month.
    static QStringList storedMonths(const QString &id)
    {
        QStringList out;
        auto rs = globalStuff::mDb->SqlSelect(
            QStringLiteral("select * from price where priceIDDB = ? order by YearDB, MonthDB"), {id});
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
            out << QStringLiteral("%1/%2 %3|%4")
                       .arg(rs->intField(QStringLiteral("MonthDB")))
                       .arg(rs->intField(QStringLiteral("YearDB")))
                       .arg(rs->field(QStringLiteral("DayStringDB")), rs->field(QStringLiteral("DayStringhlDB")));
        return out;
    }
    // The archive's content as "id: month/year ..." lines, by id.
    static QStringList archived()
    {
        QStringList out;
        auto eq = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity order by equityIDA"));
        for (bool on = eq->FirstRecord(); on; on = eq->NextRecord()) {
            const QString id = eq->field(QStringLiteral("equityIDA"));
            QString line = id + ':';
            auto m = globalStuff::aDb->SqlSelect(
                QStringLiteral("select * from aPrice where priceIDA = ? order by YearA, MonthA"), {id});
            for (bool onMonth = m->FirstRecord(); onMonth; onMonth = m->NextRecord())
                line += QStringLiteral(" %1/%2").arg(m->intField(QStringLiteral("MonthA"))).arg(m->intField(QStringLiteral("YearA")));
            out << line;
        }
        return out;
    }
    // The ids in the main window's equity list.
    QStringList listedIds() const
    {
        QStringList out;
        for (int r = 0; r < w->equityLB->ListCount(); ++r) {
            const QString id = w->equityLB->Cell(r, EquityCell::EquityId);
            if (!id.isEmpty())
                out << id;
        }
        return out;
    }
    // Checks the row whose text starts (after its blanks) with `start`.
    static int rowOf(const QString &start)
    {
        for (int r = 0; r < list().ListCount(); ++r)
            if (list().Cell(r, 0).trimmed().startsWith(start))
                return r;
        ADD_FAILURE() << "no row " << start.toStdString();
        return -1;
    }
    static void check(const QString &start) { archiverows::SetChecked(list(), rowOf(start), true); }
    static void expand(const QString &start) { list().setExpanded(rowOf(start), true); }

    // The warning sheet's text as the check sets it.
    static QString warningText(bool oldRecord, const QString &name)
    {
        const QString first = oldRecord
            ? QStringLiteral("There is an Equity with an identicle symbol and the same creation date.  'NB: Be Cautious' ")
            : QStringLiteral(
                  "There is an Equity with an identicle symbol but with a different creation date.  'NB: Be Cautious' ");
        const QString last = oldRecord
            ? QStringLiteral("Overwrite the pricing records with the archived data or create a new record. <ESC> to Cancel")
            : QStringLiteral("Merge the pricing records with the original (yours) or create a new record. <ESC> to Cancel");
        return first + QStringLiteral("\rDescription: ") + name + QStringLiteral("\r") + last;
    }
};

} // namespace restoretest
