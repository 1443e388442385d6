// Every text of the main window, the preferences pages, the sample offer and
// the about box fits its place in the font the tests draw with (the one the
// set-up installs), in each state that changes the texts: no label, button,
// check box or caption cut, no two controls over each other unless the
// window stacks them, no bar hiding items behind its overflow button, and
// nothing a canvas draws cut by its edge.

#include "PrefFixture.h"
#include "SampleFixture.h"

#include "../mainwindow/EquityListFixture.h"
#include "LayoutPairs.h"

#include "platform/ui/StaticText.h"
#include "windows/SplashWindow.h"
#include "windows/Waitwindow.h"

#include "app/App.h"
#include <QTimer>


#include <QDir>
#include <QGroupBox>
#include <QProgressBar>

using layoutfit::expectFits;

namespace {

struct QuickQuote {
    const char *state, *caption, *value, *range, *volume, *yield, *time, *key;
};

// The panel's widest texts of each kind: a stock, an index, a cross rate,
// nothing found.
const QuickQuote kQuotes[] = {
    {"stock", "IBM", "$1,234.56 USD (-12.25)", "$1,230.50 - $1,251.75", "123456789", "12.34% (12.00)",
     "07/03/07 12:05am EDT", "255"},
    {"index", "DJIA", "$13,000.12", "-145.67", "1234567890", "-1.12%", "12/10/07 4:30pm EDT", "9"},
    {"rate", "USD $ =", "$1.2345 CAD", "07 Mar 2007 17:05:00 GMT", "", "", "delayed @ source", ""},
    {"none", "ZZZZ", "Nothing found...", "", "", "", "delayed @ source", ""},
};

} // namespace

// The main window's two tabs on the large and the compact screen, the
// portfolio tab with each kind of quick quote in its panel.
class LayoutFitMain : public EquityListTest {
protected:
    layoutfit::Pairs stacked() const { return layoutfit::mainWindowPairs(w); }
    // An index's volume is entry 2 of the panel's values, an equity's entry
    // 4; a look-up empties all of them first.
    void showQuote(const QuickQuote &q)
    {
        const QString volume = QString::fromUtf8(q.volume);
        const bool index = std::string_view(q.state) == "index";
        globalStuff::quickVars = {QString::fromUtf8(q.value), QString::fromUtf8(q.range), index ? volume : QString(),
                                  QString::fromUtf8(q.yield), index ? QString() : volume, QString::fromUtf8(q.time)};
        globalStuff::cv1value = QString::fromLatin1(q.key);
        w->quickGB->setTitle(QString::fromUtf8(q.caption));
        w->cv1->update();
    }
};

TEST_F(LayoutFitMain, BothTabsOnBothScreens)
{
    add(QStringLiteral("IBM"), QStringLiteral("a"));
    add(QStringLiteral("ABC.TO"), QStringLiteral("b"), QStringLiteral("0"));
    load();
    for (const bool compact : {false, true}) {
        useScreen(compact);
        w->ShrinkExpand();
        const QString screen = compact ? QStringLiteral("compact") : QStringLiteral("large");
        w->equityTP->setCurrentIndex(1);
        for (const char *captions : {"1", "0"}) {
            globalStuff::captionSet = QString::fromLatin1(captions);
            w->fetchBkgrnd->update();
            expectFits(w, QStringLiteral("update-tab-%1-captions-%2").arg(screen, QLatin1String(captions)), stacked());
        }
        // A fetch running: its wheel and Esc hint in the tabs' row.
        w->fetchPW1->show();
        w->fetchEsc1->show();
        expectFits(w, QStringLiteral("update-tab-%1-fetching").arg(screen), stacked());
        w->fetchPW1->hide();
        w->fetchEsc1->hide();
        w->equityTP->setCurrentIndex(0);
        lb->setListIndex(rowOf(QStringLiteral("IBM")));
        for (const QuickQuote &q : kQuotes) {
            showQuote(q);
            expectFits(w, QStringLiteral("portfolio-tab-%1-%2").arg(screen, QLatin1String(q.state)), stacked());
        }
        // A quick quote running.
        w->fetchPW0->show();
        w->fetchEsc0->show();
        expectFits(w, QStringLiteral("portfolio-tab-%1-quoting").arg(screen), stacked());
        w->fetchPW0->hide();
        w->fetchEsc0->hide();
    }
}

// The quick-quote panel draws its labels, values and globe itself: a value
// is drawn over, or right against, the ink of a label or the globe's frame.
TEST_F(LayoutFitMain, QuickQuoteValuesKeepClearOfLabelsAndGlobe)
{
    add(QStringLiteral("IBM"), QStringLiteral("a"));
    load();
    lb->setListIndex(rowOf(QStringLiteral("IBM")));
    for (const bool compact : {false, true}) {
        useScreen(compact);
        w->ShrinkExpand();
        for (const QuickQuote &q : kQuotes) {
            SCOPED_TRACE(std::string(q.state) + (compact ? " compact" : " large"));
            // The panel without the details, then with them: what differs
            // is the details' ink.
            QuickQuote bare = q;
            bare.range = bare.volume = bare.yield = "";
            showQuote(bare);
            const QImage without = w->cv1->grab().toImage().convertToFormat(QImage::Format_RGB32);
            showQuote(q);
            const QImage with = w->cv1->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect globe(compact ? 133 : 154, 60, 31, 31);
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x) {
                    if (with.pixel(x, y) == without.pixel(x, y))
                        continue;
                    ASSERT_FALSE(globe.contains(x, y)) << "a value on the globe at " << x << "," << y;
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int at = x + dx;
                        if (at < 0 || at >= with.width())
                            continue;
                        ASSERT_FALSE(without.pixelColor(at, y).lightness() < 160)
                            << "a value against a label at " << x << "," << y;
                    }
                }
        }
    }
}

// The wait window's removal form (the main toolbar's Remove with an equity
// selected) with captions and without, and its plain form with each
// database command's message.
TEST_F(LayoutFitMain, TheWaitWindowInBothForms)
{
    add(QStringLiteral("IBM"), QStringLiteral("a"));
    load();
    for (const char *captions : {"1", "0"}) {
        globalStuff::captionSet = QString::fromLatin1(captions);
        globalStuff::EditRecID = lb->Cell(rowOf(QStringLiteral("IBM")), EquityCell::EquityId);
        bool checked = false;
        QTimer::singleShot(0, [&] {
            Waitwindow *ww = Waitwindow::instance();
            expectFits(ww, QStringLiteral("the removal form, captions %1").arg(QLatin1String(captions)));
            checked = true;
            ww->TBRemove1_Action(ww->TBRemove1->TR4); // Close: nothing is removed
        });
        w->RemoveEquity();
        EXPECT_TRUE(checked);
        EXPECT_EQ(rowOf(QStringLiteral("IBM")), 1);
    }
    for (const char *first : {"The database is being backed up.....", "The database is being restored.....",
                              "The database file is being defragmented and compacted....."}) {
        for (const bool compact : {false, true}) {
            useScreen(compact);
            Waitwindow::instance()->st1->setText(QString::fromLatin1(first) + App::cr
                                                 + QStringLiteral("This will take a moment."));
            App::DoWaitwindow();
            expectFits(Waitwindow::instance(), QStringLiteral("the plain form, %1%2")
                                                   .arg(QLatin1String(first), compact ? " compact" : ""));
            Waitwindow::instance()->close();
        }
    }
}

class LayoutFitPrefs : public PrefTest {};

TEST_F(LayoutFitPrefs, EveryPage)
{
    open();
    // Where a label lies over a canvas, the label is above it.
    const layoutfit::Pairs overPages = layoutfit::preferencesPairs(p);
    for (const auto &[label, canvas] : {std::pair<QWidget *, QWidget *>{p->prefST[1], p->prefNBTitle},
                                        {p->prefMvText[1], p->prefMvCBText[3]}}) {
        const QObjectList &siblings = label->parentWidget()->children();
        EXPECT_GT(siblings.indexOf(label), siblings.indexOf(canvas))
            << qPrintable(canvas->objectName()) << " lies over " << qPrintable(label->objectName());
    }
    for (int index : {G, M, U, T, O, N}) {
        page(index);
        expectFits(p, QStringLiteral("preferences-page-%1").arg(index), overPages);
    }
}

class LayoutFitSample : public SampleTest {};

TEST_F(LayoutFitSample, TheOfferAndItsDownload)
{
    SampleWindow *s = open();
    expectFits(s, QStringLiteral("sample-offer"));
    // Yes grows the window and shows the wheel, Cancel and the progress
    // line; its longest text is the one with both counts.
    s->samplPB[1]->setEnabled(false);
    s->samplPB[0]->setText(QStringLiteral("Cancel"));
    s->setFixedSize(SampleWindow::kWidth, SampleWindow::kHeight + SampleWindow::kGrowth);
    s->samplewhl->show();
    s->Sampletxt[2]->show();
    s->Socket1_ReceiveProgress(1234567, 9876543);
    expectFits(s, QStringLiteral("sample-download"));
}

class LayoutFitAbout : public MainWindowTest {};

TEST_F(LayoutFitAbout, TheAboutBox)
{
    SplashWindow *about = SplashWindow::instance();
    // The database logo's place reaches under the left of the "Powered by"
    // label beside it; what the logo draws keeps clear of the label.
    QLabel *logo = about->abtC[0];
    expectFits(about, QStringLiteral("about-box"), layoutfit::aboutPairs(about));
    const QImage ink = logo->pixmap().toImage();
    const QRect label = about->stA[0]->geometry().translated(-logo->pos());
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            ASSERT_FALSE(qAlpha(ink.pixel(x, y)) > 0 && label.contains(x, y))
                << "the logo draws under the label at " << x << "," << y;
    SplashWindow::closeIfOpen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
