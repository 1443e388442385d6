/*
 * Lets a test run the sample window's import from start to end without the network. A test builds
 * rows with equityRow() and monthRow(), has sampleDump() turn them into XML for the local server,
 * then opens the window, clicks its buttons and waits for it to close. Message boxes are answered
 * at once and kept in two lists that run in step. For an import that must change nothing, state()
 * is taken before and after and the two are compared.
 */
#pragma once
// The first-run sample's world: the main window over a fresh main database,
// first-run preferences, the local server standing in for the download host,
// sample files written by the platform's own table dump, and a box handler
// that records each text and whether the window was still open under it.

#include "../mainwindow/EquityListFixture.h"

#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"

#include "platform/db/Database.h"
#include "platform/system/Wait.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/QuoteUrls.h"
#include "store/industries.h"
#include "store/prefs.h"
#include "windows/SampleWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

// The fixture itself is captured by the message handler, so the handler must not outlive it;
// SetUp() keeps the previous one for TearDown() to put back.
class SampleTest : public EquityListTest {
protected:
    static inline const QString kPath = QStringLiteral("/downloads/sampleEquities3.xml");

    LocalHttpServer server;
    std::unique_ptr<TestHosts> hosts;
    QStringList boxes;
    // Entry i tells whether the sample window was visible when the text in boxes[i] came up.
    QList<bool> openUnderBox;
    plat::MessageHandler previousBoxes;

    void SetUp() override
    {
        EquityListTest::SetUp();
        // Requests for the sample host go to the local server for as long as this object lives, so
        // it is kept until TearDown().
        hosts = std::make_unique<TestHosts>(QStringList{QLatin1String(quotes::urls::kSampleHost)},
                                            server.baseUrl());
        plat::Timer::setScale(0.05);
        // These globals are set before SavePrefs() so that the stored preferences and the ones in
        // memory agree; State compares both.
        globalStuff::newbase = true;
        globalStuff::holidays = QStringLiteral("1 0 0 0 0 0 1");
        globalStuff::captionSet = QStringLiteral("0");
        globalStuff::FlagsOn = false;
        globalStuff::windowsizeposition = QStringLiteral("5 0 0");
        globalStuff::svInt = QStringLiteral("1");
        globalStuff::saveload = QStringLiteral("0");
        globalStuff::SavePrefs();
        globalStuff::LoadIndustries();
        previousBoxes = plat::SetMessageHandler([this](const QString &text, int, const QString &) {
            boxes << text;
            // exists() is asked first because instance() would create the window, as open() relies
            // on.
            openUnderBox << (SampleWindow::exists() && SampleWindow::instance()->isVisible());
            // Every box is answered with its first button, so no test waits for a click.
            return 1;
        });
    }
    // The handler goes first, so no late box is recorded. The window is then destroyed and its
    // deferred deletes are run while the redirected host and the base fixture's main window are
    // still there.
    void TearDown() override
    {
        plat::SetMessageHandler(previousBoxes);
        SampleWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hosts.reset();
        EquityListTest::TearDown();
    }

    // The twelve values of a row; "none" fills the fields a row kind leaves
    // empty.
    static QStringList equityRow(const QString &descript, const QString &id, const QString &perf,
                                 const QString &cost = QStringLiteral("12.5"))
    {
        // The values stand in the order of fields a to l: the description is a, the cost f, the
        // sector and rating text g and the id h. Fields i to l belong to month rows.
        return {descript, "20.5", "10.25", "30", "1.2", cost, perf, id, "none", "none", "none", "none"};
    }
    static QStringList monthRow(const QString &id, const QString &month, const QString &year,
                                const QString &closes = QStringLiteral("/01 10.00*100/"))
    {
        // The id stands in h, as in an equity row, and ties the month to its equity; month, year
        // and closes follow in i, j and k.
        return {"none", "none", "none", "none", "none", "none", "none", id, month, year, closes,
                QStringLiteral("/01 9.00*11.00/")};
    }

    // A table dump of the exchange layout, written by the platform's own
    // dump of a scratch table with the given fields.
    static QByteArray sampleDump(const QList<QStringList> &rows, const QStringList &fields = layoutFields())
    {
        // Field widths by name; a field not listed here, as in a layout made wrong on purpose,
        // gets 20.
        static const QHash<QString, int> lengths = {{"a", 45}, {"b", 7}, {"c", 7}, {"d", 8}, {"e", 7}, {"f", 7},
                                                    {"g", 16}, {"h", 15}, {"i", 2}, {"j", 4}, {"k", 500},
                                                    {"l", 500}};
        // Declared before the database, so the folder is removed only after the database object is
        // gone.
        QTemporaryDir dir;
        plat::db::Database db;
        db.Create(dir.filePath(QStringLiteral("source.db")));
        auto table = std::make_unique<plat::db::Table>(QStringLiteral("xmltmp"));
        for (const QString &f : fields)
            table->addField(f, plat::db::FieldKind::String, lengths.value(f, 20));
        plat::db::Table *t = db.CreateTable(std::move(table));
        // One transaction, so that a large sample is written in a moment.
        plat::db::Database::Transaction tx(db);
        for (const QStringList &row : rows) {
            t->SetBlank();
            // A field's first letter picks its value: h is 7 places after a and so takes row[7],
            // the id. Fields may therefore be left out or reordered without moving the values, and
            // a row that is too short gives an empty string.
            for (int i = 0; i < int(fields.size()); ++i)
                t->field(fields[i])->setString(row.value(QString(fields[i]).at(0).unicode() - 'a'));
            t->AddRecord();
        }
        // Committed before the dump, so that the table is complete when it is written out.
        tx.commit();
        const QString path = dir.filePath(QStringLiteral("dump.xml"));
        db.DumpTable(QStringLiteral("xmltmp"), path);
        db.Close();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static QStringList layoutFields()
    {
        return {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    }

    SampleWindow *open()
    {
        SampleWindow *s = SampleWindow::instance();
        s->show();
        QCoreApplication::processEvents();
        return s;
    }
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static bool waitClosed(int ms = 15000)
    {
        // Asks exists() each time instead of holding a pointer, which would dangle once the window
        // is deleted.
        return plat::WaitUntil([] { return !SampleWindow::exists(); }, ms);
    }

    // Everything a failed or discarded import must leave as it was.
    struct State {
        QStringList equity, price, industry, choices;
        QString holidays, captionSet;
        bool flags = false;
        int sectors = 0;
        int boxRows = 0;
        // Compares every member, so a new one is covered as soon as state() fills it; the values
        // there must keep the order of the members here.
        bool operator==(const State &) const = default;
    };
    // Turns each record into one line of all its fields, so a change in any column shows up in the
    // comparison.
    static QStringList rows(const QString &sql)
    {
        QStringList out;
        auto rs = globalStuff::mDb->SqlSelect(sql);
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord()) {
            QStringList cells;
            for (const QString &name : rs->fieldNames())
                cells << rs->field(name);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    State state() const
    {
        // The sorting matters: without it SQL promises no order, and two equal tables could
        // compare as different.
        return {rows(QStringLiteral("select * from Equity order by equityIDDB")),
                rows(QStringLiteral("select * from Price order by priceIDDB, YearDB, MonthDB")),
                rows(QStringLiteral("select * from Industry order by Letter")),
                rows(QStringLiteral("select * from Choices")),
                globalStuff::holidays,
                globalStuff::captionSet,
                globalStuff::FlagsOn,
                globalStuff::IndustryDict.Count(),
                w->editCB[2]->count()};
    }
    bool sampleFileExists() const { return data.exists(QStringLiteral("samples.xml")); }
};
