// The Settings menu: each setM item's running value, nothing while a wheel
// shows, the stored preferences back after a restart; the XML file setting
// and the mirror items through the archive window.

#include "CommandFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/prefs.h"
#include "windows/ArchiveWindow.h"

#include <QComboBox>
#include <QFile>

namespace {

class SettingsTest : public CommandTest {
protected:
    void TearDown() override
    {
        if (ArchiveWindow::exists())
            delete ArchiveWindow::instance();
        menus::setChecked(menus::xmlSet(), false);
        CommandTest::TearDown();
    }
    // The four running values as one text.
    static QString values()
    {
        return globalStuff::holidays + QStringLiteral(" | ") + globalStuff::svInt + QStringLiteral(" | ")
            + QString::number(globalStuff::settimeperiod) + QStringLiteral(" | ")
            + QString::number(globalStuff::retrvdays);
    }
};

TEST_F(SettingsTest, EachItemSetsItsValue)
{
    const struct {
        int index;
        const char *holidays;
        const char *want;
    } cases[] = {
        {0, "1 0 0 0 0 0 1", "0 0 0 0 0 0 1 | 0 | 1 | 5"},
        {1, "0 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 5"},
        {2, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 5"},
        {4, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 2 | 1 | 5"},
        {5, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 5"},
        {8, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 4 | 5"},
        {10, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 10"},
        {14, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 30"},
        {21, "1 0 1 1 3 0 1", "1 6 1 1 3 0 1 | 0 | 1 | 5"},
        {15, "1 7 1", "1 0 1 | 0 | 1 | 5"},
        // A short string: the token still lands at its position.
        {22, "1", "1 7 | 0 | 1 | 5"},
        {0, "", "0 | 0 | 1 | 5"},
        {23, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 5"},
        {-1, "1 0 0 0 0 0 1", "1 0 0 0 0 0 1 | 0 | 1 | 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        globalStuff::holidays = QString::fromLatin1(c.holidays);
        globalStuff::svInt = QStringLiteral("0");
        globalStuff::settimeperiod = 1;
        globalStuff::retrvdays = 5;
        w->editCB[0]->setCurrentIndex(3);
        EXPECT_TRUE(App::_setM_Action(c.index));
        EXPECT_EQ(values(), QString::fromLatin1(c.want));
        EXPECT_EQ(w->editCB[0]->currentIndex(), c.index >= 15 && c.index <= 22 ? c.index - 15 : 3);
    }
}

TEST_F(SettingsTest, ItemsChangeNothingWhileAWheelShowsAndCheckMarksFollow)
{
    for (plat::ProgressWheel *wheel : {w->fetchPW0, w->fetchPW1}) {
        wheel->show();
        const QString before = values();
        for (int index : {0, 1, 3, 7, 12, 18})
            EXPECT_TRUE(App::_setM_Action(index));
        EXPECT_EQ(values(), before);
        wheel->hide();
    }
    // Through the menu: the refresh marks the chosen item.
    menus::Dispatch(menus::setM(3));
    menus::Dispatch(menus::setM(7));
    EnableMenuItems();
    EXPECT_TRUE(menus::setM(3)->isChecked());
    EXPECT_FALSE(menus::setM(2)->isChecked());
    EXPECT_TRUE(menus::setM(7)->isChecked());
}

TEST_F(SettingsTest, AfterARestartTheStoredPreferencesHold)
{
    // A start reads the record, and manual fetching takes the period and
    // the history days from it.
    const auto start = [this] {
        globalStuff::ReadPrefs();
        w->SetManualFetch();
        return values();
    };
    const QString stored = start();
    App::_setM_Action(0);
    App::_setM_Action(4);
    App::_setM_Action(8);
    App::_setM_Action(20);
    ASSERT_NE(values(), stored);
    // The stored record is untouched until the preferences are saved; a new
    // start reads it back.
    EXPECT_EQ(start(), stored);
}

TEST_F(SettingsTest, TheXmlSettingFlipsAndTheMirrorCarriesCostAndNote)
{
    globalStuff::saveload = QStringLiteral("0");
    EXPECT_TRUE(App::_xmlSet_Action());
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("1"));
    EXPECT_TRUE(menus::xmlSet()->isChecked());
    EXPECT_TRUE(App::_xmlSet_Action());
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("0"));
    EXPECT_FALSE(menus::xmlSet()->isChecked());

    // The mirror-with-note items run the exchange with the cost and the note:
    // an import takes both from the default file, an export writes field m.
    ArchiveWindow *archive = ArchiveWindow::instance();
    {
        plat::db::Database maker;
        maker.Create(data.file(QStringLiteral("maker.vdb")));
        auto t = std::make_unique<plat::db::Table>(QStringLiteral("xmltmp"));
        for (const char *f : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"})
            t->addField(QLatin1String(f), plat::db::FieldKind::String, 1024);
        plat::db::Table *xml = maker.CreateTable(std::move(t));
        xml->SetBlank();
        const QStringList row{"ABC-T - Abc Corp", "1", "1", "1", "1", "7.50", "a0", "20200101.000001",
                              "none", "none", "none", "none", "the note"};
        for (int i = 0; i < row.size(); ++i)
            xml->fields()[size_t(i)]->setString(row[i]);
        xml->AddRecord();
        maker.DumpTable(QStringLiteral("xmltmp"), data.file(QStringLiteral("charts.xml")));
    }
    for (const bool byName : {false, true}) {
        globalStuff::aDb->aEq->DeleteAllRecords();
        EXPECT_TRUE(byName ? menus::Dispatch(menus::mirrorBase(1)) : App::_mirrorbase_Action(1));
        EXPECT_FALSE(archive->totalbase);
        auto rs = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity"));
        ASSERT_TRUE(rs->FirstRecord());
        EXPECT_EQ(rs->field(QStringLiteral("BuyA")), QStringLiteral("7.50"));
        EXPECT_EQ(rs->field(QStringLiteral("NoteA")), QStringLiteral("the note"));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    archive->archLB->setCellCheck(0, 1, true);
    QFile::remove(data.file(QStringLiteral("charts.xml")));
    EXPECT_TRUE(App::_mirrorbase_Action(0));
    EXPECT_FALSE(archive->totalbase);
    const QByteArray file = data.read(QStringLiteral("charts.xml"));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(file.constData()), file.size() / 2)
                    .contains(QStringLiteral("<FieldDesc Name=\"m\"")));
}

} // namespace
