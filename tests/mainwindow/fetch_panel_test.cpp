// The fetch panel's paint, probed on grabbed images: the button strip in both
// layouts with the flags on and off on a full and a compact screen, the looks
// of the buttons and their captions, the wait texts, the saving notice, the
// quote detail box, the logo and the frame; and the end of a timed
// auto-fetch whose button cannot be used.

#include "FetchPanelFixture.h"

#include "menus/MenuDispatch.h"
#include "platform/ui/StaticText.h"

#include <functional>

namespace {
const QColor kLightBlue(0xD7, 0xF0, 0xF8);
} // namespace

TEST_F(FetchPanelTest, StripInBothLayoutsWithAndWithoutFlagsOnBothScreens)
{
    for (const bool small : {false, true})
        for (const char *captions : {"1", "0"})
            for (const bool flags : {true, false}) {
                SCOPED_TRACE(testing::Message() << (small ? "compact" : "full") << " captions " << captions
                                                << " flags " << flags);
                small ? compactScreen() : plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
                globalStuff::captionSet = QString::fromLatin1(captions);
                globalStuff::FlagsOn = flags;
                const QImage img = panel();
                const bool withCaptions = globalStuff::captionSet == QStringLiteral("1");
                for (size_t i = 0; i < pics().size(); ++i) {
                    const Pic &p = pics()[i];
                    const bool shown = i < 3 || flags;
                    EXPECT_EQ(lookOf(img, p), shown ? Normal : Absent) << p.line1;
                    if (shown)
                        expectEdges(img, p);
                    if (withCaptions && shown) {
                        // Auto Fetch, drawn last, clears its caption box down to y 31, over
                        // the top row of History's first line.
                        if (i != 1)
                            expectText(img, QString::fromLatin1(p.line1), p.caption.x(), p.caption.y(), small ? 10 : 11);
                        expectText(img, QString::fromLatin1(p.line2), p.caption.x(), p.caption.y() + 12,
                                   small ? 10 : 11);
                        EXPECT_LT(darkest(img, textInk(QString::fromLatin1(p.line1), p.caption.x(), p.caption.y(), 11)),
                                  60) << p.line1 << " in black";
                    }
                }
                // No caption without the caption layout, nor for absent buttons.
                if (!withCaptions || !flags) {
                    EXPECT_TRUE(ink(img, QRect(80, 2, 180, 82)).isNull());
                }
                if (!withCaptions && !flags) {
                    EXPECT_TRUE(ink(img, QRect(26, 2, 54, 82)).isNull());
                }
                // The face's frame: a black rounded outline along the edges.
                for (const QPoint edge : {QPoint(300, 0), QPoint(0, 43), QPoint(745, 43), QPoint(300, 84)})
                    EXPECT_LT(img.pixelColor(edge).lightness(), 60) << edge.x() << "," << edge.y();
                for (const QPoint corner : {QPoint(0, 0), QPoint(745, 0), QPoint(0, 84), QPoint(745, 84)})
                    EXPECT_GT(img.pixelColor(corner).lightness(), 200) << corner.x() << "," << corner.y();
            }
}

TEST_F(FetchPanelTest, UnusableButtonsAreGreyAndAutoFetchShowsWhetherItIsOn)
{
    globalStuff::autofetch = true;
    QImage img = panel();
    EXPECT_EQ(lookOf(img, pics()[0]), Pressed);
    expectText(img, QStringLiteral("Auto"), 29, 12, 11, true);
    expectText(img, QStringLiteral("History"), 29, 52, 11); // History stays plain
    EXPECT_TRUE(globalStuff::autofetch);

    // Nothing checked: Auto Fetch and Fetch History greyed, the others not.
    globalStuff::countRecords.clear();
    img = panel();
    EXPECT_EQ(lookOf(img, pics()[0]), Disabled);
    EXPECT_EQ(lookOf(img, pics()[1]), Disabled);
    EXPECT_EQ(lookOf(img, pics()[2]), Normal);
    const QColor grey(0x90, 0x90, 0x90);
    expectText(img, QStringLiteral("Auto"), 29, 12, 11, false, grey);
    expectText(img, QStringLiteral("History"), 29, 52, 11, false, grey);
    for (const QRect r : {textInk(QStringLiteral("Auto"), 29, 12, 11), textInk(QStringLiteral("History"), 29, 52, 11)})
        EXPECT_NEAR(darkest(img, r), grey.lightness(), 12);
    EXPECT_LT(darkest(img, textInk(QStringLiteral("All"), 29, 68, 11)), 60);

    // The network down: the same, with something checked.
    globalStuff::countRecords = {5};
    Reachability::setTestNetworkUp(false);
    img = panel();
    EXPECT_EQ(lookOf(img, pics()[0]), Disabled);
    EXPECT_EQ(lookOf(img, pics()[1]), Disabled);
    EXPECT_FALSE(globalStuff::netconnected);

    // Icon-only: only the pictures change.
    globalStuff::captionSet = QStringLiteral("0");
    img = panel();
    EXPECT_EQ(lookOf(img, pics()[1]), Disabled);
    EXPECT_TRUE(ink(img, QRect(27, 2, 2, 82)).isNull());
}

TEST_F(FetchPanelTest, APaintEndsAnUnusableAutoFetchUnlessASleepSuspendedIt)
{
    const auto arm = [&] {
        globalStuff::autofetch = true;
        w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    };
    const struct {
        bool network, checked, sleeping, ends;
    } cases[] = {
        {true, true, false, false},
        {false, true, false, true},
        {true, false, false, true},
        {false, false, true, false},
        {true, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.network << c.checked << c.sleeping);
        arm();
        Reachability::setTestNetworkUp(c.network);
        globalStuff::countRecords = c.checked ? std::vector<int>{5} : std::vector<int>{};
        globalStuff::onSleep = c.sleeping;
        panel();
        EXPECT_EQ(globalStuff::autofetch, !c.ends);
        EXPECT_EQ(w->dt->text().isEmpty(), c.ends);
        EXPECT_EQ(w->FetchTimer->mode() == plat::Timer::ModeOff, c.ends);
    }
}

// The panel's paint and the menu refresh end an unusable schedule by one
// decision: the same states end it, with the same timers stopped.
TEST_F(FetchPanelTest, ThePaintAndTheMenuRefreshEndAnUnusableAutoFetchAlike)
{
    const struct {
        const char *what;
        bool network, checked, sleeping, saveDue, ends;
    } cases[] = {
        {"usable", true, true, false, false, false},
        {"network down", false, true, false, false, true},
        {"nothing checked", true, false, false, false, true},
        {"nothing checked while asleep", true, false, true, false, false},
        {"nothing checked while a save's paint is due", true, false, false, true, false},
    };
    const struct {
        const char *name;
        std::function<void()> run;
    } roads[] = {
        {"the panel's paint", [&] { panel(); }},
        {"the menu refresh", [] { EnableMenuItems(); }},
    };
    for (const auto &road : roads)
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << road.name << ", " << c.what);
            globalStuff::autofetch = true;
            w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
            w->FetchTimer->setMode(plat::Timer::ModeMultiple);
            w->internetTimer->setMode(plat::Timer::ModeSingle);
            Reachability::setTestNetworkUp(c.network);
            globalStuff::countRecords = c.checked ? std::vector<int>{5} : std::vector<int>{};
            globalStuff::onSleep = c.sleeping;
            w->savedailyfetch = c.saveDue;
            road.run();
            w->savedailyfetch = false;
            EXPECT_EQ(globalStuff::autofetch, !c.ends);
            EXPECT_EQ(w->dt->text().isEmpty(), c.ends);
            EXPECT_EQ(w->FetchTimer->mode() == plat::Timer::ModeOff, c.ends);
            EXPECT_EQ(w->internetTimer->mode() == plat::Timer::ModeOff, c.ends);
        }
}

TEST_F(FetchPanelTest, TheWaitTextsInPlaceOfTheButtons)
{
    w->fetchPW1->show();
    for (const bool small : {false, true})
        for (const bool history : {false, true}) {
            SCOPED_TRACE(testing::Message() << (small ? "compact" : "full") << (history ? " history" : " fetch"));
            small ? compactScreen() : plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
            globalStuff::gthist = history;
            const QImage img = panel();
            for (const Pic &p : pics())
                EXPECT_EQ(lookOf(img, p), Absent) << p.line1;
            const QStringList lines = history
                ? QStringList{"  Please wait, the historical data is being", "     retrieved. This can take some time.",
                              "Be Patient.  The Notes, Tables, Graph and", "        Info icons are active while the",
                              "       historical data is being fetched."}
                : QStringList{"Please wait while the data is being retrieved.", "     This can take some time.  Be Patient.",
                              "       If a fetched row is highlighted, its", "      information will appear to the right.",
                              "  The Notes, Tables, Graph and Info icons", "                         are active."};
            const int x = small ? 15 : 30;
            const int first = history ? (small ? 23 : 18) : (small ? 18 : 14);
            const int lineHeight = QFontMetrics(plat::ProgramFont(11)).height();
            // The leading blanks place each line; the first and the last are
            // checked where nothing else is drawn beside them.
            expectText(img, lines.first(), x, first, 11);
            expectText(img, lines.last(), x, first + (int(lines.size()) - 1) * lineHeight, 11);
        }
}

TEST_F(FetchPanelTest, TheSavingNoticeBesideTheBar)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "compact" : "full");
        small ? compactScreen() : plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
        // The bar's place comes with the layout of the window for its screen.
        w->fetchBkgrnd->resize(700, 86);
        w->fetchBkgrnd->resize(747, 86);
        const int barLeft = small ? 446 : 486;
        EXPECT_EQ(w->pbA->mapTo(w->content, QPoint()).x(), barLeft);
        w->savedailyfetch = true;
        w->pbA->show();
        const QImage img = panel();
        EXPECT_FALSE(w->savedailyfetch);
        expectText(img, QStringLiteral("Please wait while the data is being saved...."), barLeft - (small ? 28 : 16), 18,
                   small ? 10 : 11);
        // The whole strip greyed, the market buttons too.
        for (const Pic &p : pics())
            EXPECT_EQ(lookOf(img, p), Disabled) << p.line1;
        w->pbA->hide();
    }
}

class DetailBoxTest : public FetchPanelTest {
protected:
    // The background of a detail row at its baseline: rows 1, 3 and 5 lie
    // on stripes.
    static QColor rowBackground(int baseline)
    {
        return baseline == 25 || baseline == 53 || baseline == 81 ? kLightBlue : QColor(Qt::white);
    }
    static void expectRowText(const QImage &img, const QString &text, int x, int baseline, int size)
    {
        expectText(img, text, x, baseline, size, false, Qt::black, rowBackground(baseline));
    }
    // A text's width as the panel's paint measures it: the platform's one
    // string-width routine, in the font the paint draws with.
    static int width(const QString &text, int size)
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, scratch.width(), scratch.height());
        g.setTextSize(size);
        return g.StringWidth(text);
    }
    // The text with dots added until it is at least `least` pixels wide.
    static QString padded(QString text, int least, int size)
    {
        while (width(text, size) < least)
            text += QLatin1Char('.');
        return text;
    }
    // A selected fetched row with details whose widths keep the texts apart:
    // a title wide enough to set W1, short left labels, right labels no wider
    // than row 7's. wideRight widens row 8's label past the limit.
    void details(int size, bool wideRight = false)
    {
        lb->setListIndex(0);
        w->stInfo = {};
        w->stInfo[0][0] = padded(QStringLiteral("International Business Machines"), 170, size);
        const QStringList labels = {"Low", "EPS / PE..", "Yield", "Range", "Volume.",
                                    padded(QStringLiteral("Op"), 40, size), padded(QStringLiteral("Bid"), 60, size),
                                    wideRight ? padded(QStringLiteral("Ask"), 260, size) : QStringLiteral("Ask"),
                                    QStringLiteral("Chg"), QString()};
        for (int r = 1; r <= 10; ++r) {
            w->stInfo[size_t(r)][0] = labels[r - 1];
            w->stInfo[size_t(r)][1] = r == 10 ? QString() : QStringLiteral("%1.00").arg(r);
        }
    }
    // W1 and W2 as the paint measures them.
    std::pair<int, int> columns(int size) const
    {
        int W1 = 0, W2 = 0;
        for (int r = 0; r <= 6; ++r)
            W1 = std::max(W1, width(w->stInfo[size_t(r)][0], size) + width(w->stInfo[size_t(r)][1], size));
        for (int r = 6; r <= 10; ++r)
            W2 = std::max(W2, width(w->stInfo[size_t(r)][0], size) + width(w->stInfo[size_t(r)][1], size) + 14);
        return {W1, W2};
    }
};

TEST_F(DetailBoxTest, TheBoxAtTheDesignWidthAndTheLogoBesideIt)
{
    // The worked example: W 747, H 86.
    QImage img = panel();
    const QImage *logo = Pictures::dunmorrowarch();
    ASSERT_TRUE(logo);
    // The logo at x, compared over the columns from `from` up to `to` that
    // nothing else is drawn on.
    const auto logoAt = [&](const QImage &shot, int x, int from, int to) {
        QImage expected(logo->size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, *logo);
        to = std::min(to, x + logo->width());
        return alike(shot.copy(QRect(from, 8, to - from, logo->height())),
                     expected.copy(QRect(from - x, 0, to - from, logo->height())));
    };
    EXPECT_TRUE(logoAt(img, 328, 328, 747));

    details(11);
    img = panel();
    // Int(373.5 - 111): the whole logo, clear of the box from x 371.
    EXPECT_LE(262 + logo->width(), 371);
    EXPECT_TRUE(logoAt(img, 262, 262, 262 + logo->width()));
    // Outline from x 371, top 2, width Int(747 - 373.5) = 373, height 81.
    EXPECT_TRUE(near(img.pixelColor(371, 40), kLightBlue, 30));
    EXPECT_TRUE(near(img.pixelColor(371 + 373 - 1, 40), kLightBlue, 30));
    EXPECT_TRUE(near(img.pixelColor(550, 2), kLightBlue, 30));
    // Stripes behind rows 1, 3 and 5 only.
    for (const auto &[y, striped] : {std::pair{15, true}, {27, true}, {28, false}, {35, false}, {43, true}, {55, true},
                                     {60, false}, {71, true}, {74, true}})
        EXPECT_TRUE(near(img.pixelColor(742, y), striped ? kLightBlue : QColor(Qt::white), 30)) << y;
    // The title centred over the box.
    const QString title = w->stInfo[0][0];
    expectText(img, title, int(371.5 + 373 / 2.0 - width(title, 11) / 2.0), 12, 11);

    // The columns centred in the right half (C 373), W1 widened by 10.
    auto [W1, W2] = columns(11);
    ASSERT_LE(W1 + W2, 340);
    const int colX = int(373 + (373 - W1 - W2) / 2.0) - 6;
    W1 += 10;
    const int valueEdge = colX + W1 + width(w->stInfo[7][0], 11) + 15;
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const int y = 14 * (r + 1) - 3;
        expectRowText(img, w->stInfo[size_t(r)][0], colX, y, 11);
        expectRowText(img, w->stInfo[size_t(r)][1], colX + 130, y, 11);
        expectRowText(img, w->stInfo[size_t(r + 5)][0], colX + W1 + 14, y, 11);
        expectRowText(img, w->stInfo[size_t(r + 5)][1], valueEdge, y, 11);
    }
    expectRowText(img, w->stInfo[5][0], colX, 81, 11);

    // Icon-only: the logo further left; while fetching further right.
    globalStuff::captionSet = QStringLiteral("0");
    EXPECT_TRUE(logoAt(panel(), 172, 172, 371)); // Int(373.5 - 201)
    // Beside the wait text, which reaches past x 300.
    w->fetchPW1->show();
    EXPECT_TRUE(logoAt(panel(), 273, 335, 371)); // Int(373.5 - 100)
}

TEST_F(DetailBoxTest, ColumnsOnBothSidesOfTheLimitAndForAnIndex)
{
    const struct {
        bool small, index, over;
    } cases[] = {
        {false, false, false}, {false, false, true}, {true, false, false}, {true, false, true}, {false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.small ? "compact" : "full") << (c.index ? " index" : " equity")
                                        << (c.over ? " over the limit" : ""));
        c.small ? compactScreen() : plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
        const int size = c.small ? 10 : 11;
        lb->setCell(0, FetchCell::Text, c.index ? QStringLiteral(" Dow Jones Industrial Average   Last Trade: 1.00")
                                                : QStringLiteral("IBM Intl Business Machines... Last Trade"));
        details(size, c.over);
        const QImage img = panel();
        auto [W1, W2] = columns(size);
        int colX = 373 + 50;
        if (!c.index) {
            colX = int(373 + (373 - W1 - W2) / 2.0);
            EXPECT_EQ(W1 + W2 > (c.small ? 312 : 340), c.over);
            colX += c.over ? -1 : -6;
            W1 += c.over ? -2 : 10;
        }
        // Row 1's texts; on a compact screen rows 2 and 5 lose dots. Past
        // the limit the columns start far enough left for the left labels to
        // run over the logo, so only the others are probed then.
        const int labelX = c.small ? colX + 9 : colX;
        if (!c.over) {
            expectRowText(img, w->stInfo[1][0], labelX, 25, size);
            expectRowText(img, c.small ? QStringLiteral("EPS / PE") : w->stInfo[2][0], labelX, 39, size);
            expectRowText(img, c.small ? QStringLiteral("Volume") : w->stInfo[5][0], labelX, 81, size);
        }
        expectRowText(img, w->stInfo[1][1], colX + (c.small ? 117 : 130), 25, size);
        expectRowText(img, w->stInfo[6][0], colX + W1 + (c.small ? 13 : 14), 25, size);
        expectRowText(img, w->stInfo[6][1], colX + W1 + width(w->stInfo[7][0], size) + (c.small ? 14 : 15), 25, size);
    }
}
