// The shown quick-quote panel repaints by itself when what it shows changes:
// the panel's own paints are watched (no grab, which would paint it), with
// what each paint drew, and so are the paints of the box whose caption
// names what the panel shows.

#include "QuickFixture.h"

#include "support/CaptionPaints.h"
#include "support/DrawnTexts.h"
#include "support/QuotePages.h"
#include "support/SampleOffer.h"

#include "platform/system/Wait.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Canvas.h"

#include <QTest>
#include <QToolButton>

namespace {

// A paint of the panel: what it drew, and whether the quick quote's
// clean-up was still to come (its progress wheel still showing).
struct PanelPaint {
    testsupport::Drawing drawing;
    bool beforeCleanUp = false;
};

bool drew(const testsupport::Drawing &d, const QString &text)
{
    return std::any_of(d.texts.begin(), d.texts.end(), [&](const testsupport::DrawnText &t) { return t.text == text; });
}

class QuickPanelRepaintTest : public QuickTest {
protected:
    std::vector<PanelPaint> panel;
    std::unique_ptr<testsupport::CaptionPaints> box;
    std::function<void(plat::Graphics &)> m_paint;

    void SetUp() override
    {
        QuickTest::SetUp();
        w->show();
        DismissSampleOffer(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        // Each paint of the panel also runs on a recorder, at the same
        // moment and from the same state.
        m_paint = w->cv1->Paint;
        w->cv1->Paint = [this](plat::Graphics &g) {
            m_paint(g);
            plat::Canvas *c = w->cv1;
            panel.push_back({testsupport::drawingOf(c,
                                                    [&](QPainter &p) {
                                                        plat::Graphics recorded(p, c->width(), c->height());
                                                        m_paint(recorded);
                                                    }),
                             !w->fetchPW0->isHidden()});
        };
        box = std::make_unique<testsupport::CaptionPaints>(w->quickGB);
    }
    void TearDown() override
    {
        box.reset();
        w->cv1->Paint = m_paint;
        w->hide();
        QuickTest::TearDown();
    }

    // Waits for the panel's next paint that draws `text`.
    bool panelPaintsText(const QString &text, size_t from)
    {
        return QTest::qWaitFor(
            [&] {
                for (size_t i = from; i < panel.size(); ++i)
                    if (drew(panel[i].drawing, text))
                        return true;
                return false;
            },
            2000);
    }
    // Lets the repaints already asked for run.
    static void flushPaints()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The caption as the window shows it: nothing covers it.
    void expectCaptionShown(const QString &caption)
    {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(w->quickGB->title(), caption);
        ASSERT_GE(box->paints(), 1);
        // The box's own last paint reached its caption, which it then held.
        const QRect label = box->captionPlace();
        ASSERT_FALSE(label.isEmpty());
        EXPECT_EQ(box->captions().back(), caption);
        EXPECT_TRUE(box->regions().back().contains(label)) << "the caption's place was left unpainted";
        // In the window's picture the caption's ink shows where the box
        // alone draws it.
        const QImage shown = w->grab(QRect(w->quickGB->mapTo(w, label.topLeft()), label.size())).toImage();
        const QImage own = w->quickGB->grab(label).toImage();
        ASSERT_EQ(shown.size(), own.size());
        int ink = 0, covered = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                if (qGray(own.pixel(x, y)) < 96) {
                    ++ink;
                    covered += qGray(shown.pixel(x, y)) >= 96;
                }
        EXPECT_GT(ink, 10);
        EXPECT_EQ(covered, 0) << "the panel covers the caption";
    }
};

TEST_F(QuickPanelRepaintTest, AnUnknownSymbolEndsWithNothingFoundOnTheShownPanel)
{
    server.serve(QStringLiteral("/q"), "<html><p>There are no All Markets results for TZP.AX</p></html>");
    QTest::keyClicks(w->ed[0], QStringLiteral("TZP"));
    w->editCB[0]->setCurrentIndex(6); // ASX - Australian Securities Exchange
    ASSERT_TRUE(w->checkBV->isEnabled());
    const size_t before = panel.size();
    QTest::mouseClick(w->checkBV, Qt::LeftButton);
    ASSERT_EQ(requested(0), QStringLiteral("/q?s=TZP.AX"));
    ASSERT_EQ(value(0), QStringLiteral("Nothing found..."));

    EXPECT_TRUE(panelPaintsText(QStringLiteral("Nothing found..."), before)) << "the panel was not repainted";
    flushPaints();
    ASSERT_FALSE(panel.empty());
    EXPECT_TRUE(drew(panel.back().drawing, QStringLiteral("Nothing found...")));
    EXPECT_TRUE(drew(panel.back().drawing, QStringLiteral("delayed @ source")));
    expectCaptionShown(QStringLiteral("TZP"));
}

// An index page shows on the panel as soon as it has been read, before the
// clean-up a second later (the repaint is the end handler's, which every
// quick-quote page passes: indices, cross rates, stock pages).
TEST_F(QuickPanelRepaintTest, AnIndexPageShowsOnTheShownPanelWhenRead)
{
    const struct {
        const char *request, *caption, *path;
        QByteArray page;
    } cases[] = {
        {"DJIA DJIA-I", "DJIA", "/globe-investor/markets/indexes/summary/", pages::djiaPage()},
        {"S&&P/TSX TSX-I", "S&&P/TSX", "/invest/investSQL/gx.symbol_rep", pages::compositePage()},
        {"^FTSE-I", "FTSE", "/q", pages::asxFtsePage(false)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        server.serve(QString::fromLatin1(c.path), c.page);
        const size_t before = panel.size();
        globalStuff::eqsymbol = QString::fromLatin1(c.request);
        globalStuff::InfoOn = globalStuff::qwkOn = globalStuff::KillFetch = globalStuff::gthist = globalStuff::done =
            false;
        w->SingleFetch(QString(), QString());
        ASSERT_TRUE(globalStuff::done);
        const QString shown = value(0);
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_NE(shown, QStringLiteral("Nothing found..."));
        ASSERT_TRUE(panelPaintsText(shown, before));
        bool early = false;
        for (size_t i = before; i < panel.size(); ++i)
            early = early || (panel[i].beforeCleanUp && drew(panel[i].drawing, shown));
        EXPECT_TRUE(early) << "the page's values waited for the clean-up";
        expectCaptionShown(QString::fromLatin1(c.caption));
        // The clean-up then hides the wheel and paints the panel again.
        EXPECT_TRUE(plat::WaitUntil([this] { return w->fetchPW0->isHidden(); }, 2000));
    }
}

// The caption shows in the row above the panel's cream, where the time line
// stands at the right: a long time line beside a long caption is drawn
// smaller, clear of the caption, on both screens.
TEST_F(QuickPanelRepaintTest, TheTimeLineStandsClearOfTheCaption)
{
    const struct {
        const char *caption, *time;
    } cases[] = {
        {"USD $ =", "07 Mar 2007 17:05:00 GMT"}, {"GBP \u00a3 =", "07 Mar 2007 17:05:00 GMT"},
        {"BBD.PR.B", "6/15/2007 4:00pm EDT"},    {"Fetching History", "<esc> to Cancel"},
        {"History 12-30", "<esc> to Cancel"},    {"Quick Fetch", "delayed @ source"},
    };
    for (const bool compact : {false, true}) {
        plat::SetTestScreens({compact ? QRect(0, 0, 1280, 800) : QRect(0, 0, 1920, 1200)}, {});
        w->ShrinkExpand();
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.caption << (compact ? ", compact" : ", large"));
            QFont bold = w->quickGB->font();
            bold.setBold(true);
            w->quickGB->setFont(bold);
            w->quickGB->setTitle(QString::fromUtf8(c.caption));
            globalStuff::quickVars[5] = QString::fromUtf8(c.time);
            const testsupport::Drawing d = testsupport::drawingOf(w->cv1);
            const auto time = std::find_if(d.texts.begin(), d.texts.end(), [&](const testsupport::DrawnText &t) {
                return t.text == QString::fromUtf8(c.time);
            });
            ASSERT_NE(time, d.texts.end());
            const QRect caption = box->captionPlace().translated(w->quickGB->pos() - w->cv1->pos());
            EXPECT_GT(time->box.left(), caption.right()) << "over the caption";
            EXPECT_LE(time->box.right(), w->cv1->width());
            EXPECT_GE(time->pixels, 8);
        }
    }
    plat::ClearTestScreens();
    w->ShrinkExpand();
}

} // namespace
